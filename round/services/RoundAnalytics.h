#pragma once

#include "engine/core/Delegate.h"

// The analytics events of a round that the game flow reports: the end of a level round, passed or failed
// (the receiver reads the round's counters itself). Nothing is sent until the analytics install their
// receiver at start-up.
//   RoundAnalytics::OnLevelEnd(level, false);
class RoundAnalytics {
public:
    using DOnLevelEnd = engine::Delegate<void(int level, bool passed)>;

    RoundAnalytics() = delete;

    static void OnLevelEnd(int level, bool passed);

    // An empty receiver sends nothing again.
    static void InstallLevelEnd(DOnLevelEnd receiver);
};
