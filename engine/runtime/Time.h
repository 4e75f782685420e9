#pragma once

#include "engine/time/DateTime.h"

#include <cstdint>

namespace engine {

// The running engine's clock, for game code. Without a running engine every value is zero
// (the UTC time is the minimum date-time).
class Time {
public:
    Time() = delete;

    static float DeltaTime();  // scaled step of this frame, seconds
    static float UnscaledDeltaTime();
    static double TimeSinceStart();  // scaled game time, constant within a frame
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    // The device's UTC clock.
    static DateTime UtcNow();
};

}  // namespace engine
