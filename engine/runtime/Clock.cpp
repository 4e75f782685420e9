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
    if (_fixedTime + _fixedDeltaTime > _time + 1e-9) return false;
    _fixedTime += _fixedDeltaTime;
    return true;
}

}  // namespace engine
