#pragma once

#include "round/data/Level.h"

#include "engine/core/Delegate.h"

#include <optional>
#include <vector>

// The round controller's operations that the game flow starts and prepares rounds with: the round's
// set-up, its tutorial start and the placing of the level's rack, and the level, objectives, objective
// mode and kind (level or event round) of the next round: the flow reaches the round through these alone. Each does nothing (the level reads 0) until the round controller
// installs them, and nothing once the controller is gone.
//   GameFlowRound::StartRound();
//   GameFlowRound::_pLevel(level);
class GameFlowRound {
public:
    // A level's objectives; none for a level without a record.
    using Objectives = std::optional<std::vector<Level::LevelObjective>>;

    struct Operations {
        engine::Delegate<void()> startRound;
        engine::Delegate<void()> startFtue;
        engine::Delegate<void()> roundStartCardInitialisation;
        engine::Delegate<int()> getLevel;
        engine::Delegate<void(int level)> setLevel;
        engine::Delegate<void(bool useObjectives)> setUseObjectives;
        engine::Delegate<void(const Objectives& objectives)> setObjectives;
        engine::Delegate<bool()> getIsEvent;
        engine::Delegate<void(bool isEvent)> setIsEvent;
        engine::Delegate<void()> leaveGameRound;
    };

    GameFlowRound() = delete;

    static void StartRound();
    static void StartFtue();
    static void RoundStartCardInitialisation();
    static int _pLevel();
    static void _pLevel(int level);
    static void _pUseObjectives(bool useObjectives);
    static void _pObjectives(const Objectives& objectives);
    // The flow leaves GAME_ROUND (for any other state): the round takes its last look at its objectives.
    static void LeaveGameRound();
    // Whether the round is an event round (false without the controller).
    static bool _pIsEvent();
    static void _pIsEvent(bool isEvent);

    // Empty operations do nothing again.
    static void InstallOperations(Operations operations);
};
