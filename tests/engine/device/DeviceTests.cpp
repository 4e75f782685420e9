/*
 * Checks the device values an engine offers through static calls: system information, quality
 * levels and the gyroscope. Settings under "device" are given before the engine is built, and the
 * static classes then answer for the living engine. Without one they fall back to empty or off, so
 * the lifetime of each engine matters in these tests.
 */
#include "engine/core/Log.h"
#include "engine/device/QualitySettings.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/SystemInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using engine::QualitySettings;
using engine::SystemInfo;

TEST(SystemInfoDeviceTests, TheMachinesProcessorsAndMemoryAndThePhonesSettings) {
    engine::EngineSettings settings;
    // Mixes values of the right kind with one of the wrong kind: maxTextureSize is a text where a
    // number is expected.
    settings.values["device"]["systemInfo"] = {{"deviceModel", "Pixel Test"},
                                               {"graphicsMemorySize", 3072},
                                               {"supportsVibration", false},
                                               {"deviceType", "Console"},
                                               {"maxTextureSize", "large"}};
    engine::Engine engine(settings);
    // The standard library may answer 0 when the number of processors is unknown, so at least 1 is
    // expected.
    EXPECT_EQ(SystemInfo::ProcessorCount(), static_cast<int>(std::max(1U, std::thread::hardware_concurrency())));
    EXPECT_GT(SystemInfo::SystemMemorySize(), 0);
    EXPECT_FALSE(SystemInfo::OperatingSystem().empty());
    EXPECT_EQ(SystemInfo::DeviceModel(), "Pixel Test");
    EXPECT_EQ(SystemInfo::GraphicsMemorySize(), 3072);
    EXPECT_FALSE(SystemInfo::SupportsVibration());
    EXPECT_EQ(SystemInfo::DeviceType(), engine::DeviceType::Console);
    EXPECT_EQ(SystemInfo::MaxTextureSize(), 4096) << "a value of the wrong kind keeps the default";
    EXPECT_EQ(SystemInfo::GraphicsDeviceType(), engine::GraphicsDeviceType::OpenGLES3);
}

TEST(QualitySettingsTests, ThePhonesLevelsAndTheCurrentOne) {
    {
        // The inner block ends this engine before the checks that follow it, which expect no
        // levels and the index -1.
        engine::Engine engine;
        EXPECT_EQ(QualitySettings::Names(),
                  (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
        QualitySettings::SetQualityLevel(5);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
        // With six names the valid indices are 0 to 5, so 6 and -1 are the nearest ones outside on
        // either side.
        QualitySettings::SetQualityLevel(6);
        QualitySettings::SetQualityLevel(-1);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 5) << "an index outside the list is ignored";
    }
    EXPECT_TRUE(QualitySettings::Names().empty());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), -1);

    engine::EngineSettings settings;
    // A configured list replaces the built-in six names, and the configured level is an index into
    // that new list.
    settings.values["device"]["qualityLevels"] = {"Fast", "Fancy"};
    settings.values["device"]["qualityLevel"] = 1;
    engine::Engine engine(settings);
    EXPECT_EQ(QualitySettings::Names(), (std::vector<std::string>{"Fast", "Fancy"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST(QualitySettingsTests, SettingsThatAreNoLevelsAreRefused) {
    // Capturing starts before the engine is built, so that warnings logged during its construction
    // are counted.
    engine::LogCapture log;
    engine::EngineSettings settings;
    // One entry that is not a name refuses the whole list. Index 9 is outside the six default
    // levels, so the default 2 stays.
    settings.values["device"]["qualityLevels"] = {"Fast", 3};
    settings.values["device"]["qualityLevel"] = 9;
    engine::Engine engine(settings);
    EXPECT_EQ(QualitySettings::Names().size(), 6U);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 2U);
}

TEST(GyroscopeTests, TheGyroscopeIsReadThroughTheInput) {
    // Reading the gyroscope is allowed before an engine exists and answers that it is off.
    EXPECT_FALSE(engine::Input::Gyro().enabled);
    engine::Engine engine;
    EXPECT_FALSE(engine::Input::Gyro().enabled);
    EXPECT_EQ(engine::Input::Gyro().gravity, (engine::Vector3{0, 0, -1}));
    // Values set on the engine's device must be visible through Input at once, with no frame run
    // in between.
    engine.GetDevice().SetGyroEnabled(true);
    engine.GetDevice().SetGravity({0, 0, 1});
    EXPECT_TRUE(engine::Input::Gyro().enabled);
    EXPECT_EQ(engine::Input::Gyro().gravity, (engine::Vector3{0, 0, 1}));
}

}  // namespace
