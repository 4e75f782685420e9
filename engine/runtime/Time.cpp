/*
 * Forwards static calls to the current engine's clock. The engine is looked up on each call, so no
 * clock pointer is kept from one engine to the next.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/Engine.h"

namespace engine {

namespace {

const Clock* RunningClock() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &engine->GetClock() : nullptr;
}

// T is deduced from the getter and from the fallback, and both must agree exactly. That is why the
// callers write 0.0f, 0.0 or int64_t{0}.
template <class T>
T Read(T (Clock::*value)() const, T fallback) {
    const Clock* clock = RunningClock();
    return clock != nullptr ? (clock->*value)() : fallback;
}

}  // namespace

float Time::DeltaTime() { return Read(&Clock::DeltaTime, 0.0f); }
float Time::UnscaledDeltaTime() { return Read(&Clock::UnscaledDeltaTime, 0.0f); }
double Time::TimeSinceStart() { return Read(&Clock::Time, 0.0); }
double Time::UnscaledTime() { return Read(&Clock::UnscaledTime, 0.0); }
double Time::RealtimeSinceStartup() { return Read(&Clock::RealtimeSinceStartup, 0.0); }
int64_t Time::FrameCount() { return Read(&Clock::FrameCount, int64_t{0}); }
float Time::TimeScale() { return Read(&Clock::TimeScale, 0.0f); }
float Time::FixedDeltaTime() { return Read(&Clock::FixedDeltaTime, 0.0f); }
DateTime Time::UtcNow() { return Read(&Clock::UtcNow, DateTime::MinValue()); }

// Without an engine the scale is dropped, not kept for a later one.
void Time::SetTimeScale(float scale) {
    if (Engine* engine = Engine::TryCurrent()) engine->GetClock().SetTimeScale(scale);
}

}  // namespace engine
