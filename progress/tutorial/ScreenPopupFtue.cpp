/*
 * Runs the tutorial overlay: a queue of text panels shown one at a time, the demonstration finger
 * with its card, and the overlay's own closing. Scripts add messages and finger gestures, and
 * OnFrame advances them. A message moves through WAIT_TEXT, OPEN_PANEL, HOLD_TEXT and CLOSE_PANEL
 * and leaves the queue only at the end, which is what scripts wait for. Finish only requests the
 * closing, and a later frame carries it out. Each showing starts from a full reset.
 */
#include "progress/tutorial/ScreenPopupFtue.h"

#include "progress/services/TutorialScreens.h"
#include "progress/tutorial/DisplayCardFtue.h"
#include "round/flow/GameFlowScreens.h"
#include "round/screens/ScreenGame.h"

#include "framework/localisation/LocalisationFacade.h"
#include "framework/screens/PopupHelpers.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/text/TextCase.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <array>
#include <utility>

ENGINE_REGISTER_TYPE(ScreenPopupFtue)

using BraskEngine::PopupHelpers::PlaySound;

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as an empty one matches at every
// position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The message colours made lighter for the overlay's dark panel, in the order they are replaced.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> LIGHTER_COLOURS = {{
    {"#2058B3", "#80C0FF"},
    {"#D04050", "#F090B0"},
    {"#FC0FC0", "#FF7FC0"},
    {"#FF8C00", "#F090B0"},
    {"#2058b3", "#80C0FF"},
    {"#d04050", "#F090B0"},
    {"#fc0fc0", "#FF7FC0"},
    {"#ff8c00", "#F090B0"},
}};

}  // namespace

// OnBtnTap is registered under a string name, so renaming the method means looking for users of
// that name as well.
void ScreenPopupFtue::Describe(engine::TypeBuilder<ScreenPopupFtue>& type) {
    ENGINE_FIELD(type, _rectTextPanel);
    ENGINE_FIELD(type, _txtMessage);
    ENGINE_FIELD(type, _animTextPanel);
    ENGINE_FIELD(type, _continuePrompt);
    ENGINE_FIELD(type, _tapCatcher);
    ENGINE_FIELD(type, _highlight);
    ENGINE_FIELD(type, _rings);
    ENGINE_FIELD(type, _rectFinger);
    ENGINE_FIELD(type, _rectFingerImage);
    ENGINE_FIELD(type, _imgFinger);
    ENGINE_FIELD(type, _sprFingerUp);
    ENGINE_FIELD(type, _sprFingerDown);
    ENGINE_FIELD(type, _fadeFinger);
    ENGINE_FIELD(type, _displayCard);
    ENGINE_FIELD(type, _fadeCard);
    ENGINE_FIELD(type, _rectScreen);
    ENGINE_FIELD(type, _animCurveFingerDrag);
    type.Method("OnBtnTap", &ScreenPopupFtue::OnBtnTap);
}

// ---- Life cycle ------------------------------------------------------------------------------------------

void ScreenPopupFtue::OnCreate() {
    ScreenBaseProject::OnCreate();
    _messageList.clear();
    _messagePositions.clear();
}

// Everything from an earlier showing is dropped, including queued messages and the state of the
// tap catcher. Calls such as AddMessage and SetTapActive(true) therefore belong after the overlay
// is shown.
void ScreenPopupFtue::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    _exiting = false;
    _messageStage = eFtueTextState::WAIT_TEXT;
    _fingerStage = eFtueFingerState::IDLE;
    _fingerAlpha = 0;
    _fingerCounter = 0;
    _fingerSrcPos = engine::Vector3{0, 0, 0};
    _fingerDstPos = engine::Vector3{200, 300, 0};
    _fingerDragTime = 0;
    _cardAlpha = 0;
    _fingerDragAlpha = 1;
    BraskEngine::PopupHelpers::SetText(_txtMessage.Get(), "");
    _messageList.clear();
    _messagePositions.clear();
    if (_fadeFinger) _fadeFinger->SetAlpha(0);
    if (_fadeCard) _fadeCard->SetAlpha(0);
    if (_rectTextPanel) _rectTextPanel->GetGameObject().SetActive(false);
    SetShown(_continuePrompt, false);
    SetShown(_tapCatcher, false);
    // A tap left over from the last showing would otherwise count in the first UpdateMessages.
    _potentialTap = false;
}

void ScreenPopupFtue::OnFrame() {
    ScreenBaseProject::OnFrame();
    UpdateMessages();
    // The finger is updated before the finishing test, so the overlay can close in the same frame
    // in which the finger's alpha reaches 0.
    UpdateFinger();
    UpdateFinishing();
}

void ScreenPopupFtue::OnDeviceBackButtonPressed(bool& isHandled) {
    // The screen beneath keeps its back key: the map, the upgrades screen and the play screen, each only
    // while it shows; their answers are not passed on.
    const std::array<BraskEngine::ScreenBase*, 3> beneath = {GameFlowScreens::Find(TutorialScreens::MAP),
                                                             GameFlowScreens::Find(TutorialScreens::UPGRADES),
                                                             ScreenGame::_pInstance()};
    for (BraskEngine::ScreenBase* screen : beneath) {
        if (screen == nullptr || !screen->_pIsShowing()) continue;
        // Each screen gets a fresh flag, so the answer of one does not reach the next, and two
        // screens showing together both receive the key.
        bool handled = false;
        screen->NotifyDeviceBackButtonPressed(handled);
    }
    (void)isHandled;
}

// The alpha is compared with exactly 0, so the finger has to be fully faded out. Messages still in
// the queue do not delay the closing.
void ScreenPopupFtue::UpdateFinishing() {
    if (_exiting && _fingerAlpha == 0.0f && _pIsShowingNotExiting()) EndFlow();
}

void ScreenPopupFtue::Finish() { _exiting = true; }

// ---- Messages --------------------------------------------------------------------------------------------

std::string ScreenPopupFtue::ParseText(const std::string& text) const {
    std::string parsed = text;
    // Arabic texts mark colours with single characters, the second being the UTF-8 bytes of the
    // pound sign: "$5£" becomes "<color=#ff8000>5</color>". They return before the lighter colours
    // are applied.
    if (engine::text::ToUpperInvariant(BraskEngine::LocalisationFacade::Instance().language()) == "AR") {
        ReplaceAll(parsed, "$", "<color=#ff8000>");
        ReplaceAll(parsed, "\xC2\xA3", "</color>");
        return parsed;
    }
    // The search is case-sensitive, so the table lists each colour in upper and lower case. No
    // replacement is itself a searched colour, so one pass cannot change another's result.
    for (const auto& [from, to] : LIGHTER_COLOURS) ReplaceAll(parsed, from, to);
    return parsed;
}

void ScreenPopupFtue::AddMessage(const std::string& message, const engine::Vector3& position) {
    std::string parsed = ParseText(message);
    // The comparison uses the parsed text, since that is what the list holds. A text still waiting
    // or on display is not queued twice, and the position of the repeat is dropped with it.
    if (std::find(_messageList.begin(), _messageList.end(), parsed) != _messageList.end()) return;
    _messageList.push_back(std::move(parsed));
    // The two lists run in parallel: entry i of one belongs to entry i of the other, so they must
    // grow and shrink together.
    _messagePositions.push_back(position);
    if (_rectTextPanel)
        _rectTextPanel->SetLocalPosition({position.x, position.y, _rectTextPanel->GetLocalPosition().z});
}

// A tap or a dragged card closes an open panel, even while its opening clip is still running. In
// the other two stages it has no effect.
void ScreenPopupFtue::UpdateMessages() {
    if (_potentialTap || ScreenGame::_pDraggedCard() != nullptr) {
        if (_messageStage == eFtueTextState::OPEN_PANEL || _messageStage == eFtueTextState::HOLD_TEXT) {
            BraskEngine::PopupHelpers::PlayClip(_animTextPanel.Get(), ANIM_TEXT_PANEL_OUT);
            PlaySound(SFX_CLOSE);
            _messageStage = eFtueTextState::CLOSE_PANEL;
        }
    }
    // The flag is cleared every frame, so a tap made while no panel is open cannot close the next
    // one.
    _potentialTap = false;
    if (!_rectTextPanel || !_txtMessage) return;

    switch (_messageStage) {
        case eFtueTextState::CLOSE_PANEL:
            SetShown(_continuePrompt, false);
            if (_animTextPanel && !_animTextPanel->IsPlaying()) {
                // The entry is removed only now that the closing clip has ended; until then it
                // counts as queued and scripts keep waiting. The next message opens on the
                // following frame at the earliest.
                if (!_messageList.empty()) _messageList.erase(_messageList.begin());
                if (!_messagePositions.empty()) _messagePositions.erase(_messagePositions.begin());
                _messageStage = eFtueTextState::WAIT_TEXT;
                _rectTextPanel->GetGameObject().SetActive(false);
            }
            break;
        case eFtueTextState::OPEN_PANEL:
            if (_animTextPanel && !_animTextPanel->IsPlaying()) {
                _messageStage = eFtueTextState::HOLD_TEXT;
                // The prompt appears only after the opening clip, though a tap is accepted before
                // that.
                SetShown(_continuePrompt, true);
            }
            break;
        case eFtueTextState::HOLD_TEXT: break;
        case eFtueTextState::WAIT_TEXT:
            if (!_messageList.empty() && !_messagePositions.empty()) OpenFirstMessage();
            break;
    }
}

// Needs both lists filled and the panel and text present, which UpdateMessages checks before
// calling. The front entry stays in the queue until the panel has closed.
void ScreenPopupFtue::OpenFirstMessage() {
    _messageStage = eFtueTextState::OPEN_PANEL;
    _rectTextPanel->GetGameObject().SetActive(true);
    BraskEngine::PopupHelpers::PlayClip(_animTextPanel.Get(), ANIM_TEXT_PANEL_IN);
    PlaySound(SFX_APPEAR);
    _txtMessage->SetText(_messageList.front());
    // The place is set again because AddMessage moves the panel to the latest message: with 1600
    // and then 700 queued, it stands at 700 until this returns it to 1600.
    const engine::Vector3& position = _messagePositions.front();
    _rectTextPanel->SetLocalPosition({position.x, position.y, _rectTextPanel->GetLocalPosition().z});
    // The panel takes its final size in this frame.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_rectTextPanel);
    engine::Canvas::ForceUpdateCanvases();
}

void ScreenPopupFtue::SetTapActive(bool active) { SetShown(_tapCatcher, active); }

void ScreenPopupFtue::SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}
