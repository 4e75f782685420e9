/*
 * Pins how events keep, compare and call their delegates. The first tests use plain objects and
 * lambdas to fix the rules for equality, for removal and for changes made while an event is being
 * raised. The later ones bind delegates to components and destroy those, showing that a delegate
 * notices its target is gone, stops calling it and is dropped from the event. Destruction there
 * goes through an engine, because a component's memory is released at the end of a stepped frame.
 */
#include "engine/core/Event.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A plain struct outside the engine's object system; each call appends its mark, so the trace
// shows who was called and in what order.
struct Listener {
    std::string* trace;
    char mark;
    void OnEvent() { *trace += mark; }
};

}  // namespace

TEST(EventTests, UnsubscribeRemovesTheLastEqualSubscriptionOnly) {
    std::string trace;
    Listener a{&trace, 'a'};
    Listener b{&trace, 'b'};
    engine::Event<> event;
    event.Subscribe({&a, &Listener::OnEvent});
    event.Subscribe({&b, &Listener::OnEvent});
    event.Subscribe({&a, &Listener::OnEvent});
    // The list is a, b, a. Taking out the last a leaves a, b and the trace "ab"; taking out the
    // first would leave b, a and give "ba".
    EXPECT_TRUE(event.Unsubscribe({&a, &Listener::OnEvent}));
    event.Raise();
    EXPECT_EQ(trace, "ab");
    EXPECT_TRUE(event.Unsubscribe({&a, &Listener::OnEvent}));
    // Both subscriptions of a are used up, so there is nothing equal left to remove.
    EXPECT_FALSE(event.Unsubscribe({&a, &Listener::OnEvent}));
    trace.clear();
    event.Raise();
    EXPECT_EQ(trace, "b");
}

TEST(EventTests, LambdaDelegatesEqualOnlyTheirOwnCopies) {
    int calls = 0;
    const engine::Delegate<void()> first = [&calls] { ++calls; };
    // Same text and same capture, but a separate lambda, so it does not count as equal to the
    // first.
    const engine::Delegate<void()> twin = [&calls] { ++calls; };
    engine::Event<> event;
    event.Subscribe(first);
    EXPECT_FALSE(event.Unsubscribe(twin));
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what the case is about
    const engine::Delegate<void()> copy = first;
    EXPECT_TRUE(event.Unsubscribe(copy));
    event.Raise();
    EXPECT_EQ(calls, 0);
}

TEST(EventTests, RaiseRunsOnASnapshotAndRaiseOnceClearsFirst) {
    engine::Event<int> event;
    std::string trace;
    engine::Delegate<void(int)> late = [&trace](int v) { trace += "late" + std::to_string(v); };
    engine::Delegate<void(int)> adder = [&](int v) {
        trace += "add" + std::to_string(v);
        // Runs while the event is being raised, so it changes the list in the middle of the calls.
        event.Subscribe(late);
    };
    event.Subscribe(adder);
    event.Raise(1);
    // The late delegate joined during this raise and is not called until the next one.
    EXPECT_EQ(trace, "add1");
    trace.clear();
    event.RaiseOnce(2);
    // The snapshot holds adder and late. The list is emptied before they run, so the subscription
    // adder makes now survives; clearing afterwards would lose it and leave a count of 0.
    EXPECT_EQ(trace, "add2late2");
    EXPECT_EQ(event.Count(), 1u);  // the list was taken before the calls; only the new subscription stays
}

// ---- Liveness of subscriptions bound to engine objects ------------------------------------------

namespace {

// Knows nothing of engine objects, yet a delegate bound through it must still notice when the
// component behind it is gone.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual void Greet() = 0;
};

// Counts its calls; implements an interface, so that delegates can reach it through one.
class Subscriber : public engine::Component, public Greeter {
    ENGINE_TYPE_INLINE(Subscriber, engine::Component, "Subscriber")
public:
    int calls = 0;
    void OnEvent() { ++calls; }
    int Answer() const { return 42; }
    void Greet() override { ++calls; }
};

// Destroys its victim at once when called, before the victim's own subscription comes.
class Destroyer : public engine::Component {
    ENGINE_TYPE_INLINE(Destroyer, engine::Component, "Destroyer")
public:
    // Must be set before the event is raised, since OnEvent dereferences it without a check.
    engine::GameObject* victim = nullptr;
    void OnEvent() { engine::World::Current().DestroyImmediate(*victim); }
};

class EventLivenessTests : public ::testing::Test {
protected:
    static Subscriber& MakeSubscriber(const char* name) {
        return *engine::GameObject::Create(name).AddComponent<Subscriber>();
    }
    // The component's memory is gone when this returns, so read its counters beforehand and do not
    // touch the reference afterwards.
    void DestroyNow(engine::Component& component) {
        engine::Destroy(&component.GetGameObject());
        _engine.Step();  // destroyed, and its memory released, at the end of the frame
    }

    engine::Engine _engine;
};

}  // namespace

TEST_F(EventLivenessTests, ADestroyedSubscriberIsNeverCalledAgainAndIsDropped) {
    // One way of binding a delegate to a component; each must give the same protection once the
    // component is destroyed.
    struct Case {
        const char* form;
        std::function<engine::Event<>::Callback(Subscriber&)> bind;
    };
    const std::vector<Case> cases = {
        {"member function", [](Subscriber& s) { return engine::Event<>::Callback(&s, &Subscriber::OnEvent); }},
        {"interface member",
         [](Subscriber& s) { return engine::Event<>::Callback(static_cast<Greeter*>(&s), &Greeter::Greet); }},
        {"lambda with its owner", [](Subscriber& s) { return engine::Event<>::Callback(&s, [&s] { ++s.calls; }); }},
    };
    for (const Case& c : cases) {
        engine::Event<> event;
        Subscriber& gone = MakeSubscriber("Gone");
        Subscriber& stays = MakeSubscriber("Stays");
        event.Subscribe(c.bind(gone));
        event.Subscribe({&stays, &Subscriber::OnEvent});
        // A delegate held outside the event, to see what it answers for itself after the target is
        // destroyed.
        const engine::Event<>::Callback kept = c.bind(gone);
        event.Raise();
        EXPECT_EQ(gone.calls, 1) << c.form;

        DestroyNow(gone);
        EXPECT_FALSE(kept) << c.form;
        EXPECT_FALSE(kept.IsAlive()) << c.form;
        kept();  // calls nothing
        EXPECT_EQ(event.Count(), 1u) << c.form;
        event.Raise();
        // Called in both raises, once beside the lost subscriber and once alone.
        EXPECT_EQ(stays.calls, 2) << c.form;
        EXPECT_FALSE(event.Unsubscribe(kept)) << c.form;  // dropped already
        event.Subscribe(kept);                            // refused: its target is gone
        EXPECT_EQ(event.Count(), 1u) << c.form;
        DestroyNow(stays);
    }
}

TEST_F(EventLivenessTests, ASubscriberDestroyedDuringARaiseIsSkippedInThatRaise) {
    engine::Event<> event;
    auto& destroyer = *engine::GameObject::Create("Destroyer").AddComponent<Destroyer>();
    Subscriber& victim = MakeSubscriber("Victim");
    destroyer.victim = &victim.GetGameObject();
    // The order matters: the destroyer has to run before the victim, while the victim is already
    // part of the raise under way.
    event.Subscribe({&destroyer, &Destroyer::OnEvent});
    event.Subscribe({&victim, &Subscriber::OnEvent});
    event.Raise();  // the victim's memory lives until the end of the frame, but it is not called
    EXPECT_EQ(victim.calls, 0);
    _engine.Step();
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventLivenessTests, ADelegateWithAResultAnswersTheEmptyValueOnceItsTargetIsGone) {
    Subscriber& target = MakeSubscriber("Target");
    const engine::Delegate<int()> answer(&target, &Subscriber::Answer);
    EXPECT_EQ(answer(), 42);
    DestroyNow(target);
    // The empty value of the result type, which is 0 for int; the member function is not entered.
    EXPECT_EQ(answer(), 0);
}

TEST_F(EventLivenessTests, EqualityAndUnsubscribingStayAsTheyWereForLiveTargets) {
    Subscriber& target = MakeSubscriber("Target");
    engine::Event<> event;
    event.Subscribe({&target, &Subscriber::OnEvent});
    const auto lambda = engine::Event<>::Callback(&target, [&target] { target.calls += 10; });
    event.Subscribe(lambda);
    // Two delegates built separately from the same object and member function are equal, so
    // unsubscribing needs no stored copy. A lambda does, even when it has the same owner and text.
    EXPECT_EQ(engine::Event<>::Callback(&target, &Subscriber::OnEvent),
              engine::Event<>::Callback(&target, &Subscriber::OnEvent));
    EXPECT_FALSE(event.Unsubscribe(engine::Event<>::Callback(&target, [&target] { target.calls += 10; })));
    EXPECT_TRUE(event.Unsubscribe(lambda));
    EXPECT_TRUE(event.Unsubscribe({&target, &Subscriber::OnEvent}));
    EXPECT_TRUE(event.Empty());
}
