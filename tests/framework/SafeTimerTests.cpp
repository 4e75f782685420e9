/*
 * Steps an engine by hand in frames of half a second and checks what timers count, save and
 * restore. The count since the last save stays with the timer; a save folds it into the SAFETIMER
 * group, from which a later timer with the same key continues. The first frame after start-up or
 * after an opening is not counted, so a timer run for n frames from start-up shows (n - 1) * 0.5
 * seconds.
 */
#include "framework/core/SafeTimer.h"

#include "framework/lifecycle/AppOpenCloseEvents.h"
#include "tests/framework/MemorySaveData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>

using BraskEngine::SafeTimer;

namespace {

// Timers over save groups in memory, on an engine booted with its start-up hooks (the updater, the
// subscriptions); frames are half a second of unscaled time.
class SafeTimerTests : public ::testing::Test {
protected:
    // Halves add up exactly in a float, so the tests can compare seconds with EXPECT_EQ and need
    // no tolerance.
    void Step(int frames = 1) { (*booted)->StepFrames(frames, 0.5); }
    // std::get throws when the entry is not a float, so a value stored with another type fails the
    // test too.
    float Stored(const std::string& key) { return std::get<float>(saveData.Stored()["SAFETIMER"][key]); }

    framework_testing::MemorySaveData saveData;  // before the engine, whose start-up hook subscribes to it
    engine::LogCapture log;
    std::optional<testing_support::BootedEngine> booted{std::in_place};
};

TEST_F(SafeTimerTests, TheHookMakesOneUpdater) {
    ASSERT_NE(SafeTimer::Updater::_pInstance(), nullptr);
    EXPECT_EQ(SafeTimer::Updater::_pInstance()->GetName(), "SafeTimersUpdater");
    EXPECT_NE(BraskEngine::AppOpenCloseEvents::_pInstance(), nullptr) << "its subscription makes the tracker";
    engine::GameObject& second = engine::GameObject::Create("Second");
    second.AddComponent<SafeTimer::Updater>();
    EXPECT_EQ(log.Count(engine::LogType::Error, "[SafeTimer] Updater: Singleton instance already exists"), 1u);
    Step();
    EXPECT_EQ(second.GetComponent<SafeTimer::Updater>(), nullptr);
}

TEST_F(SafeTimerTests, RunningTimersCountFramesButNotTheFirstAfterAnOpening) {
    SafeTimer running("run", false, false);
    SafeTimer paused("still", true, false);
    EXPECT_EQ(running._pLogTag(), "[SafeTimer:run] ");
    Step();
    EXPECT_EQ(running._pTimeSecs(), 0.0f) << "the first frame after start-up";
    Step(3);
    EXPECT_EQ(running._pTimeSecs(), 1.5f);
    EXPECT_EQ(paused._pTimeSecs(), 0.0f);
    EXPECT_TRUE(paused._pIsPaused());
    EXPECT_FALSE(paused._pIsRunning());

    (*booted)->SimulatePause(true);
    (*booted)->SimulatePause(false);
    Step();
    EXPECT_EQ(running._pTimeSecs(), 1.5f) << "the first frame after an opening may span the time away";
    Step();
    EXPECT_EQ(running._pTimeSecs(), 2.0f);
    // Pausing a timer differs from pausing the app: the first frame after Resume() counts, so 2.0
    // becomes 2.5.
    running.Pause();
    Step(2);
    EXPECT_EQ(running._pTimeSecs(), 2.0f);
    running.Resume();
    Step();
    EXPECT_EQ(running._pTimeSpan().TotalSeconds(), 2.5);
}

TEST_F(SafeTimerTests, SavesFoldTheCountIntoTheStoredSecondsThatLaterRunsContinueFrom) {
    {
        SafeTimer timer("Level 1", false, false);
        Step(5);
        EXPECT_EQ(timer._pTimeSecs(), 2.0f);
        saveData.Save();
        EXPECT_EQ(Stored("Level_1"), 2.0f);
        EXPECT_EQ(timer._pTimeSecs(), 2.0f);
        Step(2);
        EXPECT_EQ(timer._pTimeSecs(), 3.0f) << "1 second since the save, not yet stored";
        EXPECT_EQ(Stored("Level_1"), 2.0f);
    }
    SafeTimer again("Level 1", false, false);
    EXPECT_EQ(again._pTimeSecs(), 2.0f) << "a run that ended without a save loses what it counted since the last";
    EXPECT_FALSE(again._pIsPaused());

    again.Reset(true);
    EXPECT_EQ(again._pTimeSecs(), 0.0f);
    EXPECT_TRUE(again._pIsPaused());
    // Reset(true) stores the paused flag with no Save() in between, under the timer's key plus
    // _PAUSED.
    EXPECT_TRUE(std::get<bool>(saveData.Stored()["SAFETIMER"]["Level_1_PAUSED"]));
}

TEST_F(SafeTimerTests, TheStoredPausedFlagWinsOverTheDefault) {
    {
        SafeTimer first("t", false, false);
        // No Save() follows, yet the next timer finds the flag: pausing is stored without one,
        // whereas counted seconds wait for a save.
        first.Pause();
    }
    SafeTimer later("t", false, false);
    EXPECT_TRUE(later._pIsPaused());
    SafeTimer fresh("new", true, false);
    EXPECT_TRUE(fresh._pIsPaused()) << "a timer never stored takes its default";
}

// Both ids become the key zone_1, so the second timer starts from the 1.0 second saved by the
// first (two counted frames out of three).
TEST_F(SafeTimerTests, IdsThatDifferOnlyInUnsafeCharactersShareTheirValues) {
    SafeTimer dotted("zone.1", false, false);
    Step(3);
    saveData.Save();
    SafeTimer hyphenated("zone-1", false, false);
    EXPECT_EQ(hyphenated._pTimeSecs(), 1.0f);
    EXPECT_EQ(Stored("zone_1"), 1.0f);
}

TEST_F(SafeTimerTests, DestroyingOneTimerLeavesTheOthersCounting) {
    SafeTimer a("a", false, false);
    auto b = std::make_unique<SafeTimer>("b", false, false);
    SafeTimer c("c", false, false);
    Step();
    // The timer goes from between two live ones and before any save, so the save below must leave
    // no entry for it.
    b.reset();
    Step(2);
    EXPECT_EQ(a._pTimeSecs(), 1.0f);
    EXPECT_EQ(c._pTimeSecs(), 1.0f);
    saveData.Save();
    EXPECT_FALSE(saveData.Stored()["SAFETIMER"].contains("b"));
}

TEST(SafeTimerWithoutSaveDataTests, TimersCountInMemoryAlone) {
    // No MemorySaveData exists here, so the count and the paused flag must work without a save
    // group behind them.
    testing_support::BootedEngine booted;
    SafeTimer timer("alone", false, false);
    booted->StepFrames(3, 0.5);
    EXPECT_EQ(timer._pTimeSecs(), 1.0f);
    timer.Reset(true);
    EXPECT_TRUE(timer._pIsPaused());
}

}  // namespace
