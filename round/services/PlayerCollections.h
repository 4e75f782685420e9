#pragma once

#include "engine/core/Delegate.h"

#include <cstdint>
#include <string>

// What the round and the game flow ask of the player's collections: the map level (the frontier level),
// the user name, the packed score of the event badges, the rebuild of the feature unlocks from the map
// level, the zone of a level, the level's high score, the wallet that a round pays into and the boost
// stocks the round spends. Until the collections install their source at start-up the map level is 0, the
// name empty, the badge score 0, the rebuild does nothing, a level is in zone 0, the payout goes nowhere and
// no boost is in stock.
//   PlayerCollections::CalculatePermissionsForMapLevel();
//   int level = PlayerCollections::_pMapLevel();
//   PlayerCollections::AddCoins(coins);
//   PlayerCollections::RemoveBoost(static_cast<int>(GameDefines::eBoost::NUKE), 1);
class PlayerCollections {
public:
    struct Source {
        engine::Delegate<int()> mapLevel{};
        engine::Delegate<std::string()> userName{};
        engine::Delegate<uint64_t()> eventBadgesScore{};
        engine::Delegate<void()> calculatePermissionsForMapLevel{};
        engine::Delegate<int(int level)> levelToZone{};
        engine::Delegate<void(int level, uint64_t score, bool forceSet)> setHighScore{};
        engine::Delegate<void(uint64_t amount)> addCoins{};
        engine::Delegate<void(uint64_t amount)> addGems{};
        engine::Delegate<int(int boost)> getBoost{};
        engine::Delegate<void(int boost, int n)> removeBoost{};
    };

    PlayerCollections() = delete;

    static int _pMapLevel();
    static std::string _pUserName();
    static uint64_t GetEventBadgesScore();
    // Clears every feature permission, then grants what the levels below the map level unlock.
    static void CalculatePermissionsForMapLevel();
    static int LevelToZone(int level);
    // Kept only when higher than the stored score, unless forceSet.
    static void SetHighScore(int level, uint64_t score, bool forceSet);
    static void AddCoins(uint64_t amount);
    static void AddGems(uint64_t amount);
    // The player's stock of a boost (a GameDefines::eBoost index); 0 by default.
    static int GetBoost(int boost);
    // Takes n of the boost from the player's stock; nothing by default.
    static void RemoveBoost(int boost, int n);

    // An empty source (or one whose owner is gone) answers the defaults again.
    static void InstallSource(Source source);
};
