/*
 * Steps an engine through simulated time to check three ways of delaying a call: by name in game
 * time, by a number of frames, and in real time. Named calls need a method registered with the
 * component's type, while the other two also take lambdas. A test schedules a call, advances the
 * engine and then reads what the component recorded. Pending calls are tied to the component they
 * were scheduled on and end when its object is deactivated or destroyed.
 */
#include "utilities/extensions/DelayedCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ext = BraskEngine::Extensions;

namespace delayed_calls_testing {

// Counts the calls of its methods; Ping and Pong are registered, Hidden is not.
class Caller final : public engine::Component {
    ENGINE_TYPE_INLINE(Caller, engine::Component, "DelayedCallsCaller")
public:
    // Stores the frame number and not just a count, so that tests can tell in which frame a call
    // ran.
    void Ping() { pings.push_back(engine::Time::FrameCount()); }
    void Pong() { ++pongs; }
    void Hidden() {}

    // Named calls are matched against these registrations. Hidden is left out on purpose of the
    // test that expects a refusal.
    static void Describe(engine::TypeBuilder<Caller>& t) {
        t.Method("Ping", &Caller::Ping).Method("Pong", &Caller::Pong);
    }

    std::vector<int64_t> pings;
    int pongs = 0;
};

}  // namespace delayed_calls_testing

using delayed_calls_testing::Caller;

namespace {

class DelayedCallsTests : public ::testing::Test {
protected:
    // One frame passes before the test body, so the caller has already been through a step when
    // the first call is scheduled. _engine is declared before _caller and therefore exists when
    // the object is created.
    DelayedCallsTests() : _caller(*engine::GameObject::Create("Caller").AddComponent<Caller>()) { _engine.Step(); }

    Ext::DInvokedFunction Ping() { return {&_caller, &Caller::Ping}; }
    Ext::DInvokedFunction Pong() { return {&_caller, &Caller::Pong}; }

    engine::Engine _engine;
    Caller& _caller;
};

}  // namespace

TEST_F(DelayedCallsTests, NamedCallsRunOnGameTimeAndAreCancelled) {
    Ext::Invoke(_caller, Ping(), 0.5f);
    // A single time serves as delay and interval alike: calls at 0.2 and 0.4 make two by 0.45, and
    // the third would come at 0.6. Ping is due at 0.5, between the two checks.
    Ext::InvokeRepeating(_caller, Pong(), 0.2f);
    _engine.StepSeconds(0.45);
    EXPECT_TRUE(_caller.pings.empty());
    EXPECT_EQ(_caller.pongs, 2);
    _engine.StepSeconds(0.1);
    EXPECT_EQ(_caller.pings.size(), 1u);

    engine::Time::SetTimeScale(0.0f);  // game time stops, and the calls with it
    _engine.StepSeconds(1.0);
    EXPECT_EQ(_caller.pongs, 2);
    engine::Time::SetTimeScale(1.0f);

    Ext::CancelInvoke(_caller, Pong());
    // A repetition every 0.2 seconds would add several calls in this second, so an unchanged count
    // shows that the cancellation worked.
    _engine.StepSeconds(1.0);
    EXPECT_EQ(_caller.pongs, 2);

    // Cancelling does not block the method: it can be scheduled again, and two calls within 0.65
    // seconds raise the count from 2 to 4.
    Ext::InvokeRepeating(_caller, Pong(), 0.1f, 0.5f);
    _engine.StepSeconds(0.65);
    EXPECT_EQ(_caller.pongs, 4);
}

TEST_F(DelayedCallsTests, ACallbackThatIsNoRegisteredMethodIsLoggedAndNotScheduled) {
    engine::LogCapture log;
    int calls = 0;
    Ext::Invoke(_caller, {&_caller, &Caller::Hidden}, 0.1f);
    // A lambda has no registered name to schedule it by, so it is refused just like the
    // unregistered method.
    Ext::InvokeRepeating(_caller, {&_caller, [&calls] { ++calls; }}, 0.1f);
    _engine.StepSeconds(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[Extensions] Invoke: the callback is no method registered with DelayedCallsCaller"),
              1u);
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[Extensions] InvokeRepeating: the callback is no method registered with DelayedCallsCaller"),
              1u);
}

TEST_F(DelayedCallsTests, CallsAfterFramesCountTheFrames) {
    const int64_t frame = engine::Time::FrameCount();
    // Zero or fewer frames means a direct call, so the recorded frame is the current one.
    Ext::Invoke_AfterFrames(_caller, Ping(), 0);
    EXPECT_EQ(_caller.pings, (std::vector<int64_t>{frame}));  // before the call returns
    Ext::Invoke_AfterFrames(_caller, Ping(), -3);
    EXPECT_EQ(_caller.pings.size(), 2u);

    _caller.pings.clear();
    // The longer wait is scheduled first, which shows that the calls run by their due frame and
    // not in the order they were requested.
    Ext::Invoke_AfterFrames(_caller, Ping(), 2);
    Ext::Invoke_AfterFrames(_caller, Ping(), 1);
    _engine.Step();
    EXPECT_EQ(_caller.pings, (std::vector<int64_t>{frame + 1}));
    _engine.Step();
    EXPECT_EQ(_caller.pings, (std::vector<int64_t>{frame + 1, frame + 2}));  // in the second frame after the call
    _engine.StepFrames(3);
    EXPECT_EQ(_caller.pings.size(), 2u);

    Ext::CancelInvoke(_caller, Ping());  // named calls only
    Ext::Invoke_AfterFrames(_caller, Ping(), 1);
    _engine.Step();
    EXPECT_EQ(_caller.pings.size(), 3u);
}

TEST_F(DelayedCallsTests, CallsInRealTimeIgnoreTheTimeScale) {
    engine::Time::SetTimeScale(0.0f);
    Ext::Invoke_TimeScaleIndependent(_caller, Ping(), 1.0f);
    // Game time stands still, but 0.9 seconds of real time pass here and 0.2 more below, which
    // takes the total beyond the delay of 1.0.
    _engine.StepSeconds(0.9);
    EXPECT_TRUE(_caller.pings.empty());
    _engine.StepSeconds(0.2);
    EXPECT_EQ(_caller.pings.size(), 1u);
    Ext::Invoke_TimeScaleIndependent(_caller, Ping(), 0.0f);
    EXPECT_EQ(_caller.pings.size(), 2u);  // at once
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(DelayedCallsTests, DelayedCallsEndWithTheirObject) {
    Ext::Invoke_AfterFrames(_caller, Ping(), 2);
    Ext::Invoke_TimeScaleIndependent(_caller, Ping(), 0.1f);
    // Deactivating the object drops both pending calls, and activating it again does not bring
    // them back. The half second that follows is long enough for either to have run.
    _caller.GetGameObject().SetActive(false);
    _caller.GetGameObject().SetActive(true);
    _engine.StepSeconds(0.5);
    EXPECT_TRUE(_caller.pings.empty());

    // A callback into another object that is destroyed first calls nothing.
    Caller& other = *engine::GameObject::Create("Other").AddComponent<Caller>();
    // The routine runs on _caller, which stays alive, so the destroyed target has to be noticed
    // when the call falls due.
    Ext::Invoke_AfterFrames(_caller, {&other, &Caller::Ping}, 1);
    engine::DestroyImmediate(&other.GetGameObject());
    _engine.Step();
    EXPECT_TRUE(_caller.pings.empty());

    // The routine dies with the object it runs on.
    Caller& doomed = *engine::GameObject::Create("Doomed").AddComponent<Caller>();
    int calls = 0;
    Ext::Invoke_AfterFrames(
        doomed, [&calls] { ++calls; }, 1);
    Ext::Invoke_TimeScaleIndependent(
        doomed, [&calls] { ++calls; }, 0.01f);
    engine::DestroyImmediate(&doomed.GetGameObject());
    _engine.StepFrames(3);
    EXPECT_EQ(calls, 0);
}
