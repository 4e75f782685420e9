#pragma once

#include "engine/core/Delegate.h"

#include <cstdint>
#include <optional>
#include <string>

// What the game's analytics catalogue reads of the round, the design data and the player's progress
// (higher layers): the player's upgrade level, the map level, a level's tutorial flag, the round's level,
// time and score, a design objective of a level with the round's progress on it, and a bought upgrade
// level. Until the round installs its source at start-up the player level is 1, the map level 0, no level
// or upgrade exists and the round stands at level 0, 0 seconds and a score of 0.
//   if (std::optional<bool> tutorial = AnalyticsGameState::IsTutorialLevel(level)) ...
class AnalyticsGameState {
public:
    // A design objective of a level and the round's progress on it.
    struct Objective {
        std::string name;  // the objective's member name, "COLLECT_PAIR"
        int target = 0;
        bool completed = false;
        int progress = 0;
    };

    // An upgrade at the level the player owns (just bought).
    struct UpgradeLevel {
        std::string upgradeName;   // the upgrade type's member name, "DIAMONDS"
        bool isCardScore = false;  // a suit upgrade (DIAMONDS to CLUBS)
        int ownedLevel = 0;
        uint64_t multiplier = 0;  // of the owned level's entry
    };

    struct Source {
        engine::Delegate<int()> playerUpgradeLevel{};
        engine::Delegate<int()> mapLevel{};
        engine::Delegate<std::optional<bool>(int level)> isTutorialLevel{};
        engine::Delegate<int()> roundLevel{};
        engine::Delegate<float()> roundTimeElapsed{};
        engine::Delegate<int()> roundScore{};
        engine::Delegate<std::optional<Objective>(int level, int index)> levelObjective{};
        engine::Delegate<std::optional<UpgradeLevel>(int upgradeIndex)> ownedUpgradeLevel{};
    };

    AnalyticsGameState() = delete;

    // 1 plus the owned levels of all upgrades.
    static int _pPlayerUpgradeLevel();
    static int _pMapLevel();
    // The level's tutorial flag; none when the design data lacks the level.
    static std::optional<bool> IsTutorialLevel(int level);
    static int _pRoundLevel();
    static float _pRoundTimeElapsed();
    // The round's score as an int (cut towards zero, saturated).
    static int _pRoundScore();
    // None for an index outside the level's objectives (or a level the design data lacks).
    static std::optional<Objective> GetLevelObjective(int level, int index);
    // None without the upgrade or without a record for the owned level.
    static std::optional<UpgradeLevel> GetOwnedUpgradeLevel(int upgradeIndex);

    // An empty source (or one whose owner is gone) answers the defaults again.
    static void InstallSource(Source source);
};
