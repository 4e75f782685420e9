#pragma once

namespace BraskEngine {

// Counts frames and, once per measure period of real time, turns the count into a rate: the frames
// counted divided by the nominal period (not the time that actually passed).
//   FrameRateTracker tracker;          // 0.5 s
//   tracker.Reset();
//   tracker.Update();                  // once per frame
//   float fps = tracker._pCurrentFps();
class FrameRateTracker {
public:
    static constexpr float MEASURE_PERIOD_DEFAULT = 0.5f;

    FrameRateTracker() : FrameRateTracker(MEASURE_PERIOD_DEFAULT) {}
    // A period of 0 or less (or no number) is taken as 0.5 s.
    explicit FrameRateTracker(float measurePeriod);

    void Reset();
    void Update();
    float _pCurrentFps() const { return _currentFps; }
    float _pMeasurePeriod() const { return _measurePeriod; }

private:
    float _measurePeriod;
    int _frameCounter = 0;
    float _nextMeasureTime = 0.0f;
    float _currentFps = 0.0f;
};

}  // namespace BraskEngine
