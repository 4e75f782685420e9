/*
 * Checks a frame rate counter that is updated once after each engine step, and a logger whose
 * calls leave the engine's log empty. The tracker counts updates until its measure time has passed
 * and then publishes a rate that holds until the next one.
 */
#include "diagnostics/debugtext/FrameRateTracker.h"
#include "diagnostics/debugtext/NoDebugLogger.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

namespace {

using BraskEngine::FrameRateTracker;

TEST(FrameRateTrackerTests, APeriodOfZeroOrLessMeasuresOverHalfASecond) {
    EXPECT_FLOAT_EQ(FrameRateTracker()._pMeasurePeriod(), 0.5f);
    EXPECT_FLOAT_EQ(FrameRateTracker(0.0f)._pMeasurePeriod(), 0.5f);
    EXPECT_FLOAT_EQ(FrameRateTracker(-1.0f)._pMeasurePeriod(), 0.5f);
    EXPECT_FLOAT_EQ(FrameRateTracker(2.0f)._pMeasurePeriod(), 2.0f);
}

// The 29 frames end on 0.5 s, which does not yet count as past the measure time. The thirtieth
// ends at 0.8 s and triggers the measurement: 30 / 0.5 = 60, where the real elapsed time would
// give 37.5. Reset puts the published rate back to zero.
TEST(FrameRateTrackerTests, TheRateIsTheFramesCountedOverTheNominalPeriod) {
    engine::Engine engine;
    FrameRateTracker tracker;
    tracker.Reset();
    EXPECT_FLOAT_EQ(tracker._pCurrentFps(), 0.0f);
    for (int frame = 0; frame < 29; ++frame) {
        engine.Step(0.5 / 29);  // ends exactly on the measure time: not later than it
        tracker.Update();
    }
    EXPECT_FLOAT_EQ(tracker._pCurrentFps(), 0.0f);
    engine.Step(0.3);  // a slow frame: the rate still divides by 0.5 s
    tracker.Update();
    EXPECT_FLOAT_EQ(tracker._pCurrentFps(), 60.0f);
    engine.Step(0.1);
    tracker.Update();
    EXPECT_FLOAT_EQ(tracker._pCurrentFps(), 60.0f) << "until the next measure time";
    tracker.Reset();
    EXPECT_FLOAT_EQ(tracker._pCurrentFps(), 0.0f);
}

TEST(NoDebugLoggerTests, ItLogsNothing) {
    engine::LogCapture log;
    NoDebugLogger::Log("a");
    NoDebugLogger::LogWarning("b", nullptr);
    NoDebugLogger::LogError("c");
    EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
