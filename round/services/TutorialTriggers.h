#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/EnumNames.h"

// The trigger points at which tutorial modules may start.
enum class eFtueStage { START_LEVEL = 0, MAP_SCREEN = 1, BOOST_MENU = 2, LEVEL_COMPLETE = 3 };
ENGINE_ENUM_NAMES(eFtueStage, START_LEVEL, MAP_SCREEN, BOOST_MENU, LEVEL_COMPLETE)

// What the round and the game flow ask of the tutorial controller: start every module of a level and
// trigger point, and end the running step (with the overlay closed at once when instantEndFlow is set).
// Both do nothing until the tutorial controller installs its receivers at start-up, and nothing once its
// object is gone.
//   TutorialTriggers::CheckActivate(PlayerCollections::_pMapLevel(), eFtueStage::MAP_SCREEN);
//   TutorialTriggers::EndCurrent(true);
class TutorialTriggers {
public:
    using DCheckActivate = engine::Delegate<void(int level, eFtueStage activateStage)>;
    using DEndCurrent = engine::Delegate<void(bool instantEndFlow)>;

    TutorialTriggers() = delete;

    static void CheckActivate(int level, eFtueStage activateStage);
    static void EndCurrent(bool instantEndFlow);

    // Empty receivers do nothing again.
    static void InstallReceivers(DCheckActivate checkActivate, DEndCurrent endCurrent);
};
