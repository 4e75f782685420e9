/*
 * Carries a timer and a timed event from one run of the game into the next through the device
 * store. The first run lets time pass, pauses the timer and simulates the application closing,
 * which writes both keys; the second run builds the same timer and event again and expects the
 * stored state back. The ids must match between the runs, since they are what links the new
 * objects to the stored data.
 */
#include "savedata/facade/SaveDataFacade.h"

#include "framework/core/SafeTimer.h"
#include "framework/timers/TimedEventController.h"

#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using BraskEngine::ITimedEvent;
using BraskEngine::SafeTimer;
using BraskEngine::TimedEventController;

namespace {

// A timed event with a fixed id that hands each request on to the controller's static methods.
class Reward final : public ITimedEvent {
public:
    std::string _pTimedEventId() const override { return "reward"; }
    void StartTimedEvent(ITimedEvent& timedEvent, double duration) override {
        TimedEventController::StartEvent(timedEvent, duration);
    }
    void RegisterTimedEvent(ITimedEvent& timedEvent, engine::Delegate<void()> onComplete) override {
        TimedEventController::RegisterTimedEvent(timedEvent, std::move(onComplete));
    }
    void UnRegisterTimedEvent(ITimedEvent& timedEvent) override {
        TimedEventController::UnRegisterTimedEvent(timedEvent);
    }
};

// The framework's timers on the save data of the device: runs of the game that share one device store.
class FrameworkTimerSaveTests : public ::testing::Test {
protected:
    engine::Engine& Start() {
        // The old engine is destroyed before the new one is built, so two runs are never alive on
        // the same folder.
        booted.reset();
        engine::EngineSettings settings;
        settings.persistentDataPath = folder.Path();
        booted.emplace(std::move(settings));
        return **booted;
    }

    testing_support::TempFolder folder;
    // Lives outside the engine, so the count at the end of the test covers both runs.
    engine::LogCapture log;
    std::optional<testing_support::BootedEngine> booted;
};

TEST_F(FrameworkTimerSaveTests, TimersAreSavedWhenTheApplicationClosesAndContinueInTheNextRun) {
    Reward reward;
    {
        engine::Engine& game = Start();
        SafeTimer played("Played.Total", false, false);
        game.StepFrames(5, 0.5);  // the first frame after the opening counts nothing
        TimedEventController::StartEvent(reward, 3600);
        played.Pause();
        game.SimulatePause(true);  // the application closes: every group is saved
        EXPECT_TRUE(engine::DeviceStore::HasKey("SAFETIMER_Played_Total"));
        EXPECT_TRUE(engine::DeviceStore::HasKey("TEC_D"));
        // Five frames of 0.5 seconds, less the first one, give 4 x 0.5 = 2.0 seconds.
        EXPECT_EQ(played._pTimeSecs(), 2.0f);
        game.Quit();
    }
    engine::Engine& game = Start();
    SafeTimer played("Played.Total", false, false);
    TimedEventController::EnsureInstance();
    game.Step();
    EXPECT_EQ(played._pTimeSecs(), 2.0f);
    EXPECT_TRUE(played._pIsPaused()) << "the stored flag";
    EXPECT_TRUE(TimedEventController::IsEventActive(reward));
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning) + log.CountOfType(engine::LogType::Error), 0u);
}

}  // namespace
