#pragma once

#include "round/cards/GameDefines.h"

#include "engine/core/Delegate.h"

// The feature-unlock test that the round asks before paying coins and raising the multiplier. It
// answers false (locked) until the player's permissions install their test at start-up.
//   if (FeatureUnlocks::CheckPermission(GameDefines::eFeature::ENDLEVEL_COLLECTIONS)) ...
class FeatureUnlocks {
public:
    using DCheckPermission = engine::Delegate<bool(GameDefines::eFeature)>;

    FeatureUnlocks() = delete;

    static bool CheckPermission(GameDefines::eFeature feature);
    // An empty test answers false again.
    static void InstallCheck(DCheckPermission check);
};
