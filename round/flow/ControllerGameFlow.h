#pragma once

#include "framework/startup/InitialisationProxy.h"
#include "framework/startup/InitialisationState.h"

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <array>
#include <string_view>

// The one state machine of the game: it decides which screen or popup is up (main menu, map, events
// screen, round, level end, pause) and starts rounds. Screens, popups and the tutorial ask it for a new
// state; entering a state runs that state's entry action at once, and INITIALISE and a locked map's
// LEVEL_SELECT pass straight on to the next state. Everything that must only happen while a round is
// played (the belt, the timer, dragging, claiming, the round's per-frame work) tests for GAME_ROUND.
//
// It is a start-up job (it finishes as soon as it starts; the next frame moves INITIAL_LOADING on to
// INITIALISE) and follows the platform's profile changes back to INITIALISE.
//
// The sources hold: ControllerGameFlow.cpp the lifecycle, the start-up job and the profile change;
// ControllerGameFlowEntries.cpp the entry actions; ControllerGameFlowLevelSelect.cpp the entry of
// LEVEL_SELECT; ControllerGameFlowPopups.cpp the closing of unwanted popups.
//
// Entering a state is virtual so that a test can stand in for the game flow with a controller of its own.
class ControllerGameFlow : public engine::Component, public BraskEngine::InitialisationProxy::ITarget {
    ENGINE_TYPE(ControllerGameFlow, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "ControllerGameFlow";
    static constexpr std::string_view DEBUG_LOG_PREFIX = "ControllerGameFlow - ";
    static constexpr const char* MUSIC_FRONTEND = "MUSIC_FRONTEND";
    // The fade of the front-end music when a locked map sends the player straight into a round.
    static constexpr float MUSIC_FADE_OUT_TIME = 0.3f;
    // The board of the packed event-badge score.
    static constexpr const char* BADGES_LEADERBOARD = "badges_1";
    // The popups that KillUnwantedPopUps closes, in the order it closes them.
    static constexpr size_t UNWANTED_POPUP_COUNT = 19;
    static const std::array<std::string_view, UNWANTED_POPUP_COUNT> UNWANTED_POPUPS;

    enum class eGameFlowState {
        INVALID = -1,
        INITIAL_LOADING = 0,
        INITIALISE = 1,
        MAIN_MENU = 2,
        LEVEL_SELECT = 3,
        BOOSTS = 4,
        GAME_ROUND = 5,
        PRE_GAME_OVER = 6,
        GAME_OVER = 7,
        PRE_LEVEL_COMPLETE = 8,
        LEVEL_COMPLETE = 9,
        PAUSE = 10,
        PAUSE_OBJECTIVE = 11
    };

    ControllerGameFlow() = default;

    static ControllerGameFlow* _pInstance() { return _instance.Get(); }
    // The current state; INVALID while the controller does not exist.
    static eGameFlowState _pGameFlowState() {
        const ControllerGameFlow* flow = _instance.Get();
        return flow != nullptr ? flow->_gameFlowState : eGameFlowState::INVALID;
    }

    // Enters a state: remembers the current one as the previous state, stores the new one and runs its
    // entry action (which may pass on to another state within the same call).
    virtual void SetGameFlowState(eGameFlowState newState);
    // Ends the running tutorial step with its overlay closed at once, then ends the flow of every listed
    // popup that is showing.
    void KillUnwantedPopUps();
    // The platform's logged-in profile has changed: back to INITIALISE without popups.
    void OnLoggedInProfileChange();
    // Moves INITIAL_LOADING on to INITIALISE once the start-up job has finished (the per-frame step does
    // the same).
    void UpdateGameFlowState();

    // The start-up job.
    BraskEngine::InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(BraskEngine::InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override { _initState = BraskEngine::InitialisationState::FINISHED; }
    BraskEngine::InitialisationState OnUpdateInitialising() override { return _initState; }

    // The player's details still have to be sent to the leaderboards in this run.
    bool _pUpdatePlayerDetailsOnServer() const { return _updatePlayerDetailsOnServer; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnRemove() override;

    inline static engine::Ref<ControllerGameFlow> _instance;

    eGameFlowState _gameFlowState = eGameFlowState::INVALID;
    BraskEngine::InitialisationState _initState = BraskEngine::InitialisationState::WAITING_TO_START;
    bool _updatePlayerDetailsOnServer = true;

private:
    // Runs the entry action of the current state, entered from previousState.
    void EnterState(eGameFlowState previousState);
    // An entry that passes on: stores the next state and runs its entry, the state just left as previous.
    void PassOn(eGameFlowState nextState);

    // "MUSIC_FRONTEND" without a crossfade or a restart of the music already playing.
    static void PlayFrontEndMusic();

    void EnterInitialLoading();
    void EnterMainMenu();
    void EnterLevelSelect(eGameFlowState previousState);
    void EnterBoosts();
    void EnterGameRound(eGameFlowState previousState);
    void EnterGameOver();
    void EnterLevelComplete();
    void EnterPause();

    // The parts of the LEVEL_SELECT entry.
    void UpdatePlayerDetailsOnServer();
    void ShowMapOrEvents();
    void StartMapLevelRound();
};

ENGINE_ENUM_NAMES(ControllerGameFlow::eGameFlowState, INVALID, INITIAL_LOADING, INITIALISE, MAIN_MENU, LEVEL_SELECT,
                  BOOSTS, GAME_ROUND, PRE_GAME_OVER, GAME_OVER, PRE_LEVEL_COMPLETE, LEVEL_COMPLETE, PAUSE,
                  PAUSE_OBJECTIVE)
