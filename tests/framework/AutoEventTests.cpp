/*
 * Checks an event with two subscriber lists, one heard at each raise and one emptied by the raise
 * that calls it. Callbacks write their name and argument to a trace, from which order and
 * repetition can be read. Some cases change the lists in the middle of a raise.
 */
#include "framework/core/AutoEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BraskEngine::AutoEvent;
using Strings = std::vector<std::string>;

// An event of one argument with subscribers that record their calls.
class AutoEventTests : public ::testing::Test {
protected:
    // The name is captured by value, as the callback outlives this call.
    engine::Event<int>::Callback Record(const std::string& name) {
        return [this, name](int value) { _calls.push_back(name + " " + std::to_string(value)); };
    }
    Strings Take() { return std::exchange(_calls, {}); }

    AutoEvent<int> _event;
    Strings _calls;
};

TEST_F(AutoEventTests, PersistentSubscribersHearEveryRaiseAndOneShotsOnlyTheNext) {
    _event._pOnNextEvent().Subscribe(Record("once"));
    _event._pOnEvent().Subscribe(Record("always"));
    _event._pOnNextEvent().Subscribe(Record("once too"));
    _event.OnEvent(1);
    EXPECT_EQ(Take(), (Strings{"always 1", "once 1", "once too 1"})) << "persistent first, each list in order";
    _event.OnEvent(2);
    EXPECT_EQ(Take(), (Strings{"always 2"}));
}

// One-shots must be off the list before they are called: otherwise the new subscription would run
// in the same raise or be cleared with the old ones.
TEST_F(AutoEventTests, AOneShotThatSubscribesItselfAgainRunsAtTheFollowingRaise) {
    engine::Event<int>::Callback again;
    again = [this, &again](int value) {
        _calls.push_back("again " + std::to_string(value));
        _event._pOnNextEvent().Subscribe(again);
    };
    _event._pOnNextEvent().Subscribe(again);
    _event.OnEvent(1);
    EXPECT_EQ(Take(), (Strings{"again 1"}));
    _event.OnEvent(2);
    EXPECT_EQ(Take(), (Strings{"again 2"}));
}

// The one-shot list is read after the persistent subscribers have run, so a one-shot added by one
// of them does not wait for the next raise.
TEST_F(AutoEventTests, AOneShotAddedByAPersistentSubscriberRunsInTheSameRaise) {
    _event._pOnEvent().Subscribe([this](int) { _event._pOnNextEvent().Subscribe(Record("added")); });
    _event.OnEvent(7);
    EXPECT_EQ(Take(), (Strings{"added 7"}));
}

TEST_F(AutoEventTests, AnUnsubscribedOneShotIsNeverCalled) {
    const engine::Event<int>::Callback once = Record("once");
    _event._pOnNextEvent().Subscribe(once);
    _event._pOnNextEvent().Unsubscribe(once);
    _event.OnEvent(1);
    _event.OnEvent(2);
    EXPECT_TRUE(Take().empty());
}

TEST(AutoEventArgumentsTests, EveryArgumentCountPassesItsArgumentsThrough) {
    std::string heard;
    AutoEvent<> none;
    none._pOnEvent().Subscribe([&heard] { heard += "none;"; });
    none.OnEvent();
    AutoEvent<int, std::string, float, bool> four;
    four._pOnNextEvent().Subscribe([&heard](int a, const std::string& b, float c, bool d) {
        // 1.5 doubled is 3, which shows that the fraction of the float was passed on.
        heard += std::to_string(a) + " " + b + " " + std::to_string(static_cast<int>(c * 2)) + (d ? " yes" : " no");
    });
    four.OnEvent(3, "four", 1.5f, true);
    EXPECT_EQ(heard, "none;3 four 3 yes");
}

}  // namespace
