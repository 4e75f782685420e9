/*
 * Runs the application's open and close tracker inside a simulated engine and checks which events
 * its subscribers hear, in what order, and which times are stored. A test boots an engine over a
 * temporary folder, subscribes, and then drives frames, pauses, focus changes and quits by hand.
 * The recording subscribers append to one trace, which Take() returns and empties, so a comparison
 * covers what happened since the previous Take(). Boot() has to come before Subscribe(), since the
 * tracker lives in the running engine.
 */
#include "framework/lifecycle/AppOpenCloseEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Time.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using BraskEngine::AppOpenCloseEvents;
using engine::DateTime;
using engine::TimeSpan;
using testing_support::BootedEngine;
using Trace = std::vector<std::string>;

namespace {

const DateTime START(2026, 12, 25, 12, 0, 0, engine::DateTimeKind::Utc);

class AppOpenCloseEventsTests : public ::testing::Test {
protected:
    // Can be called again within a test to simulate a restart: the folder stays, so values stored
    // by the previous run are there for the next. The old engine is destroyed here and may still
    // raise a close into _events, which is why tests that reboot call Take() before they compare.
    void Boot(DateTime deviceUtcStart = START) {
        engine::EngineSettings settings;
        settings.persistentDataPath = _folder.Path();
        settings.deviceUtcStart = deviceUtcStart;
        settings.runStartupHooks = false;  // their subscribers would make the tracker before the test does
        _engine.reset();
        _engine.emplace(std::move(settings));
    }

    // Subscribing to the open event creates the tracker, so a test that checks the state without
    // one must look before this call.
    void Subscribe() {
        AppOpenCloseEvents::_pOnAppOpen().Subscribe({this, &AppOpenCloseEventsTests::OnOpen});
        AppOpenCloseEvents::_pOnAppClose().Subscribe(CloseRecorder());
    }
    engine::Event<>::Callback CloseRecorder() { return {this, &AppOpenCloseEventsTests::OnClose}; }

    // An unknown name matches no branch and does nothing, so a misspelled case shows up only as a
    // missing event.
    void Notify(const std::string& notification) {
        engine::Engine& running = **_engine;
        if (notification == "pause+") running.SimulatePause(true);
        if (notification == "pause-") running.SimulatePause(false);
        if (notification == "focus+") running.SimulateFocus(true);
        if (notification == "focus-") running.SimulateFocus(false);
        if (notification == "quit") running.Quit();
    }

    Trace Take() { return std::exchange(_events, {}); }

    void OnOpen() { _events.push_back("open"); }
    void OnClose() {
        // The close time is stored before the subscribers hear of the close.
        _events.push_back("close@" + engine::DeviceStore::GetString("AOCE_ACT"));
    }

    // Members are destroyed in reverse order, so the folder outlives the engine that keeps its
    // data there.
    testing_support::TempFolder _folder;
    engine::LogCapture _log;
    Trace _events;  // before the engine, whose destruction may still close the application
    std::optional<BootedEngine> _engine;
};

// START as the tracker stores it, month first. The tests that compare with it step with frames of
// zero length, which leave the device clock at START.
const std::string CLOSE_AT_START = "close@12/25/2026 12:00:00";

}  // namespace

TEST_F(AppOpenCloseEventsTests, TheFirstSubscriberMakesTheTrackerWhoseFirstFrameOpens) {
    Boot();
    EXPECT_EQ(AppOpenCloseEvents::_pInstance(), nullptr);
    Subscribe();
    AppOpenCloseEvents* tracker = AppOpenCloseEvents::_pInstance();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->GetName(), "AppOpenCloseEvents");
    EXPECT_EQ(tracker->GetGameObject().GetScene(), &engine::World::Current().GetPersistentScene());
    EXPECT_TRUE(Take().empty());
    (*_engine)->StepFrames(3);
    EXPECT_EQ(Take(), (Trace{"open"}));
    EXPECT_TRUE(AppOpenCloseEvents::_pHasHandledAppOpen());
    EXPECT_FALSE(AppOpenCloseEvents::_pHasAppClosedTime());  // first run on this device
    EXPECT_EQ(AppOpenCloseEvents::_pInstance(), tracker);    // later subscribers reuse it
}

// Pause and focus loss can arrive in either order and must be folded into one event: with focus-
// then pause+, the first closes and the second finds the application closed already. The return
// works the same way, and a return with no close before it raises nothing.
TEST_F(AppOpenCloseEventsTests, NotificationsInAnyOrderGiveStrictlyAlternatingEvents) {
    struct Case {
        std::vector<std::string> notifications;
        Trace events;
    };
    const Case cases[] = {
        {{"focus-", "pause+"}, {CLOSE_AT_START}},
        {{"pause+", "focus-"}, {CLOSE_AT_START}},
        {{"pause+", "focus-", "pause-", "focus+"}, {CLOSE_AT_START, "open"}},
        {{"focus-", "pause+", "focus+", "pause-"}, {CLOSE_AT_START, "open"}},
        {{"pause-", "focus+"}, {}},
        {{"quit"}, {CLOSE_AT_START}},
        {{"pause+", "quit"}, {CLOSE_AT_START}},
    };
    for (const Case& c : cases) {
        Boot();
        Subscribe();
        (*_engine)->Step(0.0);
        // Drops the open of the first frame, and any close raised while the engine of the previous
        // case was destroyed.
        Take();
        for (const std::string& notification : c.notifications) Notify(notification);
        EXPECT_EQ(Take(), c.events) << c.notifications.front() << " (" << c.notifications.size() << ")";
        // No advert and no purchase dialog on this platform: every close is a close.
        EXPECT_FALSE(BraskEngine::AppOpenCloseEvents::_pClosedForPopup());
        EXPECT_FALSE(BraskEngine::AppOpenCloseEvents::_pIsShowingFullScreenAd());
        EXPECT_FALSE(BraskEngine::AppOpenCloseEvents::_pIsMakingPurchase());
    }
}

TEST_F(AppOpenCloseEventsTests, ACloseBeforeTheFirstOpenIsRaisedToo) {
    Boot();
    Subscribe();
    Notify("pause+");
    (*_engine)->Step(0.0);  // the first frame's open still counts
    EXPECT_EQ(Take(), (Trace{CLOSE_AT_START, "open"}));
}

TEST_F(AppOpenCloseEventsTests, QuitClosesOnceAndTheStoredTimeReachesTheDisk) {
    Boot();
    Subscribe();
    (*_engine)->Step(0.0);
    Notify("quit");
    _engine.reset();  // the tracker's destruction finds the close handled
    EXPECT_EQ(Take(), (Trace{"open", CLOSE_AT_START}));
    // A second store over the same folder, made once the engine is gone, shows what was written to
    // disk and not what the engine held in memory.
    const engine::KeyValueStore onDisk(_folder.Path());
    EXPECT_EQ(onDisk.GetString("AOCE_ACT", ""), "12/25/2026 12:00:00");
}

// No pause or quit arrives here: losing the tracker itself counts as a close, with its time stored
// as usual. The step after Destroy lets the removal finish before the checks.
TEST_F(AppOpenCloseEventsTests, DestroyingTheTrackerClosesTheApplication) {
    Boot();
    Subscribe();
    (*_engine)->Step(0.0);
    engine::Destroy(&AppOpenCloseEvents::_pInstance()->GetGameObject());
    (*_engine)->Step(0.0);
    EXPECT_EQ(Take(), (Trace{"open", CLOSE_AT_START}));
    EXPECT_EQ(AppOpenCloseEvents::_pInstance(), nullptr);
}

// The span is the change of the device clock between close and reopening, with its sign kept: a
// clock moved from 12:00 to 11:00 while closed gives minus one hour, not zero.
TEST_F(AppOpenCloseEventsTests, TheNextOpenTellsHowLongTheApplicationWasClosedEvenWhenTheClockWentBack) {
    struct Case {
        TimeSpan deviceClockChange;
    };
    for (const Case c : {Case{TimeSpan::FromSeconds(90)}, Case{TimeSpan::FromHours(-1)}}) {
        Boot();
        Subscribe();
        (*_engine)->Step(0.0);
        Notify("pause+");
        (*_engine)->GetClock().AdvanceUtc(c.deviceClockChange);
        std::optional<TimeSpan> closedFor;
        AppOpenCloseEvents::_pOnAppOpen().Subscribe(
            [&closedFor] { closedFor = AppOpenCloseEvents::_pAppClosedTimeSpan(); });
        Notify("pause-");
        ASSERT_TRUE(closedFor.has_value());
        EXPECT_EQ(*closedFor, c.deviceClockChange);
        EXPECT_TRUE(AppOpenCloseEvents::_pHasAppClosedTime());
        (*_engine)->GetClock().AdvanceUtc(TimeSpan::FromSeconds(5));
        // Open time counts from the latest open: in the second case the application reopens at
        // 11:00:00 and the clock then reads 11:00:05, hence five seconds.
        EXPECT_EQ(AppOpenCloseEvents::_pAppOpenTimeSpan(), TimeSpan::FromSeconds(5));
    }
}

// The first run closes at 12:00 and the second opens at 12:10. The handled flag starts afresh with
// the new engine, while the stored close time survives and gives the ten minutes.
TEST_F(AppOpenCloseEventsTests, TheCloseTimeOfAnEarlierRunIsKnownAfterARestart) {
    Boot();
    Subscribe();
    (*_engine)->Step(0.0);
    Notify("quit");
    Boot(START + TimeSpan::FromMinutes(10));  // a second engine over the same persistent folder
    Take();
    EXPECT_FALSE(AppOpenCloseEvents::_pHasHandledAppOpen());
    Subscribe();
    std::optional<TimeSpan> closedFor;
    AppOpenCloseEvents::_pOnAppOpen().Subscribe(
        [&closedFor] { closedFor = AppOpenCloseEvents::_pAppClosedTimeSpan(); });
    (*_engine)->Step(0.0);
    EXPECT_EQ(Take(), (Trace{"open"}));
    EXPECT_TRUE(AppOpenCloseEvents::_pHasAppClosedTime());
    EXPECT_EQ(closedFor, TimeSpan::FromMinutes(10));
}

// One callback removes itself while the event is being raised. The removal must not make the
// running raise skip the next subscriber, and it must hold afterwards: the first open gives
// "leaving" and "second", the open after the pause gives "second" alone.
TEST_F(AppOpenCloseEventsTests, ASubscriberThatLeavesDuringTheEventIsNotCalledAgainAndTheOthersStillAre) {
    Boot();
    Trace calls;
    const engine::Event<>::Callback second = [&calls] { calls.push_back("second"); };
    engine::Event<>::Callback leaving;
    leaving = [&calls, &leaving] {
        calls.push_back("leaving");
        AppOpenCloseEvents::_pOnAppOpen().Unsubscribe(leaving);
    };
    AppOpenCloseEvents::_pOnAppOpen().Subscribe(leaving);
    AppOpenCloseEvents::_pOnAppOpen().Subscribe(second);
    AppOpenCloseEvents::_pOnAppOpen().Unsubscribe([] {});  // never subscribed: nothing changes
    (*_engine)->Step(0.0);
    Notify("pause+");
    Notify("pause-");
    EXPECT_EQ(calls, (Trace{"leaving", "second", "second"}));
}

// Naming the event to unsubscribe must not create the tracker as subscribing does, or mere
// clean-up would bring one to life.
TEST_F(AppOpenCloseEventsTests, UnsubscribingMakesNoTracker) {
    Boot();
    AppOpenCloseEvents::_pOnAppClose().Unsubscribe(CloseRecorder());
    EXPECT_EQ(AppOpenCloseEvents::_pInstance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("AppOpenCloseEvents"), nullptr);
}

TEST_F(AppOpenCloseEventsTests, ASecondTrackerLogsAnErrorAndRemovesOnlyItself) {
    Boot();
    Subscribe();
    engine::GameObject& other = engine::GameObject::Create("Other");
    other.AddComponent<AppOpenCloseEvents>();
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[AppOpenCloseEvents] Singleton instance already exists"), 1u);
    (*_engine)->Step(0.0);
    EXPECT_EQ(other.GetComponent<AppOpenCloseEvents>(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Other"), &other);
    Notify("pause+");
    EXPECT_EQ(Take(), (Trace{"open", CLOSE_AT_START}));  // heard once, from the instance
}

namespace {

// Listens to the open event and never unsubscribes, by member function or by a lambda on its own life.
class ForgetfulListener : public engine::Component {
    ENGINE_TYPE_INLINE(ForgetfulListener, engine::Component, "ForgetfulListener")
public:
    Trace* heard = nullptr;
    void OnAppOpen() { heard->push_back(GetName()); }

protected:
    // Both callbacks name this component as their owner, the lambda too, which ties them to its
    // life. The lambda captures this, so a call after the component's destruction would touch a
    // dead object.
    void OnCreate() override {
        AppOpenCloseEvents::_pOnAppOpen().Subscribe({this, &ForgetfulListener::OnAppOpen});
        AppOpenCloseEvents::_pOnAppOpen().Subscribe({this, [this] { heard->push_back(GetName() + " (lambda)"); }});
    }
};

}  // namespace

TEST_F(AppOpenCloseEventsTests, ASubscriberDestroyedWithoutUnsubscribingIsNotCalledAtTheNextOpen) {
    Boot();
    Trace heard;
    auto addListener = [&heard](const char* name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        // The object is inactive while the component is added, so heard is set before activation.
        object.SetActive(false);
        object.AddComponent<ForgetfulListener>()->heard = &heard;
        object.SetActive(true);
        return &object;
    };
    engine::GameObject* gone = addListener("Gone");
    addListener("Stays");
    (*_engine)->Step(0.0);
    EXPECT_EQ(heard, (Trace{"Gone", "Gone (lambda)", "Stays", "Stays (lambda)"}));

    heard.clear();
    engine::Destroy(gone);
    (*_engine)->Step(0.0);  // destroyed and released
    Notify("pause+");
    Notify("pause-");
    EXPECT_EQ(heard, (Trace{"Stays", "Stays (lambda)"}));
}
