#pragma once

#include "round/cards/GameDefines.h"

#include "engine/core/Delegate.h"

// What the round and the game flow ask of the tutorial controller: start every tutorial module whose level
// and trigger point match, and end the running step (with the overlay closed at once when instantEndFlow is
// set). Both do nothing until the tutorial controller installs its receivers at start-up, and nothing once
// its object is gone.
//   TutorialTriggers::CheckActivate(level, GameDefines::eFtueStage::START_LEVEL);
//   TutorialTriggers::EndCurrent(true);
class TutorialTriggers {
public:
    using DCheckActivate = engine::Delegate<void(int level, GameDefines::eFtueStage activateStage)>;
    using DEndCurrent = engine::Delegate<void(bool instantEndFlow)>;

    TutorialTriggers() = delete;

    static void CheckActivate(int level, GameDefines::eFtueStage activateStage);
    static void EndCurrent(bool instantEndFlow);

    // Empty receivers do nothing again.
    static void InstallReceivers(DCheckActivate checkActivate, DEndCurrent endCurrent);
};
