/*
 * Turns the play screen's pause, objective and device back buttons into game-flow state changes
 * and popup overlays. Pause and objective presses count only in GAME_ROUND with _readySetGo clear,
 * while the back button has no such test. The back button gives the yes/no popup two callbacks,
 * and the yes callback is what takes the player out of the round.
 */
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/data/Level.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/screens/ScreenGame.h"
#include "round/services/FrontEndScreens.h"
#include "round/services/RoundAnalytics.h"
#include "round/services/TutorialTriggers.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/screens/ScreenPopupYesNo.h"
#include "framework/startup/Facades.h"

using BraskEngine::PopupHelpers::PlaySound;
using eGameFlowState = ControllerGameFlow::eGameFlowState;

namespace {

void SetGameFlowState(eGameFlowState state) {
    // Without a flow instance the request is dropped, so callers need no test of their own.
    if (ControllerGameFlow* flow = ControllerGameFlow::_pInstance()) flow->SetGameFlowState(state);
}

void ShowOverlay(BraskEngine::ScreenBase* popup) {
    BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
    if (facade != nullptr && popup != nullptr) facade->ShowPopupOverlay(popup);
}

}  // namespace

void ScreenGame::OnBtnPause() {
    if (ControllerGameFlow::_pGameFlowState() != eGameFlowState::GAME_ROUND || _readySetGo) return;
    SetGameFlowState(eGameFlowState::PAUSE);
    RoundAnalytics::OnEnterHint();
}

void ScreenGame::OnBtnObjective(int index) {
    if (ControllerGameFlow::_pGameFlowState() != eGameFlowState::GAME_ROUND || _readySetGo) return;
    BraskEngine::ScreenBase* popup = FindScreen(FrontEndScreens::POPUP_OBJECTIVE);
    // The index goes in before the popup is shown. A popup that was not found fails the cast and
    // is skipped by ShowOverlay, but the select sound still plays.
    if (auto* objective = dynamic_cast<FrontEndScreens::IObjectivePopup*>(popup)) objective->_pIndex(index);
    ShowOverlay(popup);
    PlaySound("GUI_SELECT");
}

// The question leaves the round running: the belt moves on while it shows.
void ScreenGame::OnDeviceBackButtonPressed(bool& /*isHandled*/) {
    ScreenPopupYesNo* popup = ScreenPopupYesNo::_pInstance();
    if (popup == nullptr) return;
    popup->Initialise(Localise("QUIT_TITLE"), Localise("QUIT_MESSAGE"), {this, &ScreenGame::OnConfirmQuitYes},
                      {this, &ScreenGame::OnConfirmQuitNo});
    ShowOverlay(popup);
    PlaySound("GUI_SELECT");
}

void ScreenGame::OnConfirmQuitYes() {
    TutorialTriggers::EndCurrent(true);
    const std::shared_ptr<const Level> level = GameData::GetLevel(ControllerRound::_pLevel());
    // Only a level that was found and is not clickable on the map leads to MAIN_MENU; a clickable
    // level, or none found, leads to LEVEL_SELECT.
    SetGameFlowState(level && !level->_pIsMapClickable() ? eGameFlowState::MAIN_MENU : eGameFlowState::LEVEL_SELECT);
    if (ScreenPopupYesNo* popup = ScreenPopupYesNo::_pInstance()) popup->EndFlow();
}

// Empty because asking the question changed no flow state, so there is nothing to restore.
void ScreenGame::OnConfirmQuitNo() {}
