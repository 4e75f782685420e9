/*
 * Lets the player edit and submit a name, then closes in two stages. Each edit runs
 * OnValueChanged, which sets _nameValid; OnFrame shows the continue button from that and the
 * length, and OnBtnContinue checks both again before saving. Continue, close and the back button
 * lead to ExitScreen, which only starts the closing clip; OnFrame ends the flow once the clip is
 * over and may go on to the events screen.
 */
#include "frontend/settings/ScreenPopupLogIn.h"

#include "frontend/common/HubLayers.h"
#include "frontend/common/ScreenTexts.h"
#include "frontend/mainmenu/ScreenLayerNavigation.h"
#include "frontend/settings/WordListBadWordFilter.h"
#include "online/analytics/game/ProjectAnalyticsFacade.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/leaderboards/ControllerLeaderboards.h"
#include "progress/webapi/WebApi.h"
#include "round/flow/GameFlowScreens.h"
#include "round/format/GlobalDefines.h"
#include "round/services/FrontEndScreens.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/services/GameClock.h"
#include "framework/services/PlatformProfile.h"
#include "utilities/extensions/ExtensionMethods.h"

#include "engine/anim/Animation.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Utf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"

ENGINE_REGISTER_TYPE(ScreenPopupLogIn)

using BraskEngine::PopupHelpers::PlayClip;
using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::eNameEntryProceed;

void ScreenPopupLogIn::Describe(engine::TypeBuilder<ScreenPopupLogIn>& type) {
    ENGINE_FIELD(type, _btnContinue);
    ENGINE_FIELD(type, _inputField);
    ENGINE_FIELD(type, _textLoginMessage);
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _verticalLayoutGroup);
    type.Method("OnBtnContinue", &ScreenPopupLogIn::OnBtnContinue);
    type.Method("OnBtnClose", &ScreenPopupLogIn::OnBtnClose);
    type.Method("OnValueChanged", &ScreenPopupLogIn::OnValueChanged);
}

bool ScreenPopupLogIn::CanTravel(const std::string& name) {
    // The profile name uses "|" to part the id from the name, so id 42 with "Ann|Bee" would become
    // "42|Ann|Bee" with two separators; "&" and "=" have their own meaning in a query.
    if (name.find_first_of(REFUSED_CHARACTERS) != std::string::npos) return false;
    // The longest text the name travels in: the leaderboard profile name of the rename.
    const std::string profileName = BraskEngine::PlatformProfile::_pLoggedInProfileId() + "|" + name;
    // Only the presence of a result matters here; the URL itself is dropped.
    return WebApi::RequestUrl("updateUser", {{"username", profileName}}).has_value();
}

void ScreenPopupLogIn::OnCreate() {
    ScreenBaseProject::OnCreate();
    if (_inputField) {
        // Added at creation rather than at each show, so repeated shows do not stack listeners.
        _inputField->OnSelectEvent().AddListener({this, [this](const std::string&) { OnInputBoxSelected(); }});
    }
}

void ScreenPopupLogIn::OnInputBoxSelected() { ProjectAnalyticsFacade::OnLoginNameInputBoxSelected(); }

std::string ScreenPopupLogIn::InputText() const { return _inputField ? _inputField->GetText() : std::string(); }

// The text lasts until the next show, when OnShowScreen puts the saved user name in the field.
void ScreenPopupLogIn::SetInitialName(const std::string& name) {
    if (_inputField) _inputField->SetText(name);
}

void ScreenPopupLogIn::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    _exiting = false;
    _cancel = false;
    _nameValid = true;
    _flowEnded = false;
    PlayClip(_anim.Get(), CLIP_IN);
    PlaySound("GUI_POPUP_APPEAR");
    // Filled without a notification, so OnValueChanged does not judge the saved name; it counts as
    // valid through _nameValid above until the text is edited.
    if (_inputField) _inputField->SetTextWithoutNotify(ControllerCollections::_pUserName());
    ShowMessage("LOGIN_MESSAGE");
}

void ScreenPopupLogIn::ShowMessage(const std::string& key) {
    if (!_textLoginMessage) return;
    std::string message = Localise(key);
    // For this language the text marks its highlighted part with "$" and "£", which become the
    // opening and closing size and colour tags. Other languages keep both characters as they are.
    if (ScreenTexts::LanguageIs("AR")) {
        message = ScreenTexts::ReplaceAll(message, "$", "<size=150%><color=#ff80b0>");
        message = ScreenTexts::ReplaceAll(message, "£", "</size></color>");
    }
    ExtensionMethods::SetTextAndRebuildParentLayout(*_textLoginMessage, message);
    ForceRebuild();
}

// A new message can change the popup's height. The input sizes are calculated before the layout is
// set from them, and the canvases are updated last so the result counts at once.
void ScreenPopupLogIn::ForceRebuild() {
    if (_verticalLayoutGroup) {
        _verticalLayoutGroup->CalculateLayoutInput(engine::RectTransform::Axis::Vertical);
        _verticalLayoutGroup->SetLayout(engine::RectTransform::Axis::Vertical);
    }
    engine::Canvas::ForceUpdateCanvases();
}

// The filter's verdict, and whether the web API can carry the name: a name it cannot carry would fail every
// request that names the player, so it is refused here with a message saying why.
void ScreenPopupLogIn::OnValueChanged() {
    const std::string text = InputText();
    const bool travels = CanTravel(text);
    // The filter is asked only about names that can travel. A name it flags keeps the normal
    // message; the player just loses the continue button.
    _nameValid = travels && !WordListBadWordFilter::ContainsBadWordNow(text);
    ShowMessage(travels ? "LOGIN_MESSAGE" : "LOGIN_INVALIDCHARACTERS");
}

void ScreenPopupLogIn::OnFrame() {
    ScreenBaseProject::OnFrame();
    // Length is counted in UTF-16 units: "Ab" is too short and "Abc" passes, while a single emoji
    // outside the basic plane already counts as 2.
    GameDefines::GlobalDefines::SetObjectActive(_btnContinue.Get(),
                                                engine::text::Utf16Length(InputText()) > 2 && _nameValid);
    // Waits for the closing clip, or leaves at once without an animation. _flowEnded keeps the
    // flow from ending twice if further frames arrive.
    if (!_exiting || _flowEnded || (_anim && _anim->IsPlaying(CLIP_OUT))) return;
    _flowEnded = true;
    EndFlow();
    // A cancelled popup stays off the events screen. _proceedTo is not reset by a show, so it
    // holds whatever the caller set last.
    if (!_cancel && _proceedTo == eNameEntryProceed::EVENTS) {
        if (ScreenLayerNavigation* navigation = ScreenLayerNavigation::_pInstance()) {
            navigation->_activeTab = GameDefines::eNavigationTab::EVENTS;
        }
        HubLayers::ShowScreen(GameFlowScreens::Find(FrontEndScreens::EVENTS));
    }
}

void ScreenPopupLogIn::OnBtnContinue() {
    // A second tap during the closing clip would otherwise save and send the name again.
    if (_exiting) return;
    // The button is a frame old when a tap lands: a name that cannot be submitted stays unsubmitted.
    if (engine::text::Utf16Length(InputText()) <= 2 || !_nameValid) return;
    if (_inputField) {
        ControllerCollections::SetUserName(_inputField->GetText());
        ControllerCollections::SetUserNameChangeTime(BraskEngine::GameClock::Now());
        if (ControllerLeaderboards::_pInstance() != nullptr) {
            ControllerLeaderboards::_pInstance()->UpdateUser(
                BraskEngine::PlatformProfile::GetUniqueLeaderboardProfileName());
        }
    }
    PlaySound("GUI_SELECT");
    ProjectAnalyticsFacade::OnLoginNameSubmitted();
    ExitScreen();
}

void ScreenPopupLogIn::OnBtnClose() {
    if (_exiting) return;
    // Tells OnFrame not to go on to events; the edited text is not saved.
    _cancel = true;
    PlaySound("GUI_BACK");
    ExitScreen();
}

void ScreenPopupLogIn::ExitScreen() {
    if (_exiting) return;
    _exiting = true;
    PlayClip(_anim.Get(), CLIP_OUT);
    PlaySound("GUI_POPUP_CLOSE");
}

void ScreenPopupLogIn::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    // The press is taken even while the popup is already closing, when OnBtnClose does nothing.
    isHandled = true;
    OnBtnClose();
}
