#pragma once

#include "engine/core/Delegate.h"

// The player's bought level of each upgrade (by upgrade index, GameDefines::eUpgradeType), which the
// round reads for the coins that cards and hands pay. It answers 0 until the player's collections
// install their levels at start-up.
//   double multiplier = GameData::GetUpgradeMultiplier(index, PlayerUpgrades::GetUpgradeLevel(index));
class PlayerUpgrades {
public:
    using DGetUpgradeLevel = engine::Delegate<int(int)>;

    PlayerUpgrades() = delete;

    static int GetUpgradeLevel(int upgradeIndex);
    // An empty source answers 0 again.
    static void InstallSource(DGetUpgradeLevel source);
};
