#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string_view>

// The one state machine of the game. Everything that must only happen while a round is played (the belt,
// the timer, dragging, claiming, the round's per-frame work) tests for GAME_ROUND. This holds the state
// that the round reads; the states' entry actions, the start-up job and the profile changes fill in the
// rest.
//
// Entering a state is virtual so that a test can stand in for the game flow with a controller of its own.
class ControllerGameFlow : public engine::Component {
    ENGINE_TYPE(ControllerGameFlow, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "ControllerGameFlow";
    static constexpr std::string_view DEBUG_LOG_PREFIX = "ControllerGameFlow - ";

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

    static ControllerGameFlow* _pInstance() { return _instance.Get(); }
    // The current state; INVALID while the controller does not exist.
    static eGameFlowState _pGameFlowState() {
        const ControllerGameFlow* flow = _instance.Get();
        return flow != nullptr ? flow->_gameFlowState : eGameFlowState::INVALID;
    }

    // Enters a state and runs its entry action.
    virtual void SetGameFlowState(eGameFlowState newState) = 0;

protected:
    ControllerGameFlow() = default;

    inline static engine::Ref<ControllerGameFlow> _instance;

    eGameFlowState _gameFlowState = eGameFlowState::INVALID;
};

ENGINE_ENUM_NAMES(ControllerGameFlow::eGameFlowState, INVALID, INITIAL_LOADING, INITIALISE, MAIN_MENU, LEVEL_SELECT,
                  BOOSTS, GAME_ROUND, PRE_GAME_OVER, GAME_OVER, PRE_LEVEL_COMPLETE, LEVEL_COMPLETE, PAUSE,
                  PAUSE_OBJECTIVE)
