/*
 * Advances scaled, unscaled, real and fixed time from the steps it is handed, never from the
 * host's clock. BeginFrame comes first in a frame, then TakeFixedStep is repeated until it answers
 * false.
 */
#include "engine/runtime/Clock.h"

namespace engine {

void Clock::BeginFrame(double unscaledStep) {
    if (unscaledStep < 0) unscaledStep = 0;
    ++_frameCount;
    _unscaledDeltaTime = static_cast<float>(unscaledStep);
    _deltaTime = static_cast<float>(unscaledStep * _timeScale);
    _unscaledTime += unscaledStep;
    _time += unscaledStep * _timeScale;
    _realtime += unscaledStep;
}

bool Clock::TakeFixedStep() {
    // At time 0.05 with steps of 0.02 two steps are taken, and the remaining 0.01 carries over.
    // The small tolerance keeps rounding from delaying a step by a frame.
    if (_fixedTime + _fixedDeltaTime > _time + 1e-9) return false;
    _fixedTime += _fixedDeltaTime;
    return true;
}

}  // namespace engine

namespace engine {

DateTime Clock::UtcNow() const {
    const auto realTicks = static_cast<int64_t>(_realtime * 10'000'000.0);
    return DateTime(_utcOffsetTicks + realTicks, DateTimeKind::Utc);
}

void Clock::SetUtcNow(DateTime now) {
    const auto realTicks = static_cast<int64_t>(_realtime * 10'000'000.0);
    // Stores only the difference to real time, so UtcNow answers `now` at once and then runs on
    // with it.
    _utcOffsetTicks = now.Ticks() - realTicks;
}

}  // namespace engine
