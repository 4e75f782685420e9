/*
 * Carries out what happens on entering a flow state: EnterState switches on the state already
 * stored in _gameFlowState and calls its handler, which shows a screen or popup and then fires the
 * tutorial check or analytics tied to it. Because only the previous state is passed in, the new
 * one has to be stored before the call. The previous state matters to level select and to the
 * round, which act differently depending on where the flow came from. INITIALISE has no screen and
 * passes on to the main menu.
 */
#include "round/flow/ControllerGameFlow.h"
#include "round/flow/GameFlowRound.h"
#include "round/flow/GameFlowScreens.h"
#include "round/screens/ScreenGame.h"
#include "round/services/FrontEndScreens.h"
#include "round/services/PlayerCollections.h"
#include "round/services/RoundAnalytics.h"
#include "round/services/TutorialTriggers.h"

#include "framework/sound/SoundFacade.h"
#include "framework/startup/SplashScreen.h"

void ControllerGameFlow::EnterState(eGameFlowState previousState) {
    switch (_gameFlowState) {
        case eGameFlowState::INITIAL_LOADING: EnterInitialLoading(); break;
        case eGameFlowState::INITIALISE: PassOn(eGameFlowState::MAIN_MENU); break;
        case eGameFlowState::MAIN_MENU: EnterMainMenu(); break;
        case eGameFlowState::LEVEL_SELECT: EnterLevelSelect(previousState); break;
        case eGameFlowState::BOOSTS: EnterBoosts(); break;
        case eGameFlowState::GAME_ROUND: EnterGameRound(previousState); break;
        case eGameFlowState::GAME_OVER: EnterGameOver(); break;
        case eGameFlowState::LEVEL_COMPLETE: EnterLevelComplete(); break;
        case eGameFlowState::PAUSE: EnterPause(); break;
        // The end sequences of the play screen run in the PRE_ states; the objective popup is already up.
        case eGameFlowState::PRE_GAME_OVER:
        case eGameFlowState::PRE_LEVEL_COMPLETE:
        case eGameFlowState::PAUSE_OBJECTIVE:
        case eGameFlowState::INVALID: break;
    }
}

void ControllerGameFlow::EnterInitialLoading() {
    // The splash may already be gone, in which case entering this state does nothing.
    if (SplashScreen* splash = SplashScreen::_pInstance()) splash->HideAndDestroy();
}

void ControllerGameFlow::PlayFrontEndMusic() {
    if (BraskEngine::SoundFacade::_pExists())
        BraskEngine::SoundFacade::_pInstance()->PlayMusic(MUSIC_FRONTEND, 0, false);
}

void ControllerGameFlow::EnterMainMenu() {
    PlayFrontEndMusic();
    // Leftover popups and a running tutorial are ended before the menu is shown, so that none of
    // them stays on top of it.
    KillUnwantedPopUps();
    GameFlowScreens::ShowScreen(FrontEndScreens::MAIN_MENU);
    // A missing map screen, or one that does not implement IMap, skips only this set-up; the main
    // menu is shown either way.
    if (auto* map = GameFlowScreens::Find<FrontEndScreens::IMap>(FrontEndScreens::MAP)) map->Initialise();
}

void ControllerGameFlow::EnterBoosts() {
    GameFlowScreens::ShowPopupOverlay(FrontEndScreens::POPUP_BOOSTS);
    // The check uses the player's map level, whereas EnterLevelComplete passes the level of the
    // round just played.
    TutorialTriggers::CheckActivate(PlayerCollections::_pMapLevel(), GameDefines::eFtueStage::BOOST_MENU);
}

void ControllerGameFlow::EnterGameRound(eGameFlowState previousState) {
    // Back from a pause the round carries on as it was.
    if (previousState == eGameFlowState::PAUSE || previousState == eGameFlowState::PAUSE_OBJECTIVE) return;
    GameFlowRound::StartRound();
    // The play screen's show step empties the hand slots before the rack is placed.
    GameFlowScreens::ShowScreen(ScreenGame::_pInstance(), ScreenGame::TYPE_NAME);
    GameFlowRound::StartFtue();
    GameFlowRound::RoundStartCardInitialisation();
}

void ControllerGameFlow::EnterGameOver() {
    // Event rounds get their own popup and return here, so OnLevelEnd is not called for a lost
    // event round.
    if (GameFlowRound::_pIsEvent()) {
        GameFlowScreens::ShowPopupOverlay(FrontEndScreens::POPUP_EVENT_ROUND_END);
        return;
    }
    GameFlowScreens::ShowPopupOverlay(FrontEndScreens::POPUP_LEVEL_END);
    RoundAnalytics::OnLevelEnd(GameFlowRound::_pLevel(), false);
}

void ControllerGameFlow::EnterLevelComplete() {
    GameFlowScreens::ShowPopupOverlay(FrontEndScreens::POPUP_LEVEL_END);
    // Read once, so that the analytics and the tutorial check get the same level.
    const int level = GameFlowRound::_pLevel();
    RoundAnalytics::OnLevelEnd(level, true);
    TutorialTriggers::CheckActivate(level, GameDefines::eFtueStage::LEVEL_COMPLETE);
}

void ControllerGameFlow::EnterPause() { GameFlowScreens::ShowPopupOverlay(FrontEndScreens::POPUP_PAUSE); }
