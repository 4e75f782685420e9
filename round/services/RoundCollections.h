#pragma once

#include "engine/core/Delegate.h"

#include <cstdint>

// What the round asks of the player's collections: the zone of a level, the level's high score and the
// wallet that a round pays into. Until the collections install their receivers at start-up, a level is in
// zone 0 and the payout goes nowhere.
//   RoundCollections::AddCoins(coins);
class RoundCollections {
public:
    struct Receivers {
        engine::Delegate<int(int level)> levelToZone;
        engine::Delegate<void(int level, uint64_t score, bool forceSet)> setHighScore;
        engine::Delegate<void(uint64_t amount)> addCoins;
        engine::Delegate<void(uint64_t amount)> addGems;
    };

    RoundCollections() = delete;

    static int LevelToZone(int level);
    // Kept only when higher than the stored score, unless forceSet.
    static void SetHighScore(int level, uint64_t score, bool forceSet);
    static void AddCoins(uint64_t amount);
    static void AddGems(uint64_t amount);

    // Empty receivers answer the neutral values again.
    static void Install(Receivers receivers);
};
