/*
 * Checks an engine from the outside: what it keeps on disk between runs, how its clock and fixed
 * steps count time, when posted work and quits take effect, and how its settings are put together.
 * The tests build an engine on the stack, drive it with Step, StepFrames or simulated
 * notifications, and read the results through static calls such as those of DeviceStore and Time,
 * which act on the engine that is alive. A restart is therefore played by ending one engine's
 * block before building the next over the same folder.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/Time.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(EngineTests, TheDeviceStoreSurvivesARestartOverTheSameFolder) {
    testing_support::TempFolder folder;
    engine::EngineSettings settings;
    settings.persistentDataPath = folder.Path();
    {
        engine::Engine first(settings);
        engine::DeviceStore::SetString("AOCE_ACT", "12/24/2026 10:00:00");
        engine::DeviceStore::SetInt("count", 3);
        first.Quit();  // quitting saves the store
    }
    {
        engine::Engine second(settings);
        // These values can only have come from the folder, since this engine set neither key
        // itself.
        EXPECT_EQ(engine::DeviceStore::GetString("AOCE_ACT"), "12/24/2026 10:00:00");
        EXPECT_EQ(engine::DeviceStore::GetInt("count"), 3);
        engine::DeviceStore::SetInt("unsaved", 1);
    }  // not saved: destroying the engine without a quit writes nothing
    engine::Engine third(settings);
    EXPECT_FALSE(engine::DeviceStore::HasKey("unsaved"));
}

// Writes the device store in its pause and focus notifications, as the game's close handling does.
class CloseRecorder : public engine::Component {
    ENGINE_TYPE_INLINE(CloseRecorder, engine::Component, "CloseRecorder")
protected:
    void OnApplicationPause(bool paused) override { engine::DeviceStore::SetInt(paused ? "paused" : "resumed", 1); }
    void OnApplicationFocus(bool focused) override {
        engine::DeviceStore::SetInt(focused ? "focused" : "unfocused", 1);
    }
};

TEST(EngineTests, APauseOrALossOfFocusWritesTheDeviceStoreWithWhatItsNotificationsSet) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&)> notify;
        // The key CloseRecorder writes during the notification; finding it after the restart shows
        // that the save came after the notification and not before it.
        const char* keySetInside;
        bool saved;
    };
    const Case cases[] = {
        {"pause", [](engine::Engine& e) { e.SimulatePause(true); }, "paused", true},
        {"focus loss", [](engine::Engine& e) { e.SimulateFocus(false); }, "unfocused", true},
        {"resume", [](engine::Engine& e) { e.SimulatePause(false); }, "resumed", false},
        {"focus gain", [](engine::Engine& e) { e.SimulateFocus(true); }, "focused", false},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        engine::EngineSettings settings;
        settings.persistentDataPath = folder.Path();
        {
            engine::Engine running(settings);
            engine::GameObject::Create("closer").AddComponent<CloseRecorder>();
            engine::DeviceStore::SetInt("before", 7);
            c.notify(running);
        }  // killed: destroyed without a quit, which would save
        engine::Engine restarted(settings);
        // The key set before the notification and the one set inside it share one fate: after a
        // pause both are found, after a resume neither is.
        EXPECT_EQ(engine::DeviceStore::HasKey("before"), c.saved) << c.name;
        EXPECT_EQ(engine::DeviceStore::HasKey(c.keySetInside), c.saved) << c.name;
    }
}

TEST(EngineTests, WithoutAFolderTheEngineWorksInAPrivateTemporaryOne) {
    std::filesystem::path used;
    {
        engine::Engine engine;
        // Copied while the engine lives, because the folder has to be looked for again after the
        // engine has gone.
        used = engine::Application::PersistentDataPath();
        engine::DeviceStore::SetInt("k", 1);
        EXPECT_TRUE(engine::DeviceStore::Save());
        EXPECT_TRUE(std::filesystem::exists(used));
    }
    EXPECT_FALSE(std::filesystem::exists(used));
    EXPECT_EQ(engine::DeviceStore::GetInt("k", -1), -1);  // no engine: the default
}

TEST(EngineTests, TheClockAdvancesByTheChosenStepAndTheTimeScale) {
    engine::EngineSettings settings;
    settings.deviceUtcStart = engine::DateTime(2026, 12, 25, 12, 0, 0, engine::DateTimeKind::Utc);
    engine::Engine engine(settings);
    engine.StepFrames(10, 0.1);
    EXPECT_EQ(engine::Time::FrameCount(), 10);
    EXPECT_NEAR(engine::Time::TimeSinceStart(), 1.0, 1e-9);
    engine::Time::SetTimeScale(0.5f);
    engine.Step(0.2);
    // At half scale the 0.2 s step counts as 0.1 s of game time, so the scaled total goes from 1.0
    // to 1.1 while the unscaled one goes from 1.0 to 1.2.
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.2f);
    EXPECT_NEAR(engine::Time::TimeSinceStart(), 1.1, 1e-6);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 1.2, 1e-6);
    // UTC follows the unscaled time: 12:00:00 plus 1.2 s, whatever the time scale.
    EXPECT_EQ(engine::Time::UtcNow(), engine::DateTime(2026, 12, 25, 12, 0, 1, 200, engine::DateTimeKind::Utc));

    engine.GetClock().SetUtcNow(engine::DateTime(2026, 12, 24, engine::DateTimeKind::Utc));  // backwards
    // The scale is still 0.5, yet UTC moves on a full second from the new value, which shows that
    // it may be set back and then runs on from there.
    engine.Step(1.0);
    EXPECT_EQ(engine::Time::UtcNow(), engine::DateTime(2026, 12, 24, 0, 0, 1, engine::DateTimeKind::Utc));
}

// Records its fixed and per-frame steps with the times it reads in them.
class FixedStepper final : public engine::Component {
    ENGINE_TYPE_INLINE(FixedStepper, engine::Component, "FixedStepper")
public:
    std::vector<std::string> _steps;
    std::vector<float> _fixedTimes;
    std::vector<float> _frameTimesInFixedSteps;

protected:
    void OnFixedFrame() override {
        _steps.push_back("fixed");
        _fixedTimes.push_back(engine::Time::FixedDeltaTime());
        _frameTimesInFixedSteps.push_back(engine::Time::DeltaTime());
    }
    void OnFrame() override { _steps.push_back("frame"); }
};

TEST(EngineTests, FixedStepsRunAsOftenAsTheirTimeFitsIntoTheScaledGameTime) {
    engine::EngineSettings settings;
    settings.fixedDeltaTime = 0.02f;
    engine::Engine engine(settings);
    auto* stepper = engine::GameObject::Create("Stepper").AddComponent<FixedStepper>();
    const auto fixedCount = [stepper] { return std::count(stepper->_steps.begin(), stepper->_steps.end(), "fixed"); };

    engine.Step(0.015);  // 0.015 s: none yet
    EXPECT_EQ(fixedCount(), 0);
    engine.Step(0.015);  // 0.03 s: the one at 0.02, before the frame's per-frame steps
    // The first frame had only a per-frame step, and the second ran its fixed step first; the 0.01
    // s left over carries into the next frame.
    EXPECT_EQ(stepper->_steps, (std::vector<std::string>{"frame", "fixed", "frame"}));
    engine.Step(0.1);  // 0.13 s: five more in one long frame
    // The new steps fall at 0.04, 0.06, 0.08, 0.10 and 0.12 s, which makes six with the earlier
    // one.
    EXPECT_EQ(fixedCount(), 6);
    EXPECT_EQ(stepper->_fixedTimes, std::vector<float>(6, 0.02f));
    EXPECT_FLOAT_EQ(stepper->_frameTimesInFixedSteps.back(), 0.1f);  // the frame's step, not the fixed one

    engine::Time::SetTimeScale(0.0f);  // stopped game time: no fixed steps
    // A second of real time passes here and is not made up afterwards: the count below rises by
    // two, not by the fifty steps that second would hold.
    engine.StepFrames(10, 0.1);
    EXPECT_EQ(fixedCount(), 6);
    engine::Time::SetTimeScale(0.5f);  // half speed: one fixed step per 0.04 s of real time
    engine.StepFrames(4, 0.02);        // game time 0.13 -> 0.17: the step at 0.14 and the one at 0.16
    EXPECT_EQ(fixedCount(), 8);
}

TEST(EngineTests, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    engine::Engine engine;
    int ranOnFrame = -1;
    std::thread worker([&engine, &ranOnFrame] {
        engine.GetMainThreadQueue().Post([&ranOnFrame] { ranOnFrame = static_cast<int>(engine::Time::FrameCount()); });
    });
    worker.join();
    // The worker has been joined, so the work is already posted; -1 shows that posting did not run
    // it.
    EXPECT_EQ(ranOnFrame, -1);
    engine.Step();
    // The frame count already reads 1 when the queued work runs, so the work sees the number of
    // the frame it opens.
    EXPECT_EQ(ranOnFrame, 1);
}

TEST(EngineTests, QuitRequestedByTheGameEndsTheFrame) {
    engine::Engine engine;
    engine::GameObject::Create("A");
    engine.Step();
    engine::Application::Quit();
    // The request is only noted here; the quit itself happens within the next step and takes the
    // game objects with it.
    EXPECT_FALSE(engine.HasQuit());
    engine.Step();
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_EQ(engine::GameObject::Find("A"), nullptr);
}

TEST(EngineSettingsTests, TheSettingsFileIsReadAndOverridden) {
    testing_support::TempFolder assets;
    assets.Write("settings.json", R"({"engine": {"scenes": ["Boot", "Main"], "persistentDataPath": "data"},
                                      "web": {"baseUrl": "http://127.0.0.1:8080", "timeout": 10}})");
    ::setenv("GAME_SETTING_web__timeout", "20", 1);
    // Both layers must beat the file: the environment variable, whose double underscore stands for
    // the dot in web.timeout, turns 10 into 20, and the arguments replace the base URL and the
    // data folder. The variable is removed right after the load so that it cannot reach later
    // tests.
    const engine::EngineSettings settings = engine::EngineSettings::Load(
        assets.Path(), {"--set", "web.baseUrl=http://127.0.0.1:9000", "--data", "elsewhere"});
    ::unsetenv("GAME_SETTING_web__timeout");
    EXPECT_EQ(settings.buildScenes, (std::vector<std::string>{"Boot", "Main"}));
    EXPECT_EQ(settings.GetString("web.baseUrl"), "http://127.0.0.1:9000");
    ASSERT_NE(settings.Find("web.timeout"), nullptr);
    EXPECT_EQ(*settings.Find("web.timeout"), 20);
    EXPECT_EQ(settings.persistentDataPath.filename(), "elsewhere");
    EXPECT_EQ(settings.Find("web.missing"), nullptr);

    engine::LogCapture log;
    testing_support::TempFolder broken;
    broken.Write("settings.json", "{ not json");
    // A file that cannot be parsed does not throw: the load logs one error and returns settings
    // without scenes.
    const engine::EngineSettings defaults = engine::EngineSettings::Load(broken.Path());
    EXPECT_TRUE(defaults.buildScenes.empty());
    EXPECT_EQ(log.CountOfType(engine::LogType::Error), 1u);
}

}  // namespace
