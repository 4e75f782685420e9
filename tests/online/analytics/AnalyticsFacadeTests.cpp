/*
 * Checks how the facade starts the adapters in its hierarchy, hands events to its listed targets,
 * shares the global table and drains events queued before start-up. Apart from the table rule,
 * which needs no engine, the tests run on a freshly booted engine with two recording adapters that
 * note what the facade passes to them. A test sets the adapter switches and target list first,
 * then starts the facade, since start-up reads them, and last compares the recorded calls, the
 * state and the captured log.
 */
#include "online/analytics/AnalyticsFacade.h"

#include "tests/online/analytics/AnalyticsTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

using analytics_testing::RecordingSystem;
using BraskEngine::InitialisationState;
using BraskEngine::Analytics::AnalyticsDictionary;
using BraskEngine::Analytics::AnalyticsFacade;
using BraskEngine::Analytics::AnalyticsValue;
using BraskEngine::Analytics::EGlobalDataHandling;

namespace {

constexpr const char* NOT_INITIALIZED = "[AnalyticsFacade] CustomEvent: AnalyticsFacade is not initialized: ";

// A facade with two adapters below it, both listed as event targets.
class AnalyticsFacadeTests : public ::testing::Test {
protected:
    // The body runs after the members are built, so the engine is already booted when the objects
    // are created. Both adapters are children of the facade's object, which gets them started, and
    // are also listed as targets, which gets them events. These are two separate conditions.
    AnalyticsFacadeTests() {
        engine::GameObject& root = engine::GameObject::Create("Analytics");
        facade = root.AddComponent<AnalyticsFacade>();
        first = AddSystem("First", &root);
        second = AddSystem("Second", &root);
        facade->_mainEventSystems = {&first->GetGameObject(), &second->GetGameObject()};
    }

    // With a null parent the object stays outside the facade's hierarchy, which lets a test list a
    // target that the facade does not start.
    static RecordingSystem* AddSystem(const std::string& name, engine::GameObject* parent) {
        engine::GameObject& object = engine::GameObject::Create(name);
        if (parent != nullptr) object.SetParent(parent);
        return object.AddComponent<RecordingSystem>();
    }

    // Suits only a start-up that finishes within the call: an adapter with startsAsync set, or
    // events waiting in the queue, leaves the state at INITIALISING and fails the assertion. A
    // failed ASSERT here returns from this helper, not from the test that called it.
    void Start() {
        facade->OnStartInitialising();
        ASSERT_EQ(facade->_pInitialisationState(), InitialisationState::FINISHED);
    }

    // Declared before the engine, so the capture is in place while the engine boots and is
    // destroyed after it.
    engine::LogCapture log;
    testing_support::BootedEngine engine;
    AnalyticsFacade* facade = nullptr;
    RecordingSystem* first = nullptr;
    RecordingSystem* second = nullptr;
};

}  // namespace

TEST(AnalyticsDictionaryRule, SetDictDataChangesTheTableOnlyWhereTheRuleSays) {
    struct Case {
        const char* what;
        AnalyticsDictionary before;
        AnalyticsValue value;
        bool changed;
        AnalyticsDictionary after;
    };
    // Equality covers the kind as well as the number: the int 1 and the double 1.0 count as
    // different, so the table changes. NaN over NaN counts as equal, although a plain
    // floating-point comparison would say otherwise and report a change on each call.
    const Case cases[] = {
        {"absent key, null value", {}, std::monostate{}, false, {}},
        {"absent key, value", {}, 1, true, {{"k", 1}}},
        {"present key, null value removes", {{"k", 1}}, std::monostate{}, true, {}},
        {"present key, equal value", {{"k", 1}}, 1, false, {{"k", 1}}},
        {"present key, same number of another kind", {{"k", 1}}, 1.0, true, {{"k", 1.0}}},
        {"present key, NaN over NaN", {{"k", std::nan("")}}, std::nan(""), false, {{"k", std::nan("")}}},
        {"present key, other value", {{"k", 1}}, std::string("x"), true, {{"k", std::string("x")}}},
    };
    for (const Case& c : cases) {
        // SetDictData edits the table it is given, so each case works on a copy and the expected
        // start value stays intact.
        AnalyticsDictionary data = c.before;
        EXPECT_EQ(AnalyticsFacade::SetDictData(data, "k", c.value), c.changed) << c.what;
        EXPECT_TRUE(data == c.after) << c.what;
    }
}

TEST_F(AnalyticsFacadeTests, AnEventBeforeStartUpHasFinishedIsDroppedWithAnError) {
    // Holds the start-up open until the test calls onComplete, which gives a window in which an
    // event comes too early.
    first->startsAsync = true;
    facade->OnStartInitialising();
    EXPECT_EQ(facade->_pInitialisationState(), InitialisationState::INITIALISING);
    facade->CustomEvent("level_start");
    EXPECT_EQ(log.Count(engine::LogType::Error, std::string(NOT_INITIALIZED) + "level_start"), 1u);
    EXPECT_TRUE(first->events.empty());
    EXPECT_TRUE(second->events.empty());

    // The adapter reports ready twice (a restarted service): the job finishes once, on the first.
    first->onComplete();
    first->onComplete();
    EXPECT_EQ(facade->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_TRUE(facade->_pIsInitialized());
}

TEST_F(AnalyticsFacadeTests, DisabledAnalyticsIgnoresEventsSilentlyAndStartsNoAdapter) {
    facade->_disableAnalytics = true;
    facade->OnStartInitialising();
    EXPECT_EQ(facade->_pInitialisationState(), InitialisationState::FINISHED);
    // A disabled facade ends in FINISHED so that start-up can go on, yet does not count as
    // initialised. The two queries therefore answer different questions.
    EXPECT_FALSE(facade->_pIsInitialized());
    facade->CustomEvent("level_start");
    AnalyticsFacade::SendOrQueueCustomEvent("level_end");
    EXPECT_EQ(first->initialised, 0);
    EXPECT_TRUE(first->events.empty());
    // The static call does not leave its event waiting either, so nothing piles up for a facade
    // that will not send it.
    EXPECT_EQ(AnalyticsFacade::_pQueuedEventCount(), 0u);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(AnalyticsFacadeTests, GlobalDataIsMergedForNoneAdaptersAndPushedToSetAllAdapters) {
    second->handling = EGlobalDataHandling::SET_ALL;
    facade->SetGlobalData("key", 1);
    Start();
    facade->CustomEvent("e", {{"key", 2}, {"own", true}});
    ASSERT_EQ(first->events.size(), 1u);
    // On a clash the global value wins in the merge: the event's key 2 becomes 1, while "own"
    // passes through. The SET_ALL adapter below gets the event's own 2, because it holds the
    // global table separately.
    EXPECT_TRUE(first->events[0].data == (AnalyticsDictionary{{"key", 1}, {"own", true}}));
    ASSERT_EQ(second->events.size(), 1u);
    EXPECT_TRUE(second->events[0].data == (AnalyticsDictionary{{"key", 2}, {"own", true}}));
    // The table at start-up, then again before the event.
    EXPECT_EQ(second->calls, (std::vector<std::string>{"SetAllGlobalData", "SetAllGlobalData", "CustomEvent:e"}));
    EXPECT_TRUE(second->globalTables.back() == (AnalyticsDictionary{{"key", 1}}));

    // Without parameters an adapter receives an empty dictionary (plus the global data when merged).
    facade->CustomEvent("bare");
    EXPECT_TRUE(first->events.back().data == (AnalyticsDictionary{{"key", 1}}));
    EXPECT_TRUE(second->events.back().data.Empty());
}

TEST_F(AnalyticsFacadeTests, SetOneAdaptersHearEachChangeOfTheGlobalTable) {
    first->handling = EGlobalDataHandling::SET_ONE;
    facade->SetGlobalData("before", std::string("start"));
    Start();
    facade->SetGlobalData("after", 3);
    facade->SetGlobalData("after", 3);                 // no change
    facade->SetGlobalData("after", std::monostate{});  // removed
    // Four calls to SetGlobalData give three notices: "before" is passed on at start-up, "after"
    // once when it becomes 3, and once more when it is removed. Setting 3 again changes nothing
    // and is not passed on.
    ASSERT_EQ(first->globalSets.size(), 3u);
    EXPECT_EQ(first->globalSets[0].first, "before");
    EXPECT_EQ(first->globalSets[1].first, "after");
    // A removal reaches the adapter as the key with a null value.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(first->globalSets[2].second));
    EXPECT_TRUE(second->globalSets.empty());
}

TEST_F(AnalyticsFacadeTests, AdaptersThatRefuseAnEventAreCountedInOneWarning) {
    Start();
    first->processes = false;
    second->processes = false;
    facade->CustomEvent("level_end");
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[AnalyticsFacade] 2 analytics systems did not process the event: level_end"),
              1u);
}

TEST_F(AnalyticsFacadeTests, TargetsAndTheHierarchyAreSeparateLists) {
    RecordingSystem* outside = AddSystem("Outside", nullptr);
    RecordingSystem* unlisted = AddSystem("Unlisted", &facade->GetGameObject());
    engine::GameObject& plain = engine::GameObject::Create("Plain");
    // Four kinds of entry: an adapter outside the hierarchy, an object without an adapter, a null,
    // and an ordinary child. The facade must get past the bad entries and still reach the last
    // one.
    facade->_mainEventSystems = {&outside->GetGameObject(), &plain, nullptr, &first->GetGameObject()};
    Start();
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[AnalyticsFacade] FindMainEventSystems: Failed to find IAnalyticsSystem script on "
                        "GameObject: Plain"),
              1u);
    facade->CustomEvent("e");
    // Being a target does not start an adapter, and being started does not make it a target:
    // "Outside" gets the event unstarted, "Unlisted" is started but hears nothing.
    EXPECT_EQ(outside->initialised, 0);
    EXPECT_EQ(outside->events.size(), 1u);
    EXPECT_EQ(unlisted->initialised, 1);
    EXPECT_TRUE(unlisted->events.empty());
    // Naming an adapter sends the event to it alone, listed or not, so the count of the first
    // adapter stays at 1.
    facade->CustomEvent("only", {}, unlisted);
    EXPECT_EQ(unlisted->events.size(), 1u);
    EXPECT_EQ(first->events.size(), 1u);
    EXPECT_EQ(facade->GetAnalyticsSystem<RecordingSystem>(), first);
}

TEST_F(AnalyticsFacadeTests, QueuedEventsAreDrainedOneAtOnceThenOneEverySpacing) {
    // The facade exists but has not started, so these calls queue their events instead of dropping
    // them as CustomEvent does.
    AnalyticsFacade::SendOrQueueCustomEvent("one", {{"n", 1}});
    AnalyticsFacade::SendOrQueueCustomEvent("two");
    AnalyticsFacade::SendOrQueueCustomEvent("three", {}, second);
    EXPECT_EQ(AnalyticsFacade::_pQueuedEventCount(), 3u);
    // Two seconds at half a second a frame is four frames, hence deliveries in frames 1, 1 + 4 = 5
    // and 5 + 4 = 9.
    facade->_queuedEventSpacingSecs = 2.0f;
    facade->OnStartInitialising();
    EXPECT_EQ(facade->_pInitialisationState(), InitialisationState::INITIALISING);

    // Frames of half a second: deliveries in frames 1, 5 and 9; the job finishes in the ninth.
    std::vector<size_t> delivered;
    std::vector<InitialisationState> states;
    for (int frame = 1; frame <= 9; ++frame) {
        engine->Step(0.5);
        states.push_back(facade->OnUpdateInitialising());
        delivered.push_back(first->events.size() + second->events.size());
    }
    // The sum over both adapters: "one" reaches both (2), "two" reaches both (4), and "three"
    // reaches the second only (5).
    EXPECT_EQ(delivered, (std::vector<size_t>{2, 2, 2, 2, 4, 4, 4, 4, 5}));
    // Index 7 is frame 8, with one event still queued. The job may not finish before the queue is
    // empty.
    EXPECT_EQ(states[7], InitialisationState::INITIALISING);
    EXPECT_EQ(states[8], InitialisationState::FINISHED);
    ASSERT_EQ(first->events.size(), 2u);
    EXPECT_TRUE(first->events[0].data == (AnalyticsDictionary{{"n", 1}}));
    EXPECT_EQ(first->events.size(), 2u);  // the third went to its own adapter alone
    EXPECT_EQ(second->events.size(), 3u);
    EXPECT_EQ(AnalyticsFacade::_pQueuedEventCount(), 0u);
}

TEST_F(AnalyticsFacadeTests, ASecondFacadeDestroysItselfAndTheFirstKeepsWorking) {
    engine::GameObject& other = engine::GameObject::Create("Other");
    other.AddComponent<AnalyticsFacade>();
    EXPECT_EQ(log.Count(engine::LogType::Error, "[AnalyticsFacade] Instance already exists"), 1u);
    // The instance is checked after a frame has passed, so the removal of the duplicate must not
    // have cleared or replaced the first facade's registration.
    engine->Step();
    EXPECT_EQ(AnalyticsFacade::_pInstance(), facade);
    Start();
    facade->CustomEvent("e");
    EXPECT_EQ(first->events.size(), 1u);
}
