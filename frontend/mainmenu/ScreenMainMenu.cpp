/*
 * Drives the title screen's buttons and the popups behind them. UpdateButtons decides on show and
 * on each frame which buttons are visible, from the platform login, the time of the last name
 * change and the game data. The start and name handlers check the login again and also wait for
 * the save slot to load. Starting moves the game flow from MAIN_MENU to LEVEL_SELECT, while name
 * entry and quitting go through overlay popups.
 */
#include "frontend/mainmenu/ScreenMainMenu.h"

#include "frontend/common/HelpPage.h"
#include "frontend/common/ScreenTexts.h"
#include "frontend/settings/ScreenPopupLogIn.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/save/CurrentSaveSlot.h"
#include "round/data/GameData.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/format/GlobalDefines.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/screens/ScreenPopupYesNo.h"
#include "framework/services/GameClock.h"
#include "framework/services/PlatformProfile.h"
#include "framework/startup/Facades.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Application.h"
#include "engine/ui/widgets/Text.h"

using GameDefines::GlobalDefines;

ENGINE_REGISTER_TYPE(ScreenMainMenu)

using BraskEngine::PlatformProfile;
using BraskEngine::PopupHelpers::PlaySound;
using eGameFlowState = ControllerGameFlow::eGameFlowState;

namespace {

void ShowOverlay(BraskEngine::ScreenBase* popup) {
    BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
    if (facade != nullptr && popup != nullptr) facade->ShowPopupOverlay(popup);
}

// Hours since the player last changed the name; a name never changed reads as the earliest time.
double HoursSinceNameChange() {
    return (BraskEngine::GameClock::Now() - ControllerCollections::_pUserNameChangeTime()).TotalHours();
}

// The player's current save slot has loaded.
bool CurrentSlotHasLoaded() {
    // There may be no slot at all; a null pointer counts as not loaded.
    const BraskEngine::SaveData::SaveDataGroupPtr slot = CurrentSaveSlot::_pCurrSlotData();
    return slot && slot->_pHasLoaded();
}

}  // namespace

void ScreenMainMenu::Describe(engine::TypeBuilder<ScreenMainMenu>& type) {
    ENGINE_FIELD(type, _objBtnStartGame);
    ENGINE_FIELD(type, _objBtnEnterName);
    ENGINE_FIELD(type, _txtEnterName);
    type.Method("OnBtnStartGame", &ScreenMainMenu::OnBtnStartGame);
    type.Method("OnBtnEnterName", &ScreenMainMenu::OnBtnEnterName);
    type.Method("OnBtnInfo", &ScreenMainMenu::OnBtnInfo);
}

bool ScreenMainMenu::IsPlayAllowed() {
    return !PlatformProfile::_pIsKavenorEnabled() || PlatformProfile::_pIsLoggedIn();
}

void ScreenMainMenu::OnNewScreensRegistered() {
    ScreenBaseProject::OnNewScreensRegistered();
    AddLayer(ScreenLayerEffects::_pInstance());
}

void ScreenMainMenu::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    if (_txtEnterName) {
        // The label is chosen on show, not per frame: it offers to enter a name while none is
        // stored and to change it otherwise.
        _txtEnterName->SetText(
            Localise(ControllerCollections::_pUserName().empty() ? "LOGIN_ENTERNAME" : "LOGIN_CHANGENAME"));
    }
    // Sets the buttons right away, so the screen does not wait for its first frame update to show
    // the right ones.
    UpdateButtons();
}

void ScreenMainMenu::OnFrame() {
    ScreenBaseProject::OnFrame();
    UpdateButtons();
}

void ScreenMainMenu::UpdateButtons() {
    const bool playAllowed = IsPlayAllowed();
    GlobalDefines::SetObjectActive(_objBtnStartGame.Get(), playAllowed);
    // The limit is in hours. If it were 24, a name changed 10 hours ago would keep the button
    // hidden, while a name never changed passes because its time lies so far back.
    GlobalDefines::SetObjectActive(_objBtnEnterName.Get(),
                                   playAllowed && HoursSinceNameChange() >= GameData::_pMinimumUserNameChangeTime() &&
                                       GameData::_pLeaderboardsEnabled());
}

void ScreenMainMenu::OnBtnStartGame() {
    // The state test makes a repeated press harmless: once the flow has left MAIN_MENU, a second
    // press returns here. The slot must have loaded because level selection builds on the saved
    // progress.
    if (!IsPlayAllowed() || !CurrentSlotHasLoaded() ||
        ControllerGameFlow::_pGameFlowState() != eGameFlowState::MAIN_MENU) {
        return;
    }
    if (ControllerGameFlow* flow = ControllerGameFlow::_pInstance())
        flow->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    PlaySound("GUI_SELECT");
}

void ScreenMainMenu::OnBtnEnterName() {
    ScreenPopupLogIn* logIn = ScreenPopupLogIn::_pInstance();
    if (!IsPlayAllowed() || !CurrentSlotHasLoaded() || logIn == nullptr) return;
    // The events tab uses this same popup and sets EVENTS on it; without this reset the popup
    // could still hold that target from an earlier use.
    logIn->_pProceedTo(GameDefines::eNameEntryProceed::NONE);
    ShowOverlay(logIn);
}

void ScreenMainMenu::OnBtnInfo() { HelpPage::Open(); }

void ScreenMainMenu::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    // Claimed before the popup is looked up, so the press counts as handled even when there is no
    // popup to show.
    isHandled = true;
    if (ScreenPopupYesNo* popup = ScreenPopupYesNo::_pInstance()) {
        // The yes/no popup is shared, so its texts and callbacks must be set before each show. The
        // callbacks are bound to this screen, which therefore has to outlive the question.
        popup->Initialise(Localise("QUITGAME_TITLE"), Localise("QUITGAME_MESSAGE"),
                          {this, &ScreenMainMenu::OnConfirmQuitYes}, {this, &ScreenMainMenu::OnConfirmQuitNo});
        ShowOverlay(popup);
    }
    PlaySound("GUI_SELECT");
}

void ScreenMainMenu::OnConfirmQuitYes() { engine::Application::Quit(); }

// Staying needs no work here, but the popup takes a handler for each answer.
void ScreenMainMenu::OnConfirmQuitNo() {}
