/*
 * Update counts its calls until the clock passes the deadline set by Reset or the previous
 * measurement, then stores a new rate and starts counting again.
 */
#include "diagnostics/debugtext/FrameRateTracker.h"

#include "engine/runtime/Time.h"

namespace BraskEngine {

namespace {

float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

}  // namespace

FrameRateTracker::FrameRateTracker(float measurePeriod)
    : _measurePeriod(measurePeriod > 0.0f ? measurePeriod : MEASURE_PERIOD_DEFAULT) {}

void FrameRateTracker::Reset() {
    _frameCounter = 0;
    _currentFps = 0.0f;
    _nextMeasureTime = Now() + _measurePeriod;
}

void FrameRateTracker::Update() {
    ++_frameCounter;
    if (Now() > _nextMeasureTime) {
        // 30 frames counted over a period of 0.5 s give 60.
        _currentFps = static_cast<float>(_frameCounter) / _measurePeriod;
        _frameCounter = 0;
        _nextMeasureTime = Now() + _measurePeriod;
    }
}

}  // namespace BraskEngine
