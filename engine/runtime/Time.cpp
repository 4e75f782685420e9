#include "engine/runtime/Time.h"

#include "engine/runtime/Engine.h"

namespace engine {

namespace {

const Clock* RunningClock() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &engine->GetClock() : nullptr;
}

}  // namespace

float Time::DeltaTime() { return RunningClock() ? RunningClock()->DeltaTime() : 0.0f; }
float Time::UnscaledDeltaTime() { return RunningClock() ? RunningClock()->UnscaledDeltaTime() : 0.0f; }
double Time::TimeSinceStart() { return RunningClock() ? RunningClock()->Time() : 0.0; }
double Time::UnscaledTime() { return RunningClock() ? RunningClock()->UnscaledTime() : 0.0; }
double Time::RealtimeSinceStartup() { return RunningClock() ? RunningClock()->RealtimeSinceStartup() : 0.0; }
int64_t Time::FrameCount() { return RunningClock() ? RunningClock()->FrameCount() : 0; }
float Time::TimeScale() { return RunningClock() ? RunningClock()->TimeScale() : 0.0f; }
float Time::FixedDeltaTime() { return RunningClock() ? RunningClock()->FixedDeltaTime() : 0.0f; }
DateTime Time::UtcNow() { return RunningClock() ? RunningClock()->UtcNow() : DateTime::MinValue(); }

void Time::SetTimeScale(float scale) {
    if (Engine* engine = Engine::TryCurrent()) engine->GetClock().SetTimeScale(scale);
}

}  // namespace engine
