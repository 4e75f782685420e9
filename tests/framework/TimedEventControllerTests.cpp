/*
 * Checks timers that are known by a string id: how they start, complete, change, get saved and
 * come back in a later run. The fixture boots an engine at a fixed time; Pass moves the clock,
 * Step lets the controller act on it, and callbacks and events write into one trace that Take
 * empties. An expired timer completes at an update only if a callback is registered for it, and
 * much of the testing turns on that rule. Start boots a new engine over the same save data, which
 * plays the part of a restart.
 */
#include "framework/timers/TimedEventController.h"

#include "framework/services/GameClock.h"
#include "tests/framework/MemorySaveData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/time/TimeSpan.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using BraskEngine::ITimedEvent;
using BraskEngine::TimedEventController;
using BraskEngine::TimedEventSystem;
using engine::DateTime;
using engine::TimeSpan;

namespace {

// A fixed start lets the tests write expiry dates as literal values and texts.
const DateTime START(2026, 5, 4, 10, 0, 0, engine::DateTimeKind::Utc);

TimeSpan Span(int days, int hours, int minutes, int seconds, int milliseconds = 0) {
    return TimeSpan::FromDays(days) + TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes) +
           TimeSpan::FromSeconds(seconds) + TimeSpan::FromMilliseconds(milliseconds);
}

// A timer owner that forwards to the controller.
class Chest final : public ITimedEvent {
public:
    explicit Chest(std::string id) : _id(std::move(id)) {}
    // Timers are found by this id and not by the object, so a timer loaded from the save belongs
    // again to whichever owner returns the same text.
    std::string _pTimedEventId() const override { return _id; }
    void StartTimedEvent(ITimedEvent& timedEvent, double duration) override {
        TimedEventController::StartEvent(timedEvent, duration);
    }
    void RegisterTimedEvent(ITimedEvent& timedEvent, engine::Delegate<void()> onComplete) override {
        TimedEventController::RegisterTimedEvent(timedEvent, std::move(onComplete));
    }
    void UnRegisterTimedEvent(ITimedEvent& timedEvent) override {
        TimedEventController::UnRegisterTimedEvent(timedEvent);
    }

private:
    std::string _id;
};

class TimedEventControllerTests : public ::testing::Test {
protected:
    TimedEventControllerTests() { Start(); }

    // A run of the application on the same saved data.
    void Start(DateTime deviceUtcStart = START) {
        // The old engine goes before its successor is built. The save data, log and trace lie
        // outside it and carry over to the next run.
        booted.reset();
        engine::EngineSettings settings;
        settings.deviceUtcStart = deviceUtcStart;
        booted.emplace(settings);
    }

    // Only the clock moves here; an expired timer is completed by the Step that follows.
    void Pass(double seconds) { (*booted)->GetClock().AdvanceUtc(TimeSpan::FromSeconds(seconds)); }
    void Step() { (*booted)->Step(); }
    // Completes with a trace entry.
    void Register(Chest& owner, const std::string& entry) {
        TimedEventController::RegisterTimedEvent(owner, [this, entry] { trace.push_back(entry); });
    }
    // Events raised before this call leave no trace, so a timer started earlier shows no start
    // entry.
    void Listen() {
        TimedEventController::_pEventSystem().OnAnyEventStart().Subscribe(
            [this](const std::string& id) { trace.push_back("start " + id); });
        TimedEventController::_pEventSystem().OnAnyEventEnd().Subscribe(
            [this](const std::string& id) { trace.push_back("end " + id); });
    }
    // Taking the trace also empties it, so each comparison covers just what happened since the
    // last one.
    std::vector<std::string> Take() { return std::exchange(trace, {}); }
    std::optional<std::string> SavedText() {
        // Saving first brings the running timers into the stored text; some tests call this helper
        // for that effect alone. A missing entry and an entry without text both come back as
        // nullopt.
        saveData.Save();
        const auto& group = saveData.Stored()["TEC"];
        const auto found = group.find("D");
        return found != group.end() ? std::get<std::optional<std::string>>(found->second) : std::nullopt;
    }

    framework_testing::MemorySaveData saveData;
    engine::LogCapture log;
    std::vector<std::string> trace;
    // Declared after the trace and the log, so the engine is destroyed before the objects its
    // callbacks write to.
    std::optional<testing_support::BootedEngine> booted;
    Chest chest{"chest"};
};

TEST(TimedEventFormatTests, SpansAreWrittenInTheirLargestParts) {
    // The two largest parts that are not zero are written: 1d 2h 0m 5s loses its seconds, while 2h
    // 0m 7s skips the minutes. Half a second is cut to 0s, and in a negative span each part
    // carries its own sign.
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {Span(1, 2, 0, 5), "1d 2h"},    {Span(0, 2, 0, 7), "2h 7s"},
        {Span(0, 0, 0, 45), "45s"},     {TimeSpan(), "0s"},
        {Span(0, 0, 3, 0), "3m"},       {Span(2, 0, 0, 0), "2d"},
        {Span(0, 0, 0, 0, 500), "0s"},  {-Span(0, 0, 0, 45), "-45s"},
        {-Span(1, 3, 0, 0), "-1d -3h"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimedEventController::TimeSpanToFormattedStringStrippedMinimised(c.span), c.text) << c.text;
    }
}

TEST_F(TimedEventControllerTests, ATimerCompletesOnceItsExpiryHasComeAndItsCallbackIsRegistered) {
    Chest unregistered("lonely");
    TimedEventController::StartEvent(chest, 60);
    ASSERT_NE(TimedEventController::_pInstance(), nullptr) << "made on demand";
    EXPECT_EQ(TimedEventController::_pInstance()->GetName(), "TimedEventManager");
    Listen();
    TimedEventController::StartEvent(unregistered, 10);
    Register(chest, "chest done");
    EXPECT_TRUE(TimedEventController::IsEventActive(chest));
    EXPECT_EQ(TimedEventController::GetRemainingTimeFormatted(chest), "1m");

    Pass(59);
    Step();
    // The chest was started before Listen, so it has no start entry. The other timer ran out after
    // 10 seconds but has no callback, so there is no end entry either.
    EXPECT_EQ(Take(), (std::vector<std::string>{"start lonely"}));
    // Exactly 60 seconds have now passed, and a timer counts as expired at the very moment of its
    // expiry. The callback runs before the end event.
    Pass(1);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"chest done", "end chest"}));
    EXPECT_FALSE(TimedEventController::IsEventActive(chest));
    EXPECT_EQ(TimedEventController::GetRemainingTimeFormatted(chest), "0s");
    EXPECT_LT(TimedEventController::GetRemaingEventTime(chest).TotalSeconds(), 0) << "negative after the expiry";

    EXPECT_TRUE(TimedEventController::IsEventActive(unregistered)) << "no callback: it waits past its expiry";
    // Registering late does not run the callback at once; the next update finds the timer expired
    // and completes it.
    Register(unregistered, "lonely done");
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"lonely done", "end lonely"}));
    Step();
    EXPECT_TRUE(Take().empty()) << "once";
}

TEST_F(TimedEventControllerTests, ExpiriesHaveWholeSecondPrecision) {
    Pass(0.75);
    // The clock stands at 0.75 s, and 0.75 + 30.5 = 31.25, stored as 31. Dropping the fractions
    // before adding would have given 30.
    TimedEventController::StartEvent(chest, 30.5);
    const DateTime expiry = TimedEventController::EditorGetEventExpiryByIndex(0);
    EXPECT_EQ(expiry, DateTime(2026, 5, 4, 10, 0, 31)) << "fractions are dropped";
    EXPECT_EQ(TimedEventController::EditorGetEventIdByIndex(0), "chest");
    // An index outside the list gives an empty id or the smallest date and does not throw.
    EXPECT_EQ(TimedEventController::EditorGetEventIdByIndex(1), std::nullopt);
    EXPECT_EQ(TimedEventController::EditorGetEventExpiryByIndex(-1), DateTime::MinValue());
    Chest none("none");
    // An unknown timer has the smallest date as its expiry, so its remaining time is hugely
    // negative. The exact comparison relies on the test clock standing still between the two
    // readings.
    EXPECT_EQ(TimedEventController::GetRemaingEventTime(none), DateTime::MinValue() - BraskEngine::GameClock::Now());
}

TEST_F(TimedEventControllerTests, TimeIsAddedAndDeductedByStartingAgain) {
    Listen();
    TimedEventController::StartEvent(chest, 30);
    // The second start is ignored while the timer runs; the 90 seconds checked below are 30 + 60,
    // with nothing of the 500 in them.
    TimedEventController::StartEvent(chest, 500);
    EXPECT_EQ(Take(), (std::vector<std::string>{"start chest"})) << "an active timer does not start again";

    TimedEventController::AddToEventTime(chest, 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"start chest"})) << "a new start event, no end event";
    EXPECT_EQ(TimedEventController::GetRemaingEventTime(chest).TotalSeconds(), 90);

    Register(chest, "done");
    // Taking 200 from 90 would put the expiry in the past. The timer is restarted all the same,
    // and the callback waits for the update and does not run inside this call.
    TimedEventController::DeductFromEventTime(chest, 200);
    Take();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"done", "end chest"})) << "deducted below zero: done at the update";

    Chest idle("idle");
    // Deducting from a timer that is not running does nothing, while adding to it starts it with
    // the amount added.
    TimedEventController::DeductFromEventTime(idle, 5);
    EXPECT_FALSE(TimedEventController::IsEventActive(idle));
    TimedEventController::AddToEventTime(idle, 5);
    EXPECT_NEAR(TimedEventController::GetRemaingEventTime(idle).TotalSeconds(), 5, 1) << "to the whole second";
}

TEST_F(TimedEventControllerTests, AForcedFinishExpiresWithoutAnEndEvent) {
    Listen();
    Chest quiet("quiet");
    TimedEventController::StartEvent(chest, 100);
    TimedEventController::StartEvent(quiet, 100);
    Register(chest, "chest done");
    Register(quiet, "quiet done");
    Take();
    TimedEventController::ForceEventFinished(chest);
    // The second argument decides whether the callback runs: the chest's does, within the call,
    // and this one's does not. Neither timer raises an end event, though the listeners are
    // attached.
    TimedEventController::ForceEventFinished(quiet, false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"chest done"}));
    EXPECT_TRUE(TimedEventController::_pEventSystem().HasEventExpired(quiet));
    const TimedEventController::Stats stats = TimedEventController::EditorGetStats();
    // Finished timers stay registered and are counted as expired, so the total remains 2 with none
    // active.
    EXPECT_EQ(stats._registered, 2);
    EXPECT_EQ(stats._expired, 2);
    EXPECT_EQ(stats._active, 0);
    EXPECT_TRUE(TimedEventController::GetAllActiveEvents().empty());
    TimedEventController::ForceEventFinished(chest);
    EXPECT_TRUE(Take().empty()) << "an inactive timer is not finished again";
}

TEST_F(TimedEventControllerTests, TimersAreSavedWithTheSaveDataAndContinueInTheNextRun) {
    Chest later("later");
    TimedEventController::StartEvent(chest, 10);
    Register(chest, "done");
    Pass(10);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"done"}));
    TimedEventController::StartEvent(later, 3600);
    // The chest expired at 10:00:10, when the second timer began; 3600 seconds more give 11:00:10.
    // Dates are written month first, and the finished chest is saved along with the running timer.
    EXPECT_EQ(SavedText(),
              "{\"_eventItems\":[{\"_id\":\"chest\",\"_expiryDateTimeStr\":\"05/04/2026 10:00:10\","
              "\"_hasExpired\":true,\"_isActive\":false},{\"_id\":\"later\",\"_expiryDateTimeStr\":"
              "\"05/04/2026 11:00:10\",\"_hasExpired\":false,\"_isActive\":true}]}");

    // Two hours later: "later" has run out while the application was closed.
    Start(START + TimeSpan::FromHours(2));
    // Creating the controller loads the saved timers, so this has to come before the event system
    // is questioned.
    TimedEventController::EnsureInstance();
    EXPECT_TRUE(TimedEventController::_pEventSystem().HasEventExpired(chest)) << "still expired after a restart";
    EXPECT_TRUE(TimedEventController::IsEventActive(later));
    Step();
    EXPECT_TRUE(TimedEventController::IsEventActive(later)) << "its callback is not registered again yet";
    // Callbacks are not part of the saved text, so each run must register them again before an
    // expired timer can complete.
    Register(later, "later done");
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"later done"}));

    // Starting a finished timer reuses its entry, which keeps the number registered at 2.
    TimedEventController::StartEvent(chest, 5);
    EXPECT_TRUE(TimedEventController::IsEventActive(chest));
    EXPECT_EQ(TimedEventController::EditorGetStats()._registered, 2) << "the same item again";
}

TEST_F(TimedEventControllerTests, ALoadReplacesEveryTimerAndItsCallbacks) {
    TimedEventController::StartEvent(chest, 5);
    Register(chest, "done");
    // Called to write the timers to the save data, so that the load below has the chest to bring
    // back.
    SavedText();
    TimedEventController::Load();
    Pass(5);
    Step();
    EXPECT_TRUE(Take().empty()) << "the callback went with the replaced timers";
    // The reloaded chest is past its expiry but has no callback, so it stays active instead of
    // completing.
    EXPECT_TRUE(TimedEventController::IsEventActive(chest));
}

// Saved timers come from outside (a cloud copy, a device store): what this class did not write is logged
// and left out, never a crash.
TEST_F(TimedEventControllerTests, SavedTimersThatCannotBeReadAreLoggedAndLeftOut) {
    const struct {
        const char* text;
        // The ids expected to survive the load. An unreadable entry is dropped alone and its
        // neighbours are kept, as with b beside the impossible date, and near beside a date beyond
        // the horizon.
        std::vector<std::string> ids;
        // A text that is unusable as a whole costs one warning, and otherwise each dropped entry
        // costs one. The row of eight entries gives 7: a numeric id, a missing id, a string, a
        // null, a flag that is text, a timer both expired and active, and a repeated e.
        size_t warnings;
    } cases[] = {
        {"not json", {}, 1},
        {"[1,2]", {}, 1},
        {"{\"_eventItems\":5}", {}, 1},
        {"{}", {}, 0},
        {"{\"_eventItems\":[{\"_id\":\"a\",\"_expiryDateTimeStr\":\"13/45/2026 99:00:00\",\"_isActive\":true},"
         "{\"_id\":\"b\",\"_expiryDateTimeStr\":\"05/04/2026 10:00:10\",\"_isActive\":true}]}",
         {"b"},
         1},
        {"{\"_eventItems\":[{\"_id\":7},{\"_expiryDateTimeStr\":\"\"},\"x\",null,{\"_id\":\"c\",\"_isActive\":\"yes\"},"
         "{\"_id\":\"d\",\"_hasExpired\":true,\"_isActive\":true},{\"_id\":\"e\"},{\"_id\":\"e\"}]}",
         {"e"},
         7},
        {"{\"_eventItems\":[{\"_id\":\"far\",\"_expiryDateTimeStr\":\"01/01/2200 00:00:00\",\"_isActive\":true},"
         "{\"_id\":\"near\",\"_expiryDateTimeStr\":\"01/01/2120 00:00:00\",\"_isActive\":true}]}",
         {"near"},
         1},
        {"{\"_eventItems\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}", {}, 1},
    };
    for (const auto& c : cases) {
        // The text has to be in place before the controller is created, because that is when it is
        // read.
        saveData.Stored()["TEC"]["D"] = std::optional<std::string>(c.text);
        Start();
        // Clearing after the boot leaves just the messages of the load to be counted.
        log.Clear();
        TimedEventController::EnsureInstance();
        EXPECT_EQ(log.CountOfType(engine::LogType::Exception), 0u) << "the load ended early: " << c.text;
        std::vector<std::string> ids;
        for (int i = 0; i < TimedEventController::EditorGetStats()._registered; ++i) {
            // Indexes below _registered have an id, so the optional can be dereferenced here.
            ids.push_back(*TimedEventController::EditorGetEventIdByIndex(i));
        }
        EXPECT_EQ(ids, c.ids) << c.text;
        EXPECT_EQ(log.CountOfType(engine::LogType::Warning), c.warnings) << c.text;
        EXPECT_EQ(log.CountContaining("13/45"), 0u) << "logs name positions and sizes, never saved texts";
        Step();
    }
}

TEST_F(TimedEventControllerTests, ACallbackThatStartsItsTimerAgainLeavesItRunning) {
    Listen();
    TimedEventController::StartEvent(chest, 10);
    TimedEventController::RegisterTimedEvent(chest, [this] {
        trace.push_back("done");
        // A start is ignored while the timer is active, so the finished run must be marked as over
        // before its callback is called, or this restart would be lost.
        TimedEventController::StartEvent(chest, 10);
    });
    Take();
    for (int round = 0; round < 2; ++round) {
        Pass(10);
        Step();
        // The end entry belongs to the finished run, although it comes after the new start. It
        // must not switch off the run that has just begun.
        EXPECT_EQ(Take(), (std::vector<std::string>{"done", "start chest", "end chest"}));
        EXPECT_TRUE(TimedEventController::IsEventActive(chest)) << "round " << round;
        EXPECT_GT(TimedEventController::GetRemaingEventTime(chest).TotalSeconds(), 9);
    }
}

TEST_F(TimedEventControllerTests, ASecondControllerRemovesItselfAndKeepsTheTimers) {
    // This timer exists only in memory, so a second controller that loaded the save would wipe it
    // out and fail the check below.
    TimedEventController::StartEvent(chest, 30);  // not saved yet
    TimedEventController* first = TimedEventController::_pInstance();
    ASSERT_NE(first, nullptr);
    engine::GameObject::Create("Other").AddComponent<TimedEventController>();
    Step();
    EXPECT_EQ(TimedEventController::_pInstance(), first);
    EXPECT_TRUE(TimedEventController::IsEventActive(chest)) << "the duplicate did not load the save over it";
    EXPECT_EQ(log.CountContaining("removing the duplicate on: Other"), 1u);
    // The component is removed, but the object that carried it is still there to be found.
    EXPECT_EQ(engine::GameObject::Find("Other")->GetComponent<TimedEventController>(), nullptr);
    EXPECT_NE(SavedText().value_or("").find("chest"), std::string::npos);
}

// Changing a running timer by any amount keeps it: out-of-range amounts are held to the horizon or to
// now, and never throw after the old timer has finished.
TEST_F(TimedEventControllerTests, ChangesOfARunningTimerByAnyAmountKeepIt) {
    // Huge amounts in both directions, infinity and NaN do not fit a time span, so they have to be
    // limited before they are converted.
    const double amounts[] = {1e300, -1e300, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (const double amount : amounts) {
        TimedEventController::StartEvent(chest, 60);
        EXPECT_NO_THROW(TimedEventController::AddToEventTime(chest, amount)) << amount;
        EXPECT_TRUE(TimedEventController::IsEventActive(chest)) << amount;
        EXPECT_FALSE(
            TimedEventSystem::IsBeyondHorizon(TimedEventController::_pEventSystem().GetEventExpiryDateTime(chest)))
            << amount;
        // The timer must be finished first: StartEvent ignores a running timer, and the deduction
        // would then begin from the expiry changed above and not from 60 seconds. Passing false
        // spares the callback.
        TimedEventController::ForceEventFinished(chest, false);
        TimedEventController::StartEvent(chest, 60);
        EXPECT_NO_THROW(TimedEventController::DeductFromEventTime(chest, amount)) << amount;
        EXPECT_TRUE(TimedEventController::IsEventActive(chest)) << amount;
        TimedEventController::ForceEventFinished(chest, false);
    }
    TimedEventController::StartEvent(chest, 60);
    TimedEventController::AddToEventTime(chest, 1e300);
    // The bound is 99 * 365 = 36135 days, so an enormous addition ends about a century ahead and
    // is neither refused nor cut to something short.
    EXPECT_GT(TimedEventController::GetRemaingEventTime(chest).TotalDays(), 99 * 365.0) << "held at the horizon";
}

TEST(TimedEventControllerWithoutSaveDataTests, TimersRunWithoutSaving) {
    // No save data object is created in this test, so the controller finds no group to write to.
    // Save must then return quietly and leave the running timer as it is.
    testing_support::BootedEngine booted;
    Chest alone("alone");
    TimedEventController::StartEvent(alone, 1);
    EXPECT_EQ(TimedEventController::_pSaveDataGroup(), nullptr);
    TimedEventController::Save();
    EXPECT_TRUE(TimedEventController::IsEventActive(alone));
}

}  // namespace
