#include "round/flow/ControllerGameFlow.h"
#include "round/flow/GameFlowRound.h"

#include "framework/services/PlatformProfile.h"
#include "framework/startup/SingleInstance.h"

#include "engine/core/Objects.h"

using BraskEngine::ClaimSingleInstance;
using BraskEngine::InitialisationState;
using BraskEngine::PlatformProfile;
using BraskEngine::ReleaseSingleInstance;
using BraskEngine::SingleInstancePolicy;

ENGINE_REGISTER_TYPE(ControllerGameFlow)

void ControllerGameFlow::OnCreate() {
    if (!ClaimSingleInstance(_instance, *this, SingleInstancePolicy::Controller(DEBUG_LOG_PREFIX))) return;
    engine::DontDestroyOnLoad(&GetGameObject());
    _gameFlowState = eGameFlowState::INVALID;
    _updatePlayerDetailsOnServer = true;
    PlatformProfile::OnLoggedInProfileChanged().Subscribe({this, &ControllerGameFlow::OnLoggedInProfileChange});
    SetGameFlowState(eGameFlowState::INITIAL_LOADING);
}

void ControllerGameFlow::OnRemove() {
    PlatformProfile::OnLoggedInProfileChanged().Unsubscribe({this, &ControllerGameFlow::OnLoggedInProfileChange});
    ReleaseSingleInstance(_instance, *this);
}

void ControllerGameFlow::OnFrame() { UpdateGameFlowState(); }

void ControllerGameFlow::UpdateGameFlowState() {
    if (_gameFlowState == eGameFlowState::INITIAL_LOADING && _initState == InitialisationState::FINISHED) {
        SetGameFlowState(eGameFlowState::INITIALISE);
    }
}

void ControllerGameFlow::OnLoggedInProfileChange() {
    // Start-up enters INITIALISE itself once it has finished; a login during it must not show the main
    // menu before the screens exist (and leave the flow past the state that start-up would end).
    if (_gameFlowState == eGameFlowState::INITIAL_LOADING) return;
    KillUnwantedPopUps();
    SetGameFlowState(eGameFlowState::INITIALISE);
}

void ControllerGameFlow::SetGameFlowState(eGameFlowState newState) {
    const eGameFlowState previousState = _gameFlowState;
    // What the round met in the frame it ends in still counts: its objectives are read before it is left.
    if (previousState == eGameFlowState::GAME_ROUND && newState != eGameFlowState::GAME_ROUND) {
        GameFlowRound::LeaveGameRound();
    }
    _gameFlowState = newState;
    EnterState(previousState);
}

void ControllerGameFlow::PassOn(eGameFlowState nextState) {
    const eGameFlowState passedThrough = _gameFlowState;
    _gameFlowState = nextState;
    EnterState(passedThrough);
}
