/*
 * Checks how a device's processor count, memory and graphics memory turn into scores by way of a
 * table of benchmark rows. Each property is scored on its own against the table, and the overall
 * score is the mean of the three. Most checks pass explicit values and the Android table; one uses
 * the overload that reads the device's values from the engine.
 */
#include "diagnostics/device/DeviceAnalyser.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/SystemInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Scores one property with the other two on the first row of the table.
struct PropertyCase {
    // Picks the property by text: "processors" and "memory" are compared, and the final check
    // falls through to graphics for other text.
    const char* property;
    int value;
    float score;
};

class DeviceAnalyserPropertyTests : public testing::TestWithParam<PropertyCase> {};

// The name is copied into a std::string so that == compares the text and not two pointers. The
// same name picks both the argument that varies and the score that is read back.
TEST_P(DeviceAnalyserPropertyTests, ScoresAlongTheTableAndBeyondItsEnds) {
    const PropertyCase& c = GetParam();
    DeviceAnalyser analyser;
    const std::string property = c.property;
    analyser.CalculateScores(property == "processors" ? c.value : 2, property == "memory" ? c.value : 500,
                             property == "graphics" ? c.value : 128, DeviceAnalyser::ANDROID_BENCHMARKS());
    const float score = property == "processors" ? analyser._pProcessorScore()
                        : property == "memory"   ? analyser._pRAMScore()
                                                 : analyser._pGraphicsRAMScore();
    EXPECT_FLOAT_EQ(score, c.score) << c.property << " " << c.value;
}

// Between two rows the score is interpolated: 1250 of memory is halfway from 500 (250) to 2000
// (500), so it scores 375. Outside the table it is in proportion to the nearest row: 250 of memory
// is half of the first row and scores 125, and 6000 is twice the last row's 3000 and scores 2000.
// Carrying on the last slope would give 2500 there instead.
INSTANTIATE_TEST_SUITE_P(AndroidTable, DeviceAnalyserPropertyTests,
                         testing::Values(PropertyCase{"processors", 1, 125}, PropertyCase{"processors", 2, 250},
                                         PropertyCase{"processors", 3, 375}, PropertyCase{"processors", 4, 500},
                                         PropertyCase{"processors", 6, 750}, PropertyCase{"processors", 8, 1000},
                                         PropertyCase{"processors", 10, 1250}, PropertyCase{"memory", 250, 125},
                                         PropertyCase{"memory", 500, 250}, PropertyCase{"memory", 1250, 375},
                                         PropertyCase{"memory", 2000, 500}, PropertyCase{"memory", 2500, 750},
                                         PropertyCase{"memory", 3000, 1000}, PropertyCase{"memory", 6000, 2000},
                                         PropertyCase{"graphics", 0, 0}, PropertyCase{"graphics", 128, 250},
                                         PropertyCase{"graphics", 320, 375}, PropertyCase{"graphics", 512, 500},
                                         PropertyCase{"graphics", 1024, 1000}),
                         [](const testing::TestParamInfo<PropertyCase>& tested) {
                             // Gives names such as memory_1250. Test names must be unique in the
                             // suite, so a property and value pair may be listed only once.
                             return std::string(tested.param.property) + "_" + std::to_string(tested.param.value);
                         });

// Each value lies halfway between the first two rows, so each scores 375 and so does their mean.
TEST(DeviceAnalyserTests, TheOverallScoreIsTheMeanOfTheThree) {
    DeviceAnalyser analyser;
    analyser.CalculateScores(3, 1250, 320, DeviceAnalyser::ANDROID_BENCHMARKS());
    EXPECT_FLOAT_EQ(analyser._pOverallScore(), 375.0f);
}

// With no rows to score against, the second call keeps all results of the first, the overall score
// included.
TEST(DeviceAnalyserTests, AnEmptyTableLeavesTheScoresAsTheyWere) {
    DeviceAnalyser analyser;
    analyser.CalculateScores(4, 2000, 512, DeviceAnalyser::ANDROID_BENCHMARKS());
    analyser.CalculateScores(8, 3000, 1024, {});
    EXPECT_FLOAT_EQ(analyser._pOverallScore(), 500.0f);
    EXPECT_FLOAT_EQ(analyser._pProcessorScore(), 500.0f);
}

TEST(DeviceAnalyserTests, ANewAnalyserHasNoScores) {
    const DeviceAnalyser analyser;
    EXPECT_EQ(analyser._pOverallScore(), 0.0f);
    EXPECT_EQ(analyser._pProcessorScore(), 0.0f);
    EXPECT_EQ(analyser._pRAMScore(), 0.0f);
    EXPECT_EQ(analyser._pGraphicsRAMScore(), 0.0f);
}

// The size is asserted first because the next lines index the second row.
TEST(DeviceAnalyserTests, TheOtherPlatformsTableIsKeptButNotRead) {
    ASSERT_EQ(DeviceAnalyser::IOS_BENCHMARKS().size(), 2U);
    EXPECT_EQ(DeviceAnalyser::IOS_BENCHMARKS()[1]._benchmarkScore, 1000);
    EXPECT_EQ(DeviceAnalyser::IOS_BENCHMARKS()[1]._graphicsMemory, 250);
}

// The device's own values: the real machine's processors and memory, the emulated phone's graphics memory.
TEST(DeviceAnalyserTests, TheDevicesScoresComeFromTheEnginesDeviceValues) {
    // The graphics memory is set before the engine is constructed from the settings. Its 320 must
    // score 375, as in the table cases. Processor count and memory differ between machines, so
    // their scores are compared with those of the explicit overload instead of fixed numbers.
    engine::EngineSettings settings;
    settings.values["device"]["systemInfo"]["graphicsMemorySize"] = 320;
    engine::Engine engine(settings);
    DeviceAnalyser fromDevice;
    fromDevice.CalculateScores();
    DeviceAnalyser fromValues;
    fromValues.CalculateScores(engine::SystemInfo::ProcessorCount(), engine::SystemInfo::SystemMemorySize(), 320,
                               DeviceAnalyser::ANDROID_BENCHMARKS());
    EXPECT_FLOAT_EQ(fromDevice._pGraphicsRAMScore(), 375.0f);
    EXPECT_FLOAT_EQ(fromDevice._pProcessorScore(), fromValues._pProcessorScore());
    EXPECT_FLOAT_EQ(fromDevice._pRAMScore(), fromValues._pRAMScore());
    EXPECT_GT(engine::SystemInfo::ProcessorCount(), 0);
    EXPECT_GT(engine::SystemInfo::SystemMemorySize(), 0);
}

}  // namespace
