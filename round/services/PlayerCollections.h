#pragma once

#include "engine/core/Delegate.h"

#include <cstdint>
#include <string>

// What the game flow reads of the player's collections: the map level (the frontier level), the user
// name, the packed score of the event badges, and the rebuild of the feature unlocks from the map level.
// Until the player's collections install their source at start-up the map level is 0, the name empty, the
// badge score 0 and the rebuild does nothing.
//   PlayerCollections::CalculatePermissionsForMapLevel();
//   int level = PlayerCollections::_pMapLevel();
class PlayerCollections {
public:
    struct Source {
        engine::Delegate<int()> mapLevel;
        engine::Delegate<std::string()> userName;
        engine::Delegate<uint64_t()> eventBadgesScore;
        engine::Delegate<void()> calculatePermissionsForMapLevel;
    };

    PlayerCollections() = delete;

    static int _pMapLevel();
    static std::string _pUserName();
    static uint64_t GetEventBadgesScore();
    // Clears every feature permission, then grants what the levels below the map level unlock.
    static void CalculatePermissionsForMapLevel();

    // An empty source (or one whose owner is gone) answers the defaults again.
    static void InstallSource(Source source);
};
