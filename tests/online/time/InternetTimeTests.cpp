/*
 * Checks the clock without any synchronisation: which instance answers, what is read when there is
 * no server time, and what happens when there is no clock at all. GameClock reads through
 * InternetTime, so both give the device time in these cases. A warning is logged per reading
 * without a live clock, and the tests count those warnings to tell a real instance from the bare
 * fallback, since the time read is the same either way.
 */
#include "online/time/InternetTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/Time.h"
#include "framework/services/GameClock.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

using BraskEngine::GameClock;
using BraskEngine::InitialisationState;
using BraskEngine::InternetTime;
using engine::DateTime;

namespace {

constexpr const char* NO_INSTANCE = "[InternetTime] No InternetTime instance";

class InternetTimeTests : public ::testing::Test {
protected:
    // Static, since it runs while _engine is being constructed and needs no member.
    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.deviceUtcStart = DateTime(2026, 12, 25, 12, 0, 0, engine::DateTimeKind::Utc);
        return settings;
    }

    InternetTime& AddClock() { return *engine::GameObject::Create("InternetTime").AddComponent<InternetTime>(); }

    engine::LogCapture _log;
    testing_support::BootedEngine _engine{Settings()};
};

}  // namespace

TEST_F(InternetTimeTests, WithoutAClockTheGameClockIsTheDeviceTimeWithAWarningPerReading) {
    EXPECT_EQ(GameClock::Now(), engine::Time::UtcNow());
    // No frame has run yet, so the device time still stands at its configured start.
    EXPECT_EQ(InternetTime::_pFallbackNow(), DateTime(2026, 12, 25, 12, 0, 0));
    // One warning from the reading through GameClock and one from the direct reading.
    EXPECT_EQ(_log.Count(engine::LogType::Warning, NO_INSTANCE), 2u);
}

TEST_F(InternetTimeTests, BeforeAnySynchronisationTheClockFollowsTheDeviceTime) {
    AddClock();
    _engine->StepSeconds(1.0);
    // One second forward and an hour back leaves the device at about 11:00:01. A clock that kept
    // an earlier device time and counted on from it would now be an hour off.
    _engine->GetClock().AdvanceUtc(engine::TimeSpan::FromHours(-1));  // the device clock set back
    EXPECT_EQ(GameClock::Now(), engine::Time::UtcNow());
    EXPECT_EQ(InternetTime::_pFallbackNow(), engine::Time::UtcNow());
    EXPECT_EQ(_log.Count(NO_INSTANCE), 0u);
}

TEST_F(InternetTimeTests, WithoutSynchronisedTimeOnlyTheFallbackOrDeviceTimeAnswers) {
    InternetTime& clock = AddClock();
    EXPECT_EQ(clock.GetNow(true), engine::Time::UtcNow());
    // Without the fallback a missing time is answered with the smallest date and an error, so
    // callers have to expect that value.
    EXPECT_EQ(clock.GetNow(false), DateTime::MinValue());
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[InternetTime] GetNow: No valid time data"), 1u);
    // With device time allowed, the same call has a valid answer even though the fallback is
    // refused.
    clock._useDeviceTime = true;
    EXPECT_EQ(clock.GetNow(false), engine::Time::UtcNow());
}

TEST_F(InternetTimeTests, TheLastClockCreatedIsTheLiveOne) {
    InternetTime& first = AddClock();
    InternetTime& second = AddClock();
    // The time read cannot show which clock answered; the absence of a warning, checked below,
    // shows that there was one.
    EXPECT_EQ(InternetTime::_pFallbackNow(), engine::Time::UtcNow());
    // Without the first clock the game clock still has a live one: the second.
    engine::Destroy(&first.GetGameObject());
    _engine->Step();
    EXPECT_EQ(InternetTime::_pFallbackNow(), engine::Time::UtcNow());
    EXPECT_EQ(_log.Count(NO_INSTANCE), 0u);
    // Without the second the game clock has none, though nothing else was removed since.
    engine::Destroy(&second.GetGameObject());
    _engine->Step();
    EXPECT_EQ(InternetTime::_pFallbackNow(), engine::Time::UtcNow());
    // The count was 0 before the second clock went, so this one warning belongs to the reading
    // just above.
    EXPECT_EQ(_log.Count(engine::LogType::Warning, NO_INSTANCE), 1u);
}

TEST_F(InternetTimeTests, AsAStartUpTargetItFinishesAtOnce) {
    InternetTime& clock = AddClock();
    EXPECT_EQ(clock._pInitialisationState(), InitialisationState::WAITING_TO_START);
    // With the init type left as it was created, the job has nothing to wait for and ends inside
    // the start call; a further update just reports the same state.
    clock.OnStartInitialising();
    EXPECT_EQ(clock._pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_EQ(clock.OnUpdateInitialising(), InitialisationState::FINISHED);
}
