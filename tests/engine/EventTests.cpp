#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
    EXPECT_TRUE(event.Unsubscribe({&a, &Listener::OnEvent}));
    event.Raise();
    EXPECT_EQ(trace, "ab");
    EXPECT_TRUE(event.Unsubscribe({&a, &Listener::OnEvent}));
    EXPECT_FALSE(event.Unsubscribe({&a, &Listener::OnEvent}));
    trace.clear();
    event.Raise();
    EXPECT_EQ(trace, "b");
}

TEST(EventTests, LambdaDelegatesEqualOnlyTheirOwnCopies) {
    int calls = 0;
    const engine::Delegate<void()> first = [&calls] { ++calls; };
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
        event.Subscribe(late);
    };
    event.Subscribe(adder);
    event.Raise(1);
    EXPECT_EQ(trace, "add1");
    trace.clear();
    event.RaiseOnce(2);
    EXPECT_EQ(trace, "add2late2");
    EXPECT_EQ(event.Count(), 1u);  // the list was taken before the calls; only the new subscription stays
}
