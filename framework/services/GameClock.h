#pragma once

#include "engine/core/Delegate.h"
#include "engine/time/DateTime.h"

namespace BraskEngine {

// The game's clock: the current UTC date and time that every day- or time-based rule reads. It
// answers the device's UTC time until a higher layer installs its own source (the online services
// install their internet time at start-up).
//   engine::DateTime closedAt = GameClock::Now();
class GameClock {
public:
    using Source = engine::Delegate<engine::DateTime()>;

    GameClock() = delete;

    static engine::DateTime Now();
    // An empty source goes back to the device's UTC time.
    static void InstallSource(Source source);
};

}  // namespace BraskEngine
