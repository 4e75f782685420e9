#pragma once

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <cstdint>

namespace engine {

// The one fake clock of an engine instance. The frame runner advances it by a chosen step per
// frame; everything time-based reads it. Times are seconds.
class Clock {
public:
    // Starts a frame that is `unscaledStep` seconds after the previous one.
    void BeginFrame(double unscaledStep);
    // Moves the real-time clock alone (real time may move within a frame).
    void AdvanceRealTime(double seconds) { _realtime += seconds; }

    int64_t FrameCount() const { return _frameCount; }
    double Time() const { return _time; }                  // scaled, since start
    double UnscaledTime() const { return _unscaledTime; }  // since start, constant within a frame
    float DeltaTime() const { return _deltaTime; }         // scaled step of this frame
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double RealtimeSinceStartup() const { return _realtime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float step) { _fixedDeltaTime = step > 0 ? step : _fixedDeltaTime; }
    double FixedTime() const { return _fixedTime; }
    // Answers whether another fixed step is due in this frame, and takes it.
    bool TakeFixedStep();

    // The device's UTC clock: runs with real time; tests may set it forwards or backwards.
    DateTime UtcNow() const;
    void SetUtcNow(DateTime now);
    void AdvanceUtc(TimeSpan span) { _utcOffsetTicks += span.Ticks(); }

private:
    int64_t _frameCount = 0;
    double _time = 0;
    double _unscaledTime = 0;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _realtime = 0;
    float _timeScale = 1;
    float _fixedDeltaTime = 0.02f;
    double _fixedTime = 0;
    int64_t _utcOffsetTicks = 0;  // UTC ticks at real time zero
};

}  // namespace engine
