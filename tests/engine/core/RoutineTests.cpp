/*
 * Starts coroutines on a component, steps an engine by hand and compares the strings they leave
 * behind with the expected order. Host supplies the coroutine bodies, and the fixture owns the
 * Engine whose Step calls move frames and time, so a test decides exactly when a wait can end. The
 * usual path is to make a host, start a routine, step, then read the trace. The last test applies
 * the same stepping to calls scheduled by method name, whose entries go to the static trace of
 * TraceComponent.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

class Host : public engine::Component {
    ENGINE_TYPE_INLINE(Host, engine::Component, "Host")
public:
    Trace trace;
    bool flag = false;

    engine::Routine Waits() {
        trace.push_back("start");
        co_await engine::NextFrame{};
        trace.push_back("next frame");
        co_await engine::EndOfFrame{};
        trace.push_back("end of frame");
        // The routine is already at the end of a frame here, so this wait has to last until the
        // end of the following frame instead of resuming at once.
        co_await engine::EndOfFrame{};
        trace.push_back("end of next frame");
        co_await engine::WaitSeconds{0.5f};
        trace.push_back("half a second");
        // The lambda captures this, so the host has to outlive the wait.
        co_await engine::WaitUntil{[this] { return flag; }};
        trace.push_back("flag");
    }

    engine::Routine Child() {
        trace.push_back("child start");
        co_await engine::NextFrame{};
        trace.push_back("child end");
    }

    engine::Routine Parent() {
        trace.push_back("parent start");
        // The child runs at once up to its own first wait, and the parent goes on in the same step
        // in which the child ends.
        co_await Child();
        trace.push_back("parent end");
    }

    engine::Routine Throws() {
        co_await engine::NextFrame{};
        // Thrown after a wait, so it surfaces inside an engine step and not inside the
        // StartRoutine call.
        throw std::runtime_error("routine failed");
    }

    engine::Routine Forever() {
        for (;;) {
            trace.push_back("tick");
            co_await engine::NextFrame{};
        }
    }

    engine::Routine RealTime() {
        co_await engine::WaitRealSeconds{1.0f};
        trace.push_back("real second");
    }

    engine::Routine Operation(std::shared_ptr<engine::AsyncOperation> operation) {
        co_await operation;
        trace.push_back("operation done");
    }
};

class RoutineTests : public ::testing::Test {
protected:
    Host& MakeHost() { return *engine::GameObject::Create("Host").AddComponent<Host>(); }
    engine::Engine _engine;
};

TEST_F(RoutineTests, WaitsResumeAtTheirPointsOfTheFrame) {
    Host& host = MakeHost();
    host.StartRoutine(host.Waits());
    EXPECT_EQ(host.trace, (Trace{"start"}));  // the first step runs inside the start call
    _engine.Step(0.1);
    EXPECT_EQ(host.trace, (Trace{"start", "next frame", "end of frame"}));
    _engine.Step(0.1);
    EXPECT_EQ(host.trace.back(), "end of next frame");
    _engine.StepFrames(4, 0.1);
    EXPECT_EQ(host.trace.back(), "end of next frame");  // 0.4 s of the 0.5 s wait
    _engine.Step(0.1);
    EXPECT_EQ(host.trace.back(), "half a second");
    _engine.StepFrames(3);
    EXPECT_EQ(host.trace.back(), "half a second");
    host.flag = true;
    _engine.Step();
    EXPECT_EQ(host.trace.back(), "flag");
}

TEST_F(RoutineTests, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    Host& host = MakeHost();
    _engine.GetClock().SetTimeScale(0);
    host.StartRoutine(host.Waits());
    host.StartRoutine(host.RealTime());
    _engine.StepFrames(3, 0.5);
    // With 0.5 s steps the real wait of 1 s ends in the second frame, before that frame's end.
    // Scaled time stands still, so the 0.5 s game wait is still pending after the third frame and
    // "half a second" is absent.
    EXPECT_EQ(host.trace, (Trace{"start", "next frame", "end of frame", "real second", "end of next frame"}));
}

TEST_F(RoutineTests, NestedRoutinesRunInsideTheirParent) {
    Host& host = MakeHost();
    host.StartRoutine(host.Parent());
    EXPECT_EQ(host.trace, (Trace{"parent start", "child start"}));
    _engine.Step();
    EXPECT_EQ(host.trace, (Trace{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTests, DeactivationAndDestructionStopRoutinesForGood) {
    Host& host = MakeHost();
    const engine::RoutineHandle handle = host.StartRoutine(host.Forever());
    _engine.Step();
    host.GetGameObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    _engine.Step();
    host.GetGameObject().SetActive(true);
    _engine.Step();
    // One tick comes from the start call and one from the first step. Reactivating the object adds
    // none, so a stopped routine is not resumed.
    EXPECT_EQ(host.trace, (Trace{"tick", "tick"}));

    const engine::RoutineHandle second = host.StartRoutine(host.Forever());
    engine::World::Current().Destroy(host.GetGameObject());
    _engine.Step();
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(_engine.GetRoutines().RunningCount(), 0u);
}

TEST_F(RoutineTests, InactiveObjectsCannotStartRoutines) {
    engine::LogCapture log;
    Host& host = MakeHost();
    host.GetGameObject().SetActive(false);
    EXPECT_FALSE(host.StartRoutine(host.Forever()).IsRunning());
    // A first step would have run inside the start call, so an empty trace shows that the body was
    // not entered.
    EXPECT_TRUE(host.trace.empty());
    EXPECT_EQ(log.CountOfType(engine::LogType::Error), 1u);
}

TEST_F(RoutineTests, AnExceptionEndsOnlyItsRoutine) {
    engine::LogCapture log;
    Host& host = MakeHost();
    host.StartRoutine(host.Throws());
    host.StartRoutine(host.Forever());
    // The first frame raises the exception; the second shows that it is not reported again and
    // that the other routine still ticks.
    _engine.StepFrames(2);
    EXPECT_EQ(log.Count(engine::LogType::Exception, "routine failed"), 1u);
    EXPECT_EQ(host.trace, (Trace{"tick", "tick", "tick"}));
}

TEST_F(RoutineTests, OperationsResumeTheFrameAfterTheyComplete) {
    Host& host = MakeHost();
    auto operation = std::make_shared<engine::AsyncOperation>();
    host.StartRoutine(host.Operation(operation));
    _engine.StepFrames(2);
    EXPECT_TRUE(host.trace.empty());
    operation->Complete();
    _engine.Step();
    EXPECT_EQ(host.trace, (Trace{"operation done"}));
}

TEST_F(RoutineTests, NamedTimedCallsFollowGameTime) {
    auto* trace = engine::GameObject::Create("Timed").AddComponent<testing_support::TraceComponent>();
    trace->_label = "t";
    // Lets the component's start-up callbacks run first, so that clearing the trace removes their
    // entries.
    _engine.Step();
    testing_support::TraceComponent::ClearTrace();
    auto pings = [] {
        size_t n = 0;
        for (const auto& entry : testing_support::TraceComponent::Trace()) n += entry == "t.Ping" ? 1 : 0;
        return n;
    };
    // The single call is due at 0.25 s and the repeating one at 0.5 s, 1.0 s and so on. In steps
    // of 0.1 s, nothing is due at 0.2 and the single call has run by 0.3.
    trace->Invoke("Ping", 0.25f);
    trace->InvokeRepeating("Ping", 0.5f, 0.5f);
    EXPECT_TRUE(trace->IsInvoking("Ping"));
    _engine.StepFrames(2, 0.1);
    EXPECT_EQ(pings(), 0u);
    _engine.Step(0.1);
    EXPECT_EQ(pings(), 1u);
    _engine.StepFrames(7, 0.1);  // t = 1.0: repeats at 0.5 and 1.0
    EXPECT_EQ(pings(), 3u);
    trace->CancelInvoke("Ping");
    EXPECT_FALSE(trace->IsInvoking("Ping"));
    // Another second would have brought the repeats at 1.5 and 2.0 had the cancel not removed
    // them.
    _engine.StepFrames(10, 0.1);
    EXPECT_EQ(pings(), 3u);

    engine::LogCapture log;
    trace->Invoke("Missing", 0);
    // No step lies in between, so the unknown name is reported by the Invoke call itself.
    EXPECT_EQ(log.CountOfType(engine::LogType::Error), 1u);
}

}  // namespace
