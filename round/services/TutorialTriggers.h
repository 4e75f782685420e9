#pragma once

#include "round/cards/GameDefines.h"

#include "engine/core/Delegate.h"

// The round's trigger points of the tutorial: every tutorial script whose level and stage match starts.
// Nothing starts until the tutorial installs its receiver at start-up.
//   TutorialTriggers::CheckActivate(level, GameDefines::eFtueStage::START_LEVEL);
class TutorialTriggers {
public:
    using DCheckActivate = engine::Delegate<void(int level, GameDefines::eFtueStage stage)>;

    TutorialTriggers() = delete;

    static void CheckActivate(int level, GameDefines::eFtueStage stage);
    // An empty receiver starts nothing again.
    static void InstallCheckActivate(DCheckActivate receiver);
};
