#pragma once

#include "round/data/Level.h"

#include "engine/core/Delegate.h"

#include <optional>
#include <vector>

// The round controller's operations that the game flow starts and prepares rounds with: the round's
// set-up, its tutorial start and the placing of the level's rack, and the level, objectives and
// objective mode of the next round. Each does nothing (the level reads 0) until the round controller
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
    };

    GameFlowRound() = delete;

    static void StartRound();
    static void StartFtue();
    static void RoundStartCardInitialisation();
    static int _pLevel();
    static void _pLevel(int level);
    static void _pUseObjectives(bool useObjectives);
    static void _pObjectives(const Objectives& objectives);

    // Empty operations do nothing again.
    static void InstallOperations(Operations operations);
};
