/*
 * Synchronises the game clock with a local server that stands in for the time site, and checks
 * what happens when the answer is good, unusable, failed or late. A clock sends its request
 * according to its init type: by itself, on a call to Init, or as part of the start-up job. The
 * answer's Date header gives the time from which the clock then runs on with the device. Being
 * initialised means only that the first attempt is over; whether there is a server time is told by
 * _pHasInternetTime.
 */
#include "online/time/InternetTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/Time.h"
#include "engine/time/DateTime.h"
#include "framework/services/GameClock.h"
#include "tests/localserver/LocalServices.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using BraskEngine::EInitializeType;
using BraskEngine::InitialisationState;
using BraskEngine::InternetTime;
using engine::DateTime;
using local_server::LocalServices;

namespace {

// The clock synchronised with the local time site, whose Date header the tests set.
class InternetTimeSyncTests : public ::testing::Test {
protected:
    // Reads the server's address while _engine is being constructed, so the server has to be
    // declared before it.
    engine::EngineSettings Settings() const {
        engine::EngineSettings settings;
        settings.deviceUtcStart = DateTime(2026, 12, 25, 12, 0, 0, engine::DateTimeKind::Utc);
        settings.values["online"] = {{"timeSiteUrl", server.BaseUrl() + "/"}};
        return settings;
    }

    // The object is inactive while the component is added, so that the init type is set before the
    // clock wakes up and acts on it.
    InternetTime& AddClock(EInitializeType initType) {
        engine::GameObject& object = engine::GameObject::Create("InternetTime");
        object.SetActive(false);
        auto& clock = *object.AddComponent<InternetTime>();
        clock._initType = initType;
        object.SetActive(true);
        return clock;
    }

    bool StepUntil(const std::function<bool()>& condition) { return online_testing::StepUntil(*_engine, condition); }

    LocalServices server;
    engine::LogCapture _log;
    testing_support::BootedEngine _engine{Settings()};
};

TEST_F(InternetTimeSyncTests, TheDateHeaderShiftsTheGameClockWhichThenMovesOnWithTheDevice) {
    // The device starts in 2026, so a reading in 1994 can only come from this header.
    server.SetDate("Sun, 06 Nov 1994 08:49:37 GMT");
    InternetTime& clock = AddClock(EInitializeType::START);
    EXPECT_EQ(BraskEngine::GameClock::Now(), engine::Time::UtcNow()) << "the device time until the answer";
    ASSERT_TRUE(StepUntil([&clock] { return clock._pIsInitialised(); }));
    EXPECT_TRUE(InternetTime::_pHasInternetTime());
    const DateTime server1994(1994, 11, 6, 8, 49, 37, engine::DateTimeKind::Utc);
    // How far the clock has moved on since the server's time. It is not zero, as frames pass
    // between the answer and this reading, but it must not be negative.
    const engine::TimeSpan ahead = BraskEngine::GameClock::Now() - server1994;
    EXPECT_GE(ahead.TotalSeconds(), 0);
    EXPECT_LT(ahead.TotalSeconds(), 5);
    // The request's send and answer times bracket the device time taken for the server's.
    EXPECT_LE(clock._pCachedDeviceTime(), engine::Time::UtcNow());

    _engine->StepSeconds(3600);
    // An hour on top of the few seconds the clock was already ahead, hence the same tolerance of
    // 5.
    EXPECT_NEAR((InternetTime::_pFallbackNow() - server1994).TotalSeconds(), 3600, 5);
}

TEST_F(InternetTimeSyncTests, AMissingOrMalformedDateHeaderKeepsTheDeviceTime) {
    // The first round sends no Date header at all, the second one without the weekday and the
    // zone.
    for (const std::optional<std::string>& date :
         {std::optional<std::string>(), std::optional<std::string>("06 Nov 1994 08:49:37")}) {
        server.SetDate(date);
        // The clock of the first round still exists in the second; the static readings then go to
        // the newer one.
        InternetTime& clock = AddClock(EInitializeType::START);
        // Initialised becomes true here as well, although no time was obtained.
        ASSERT_TRUE(StepUntil([&clock] { return clock._pIsInitialised(); }));
        EXPECT_FALSE(InternetTime::_pHasInternetTime());
        EXPECT_EQ(InternetTime::_pFallbackNow(), engine::Time::UtcNow());
    }
    // One error for each of the two rounds.
    EXPECT_EQ(_log.CountContaining("[InternetTime] GetInternetTime: Error: "), 2u);
}

TEST_F(InternetTimeSyncTests, AFailedRequestWarnsAndTheTimerIsArmedAgain) {
    server.FailPath("/", 500);
    InternetTime& clock = AddClock(EInitializeType::MANUAL);
    // Set before Init, as the timer armed after the request takes its length from it.
    clock._serverTimeSyncPeriodSecs = 300;
    bool done = false;
    // The callback comes after a failed request too, so whoever waits for it does not hang.
    clock.Init({&clock, [&done] { done = true; }});
    ASSERT_TRUE(StepUntil([&done] { return done; }));
    EXPECT_EQ(_log.CountContaining("[InternetTime] GetInternetTime: Error: HTTP/1.1 500"), 1u);
    // Frames run between the arming of the timer and this look at it, which the half second allows
    // for.
    EXPECT_NEAR(clock._pServerTimeSyncTimer(), 300, 0.5);
    // The next one starts 300 seconds of unscaled time later.
    server.ClearPathSwitches();
    server.SetDate("Mon, 07 Nov 1994 08:00:00 GMT");
    // 299 seconds stay just short of the period of 300, so no request may be running yet; 2 more
    // make 301 and start it.
    _engine->StepSeconds(299);
    EXPECT_EQ(clock._pRunningSyncCount(), 0u);
    EXPECT_FALSE(InternetTime::_pHasInternetTime());
    _engine->StepSeconds(2);
    ASSERT_TRUE(StepUntil([] { return InternetTime::_pHasInternetTime(); }));
}

TEST_F(InternetTimeSyncTests, TheStartUpJobWaitsForTheFirstSynchronisationUpToItsTimeOut) {
    // The answer takes 3 seconds against a wait of 0.5, so the job has to give up first.
    server.DelayPath("/", std::chrono::milliseconds(3000));
    InternetTime& clock = AddClock(EInitializeType::INIT_FACADE);
    clock._initWaitTimeout = 0.5f;
    clock.OnStartInitialising();
    EXPECT_EQ(clock.OnUpdateInitialising(), InitialisationState::INITIALISING);
    ASSERT_TRUE(StepUntil([&clock] { return clock.OnUpdateInitialising() == InitialisationState::FINISHED; }));
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[InternetTime] Initialization timed out after 0.5 seconds"), 1u);
    // Only the job has finished; the request goes on without it.
    EXPECT_FALSE(clock._pIsInitialised());
    // The late answer still sets the clock.
    ASSERT_TRUE(StepUntil([&clock] { return clock._pIsInitialised(); }));
    EXPECT_TRUE(InternetTime::_pHasInternetTime());
}

}  // namespace
