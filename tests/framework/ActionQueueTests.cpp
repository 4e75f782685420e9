/*
 * Drives a queue through adding, starting, completing and cancelling actions, and compares the
 * exact order of calls and events. Added actions wait until DoActions starts them, except those
 * added with NOW, which run inside AddAction. A synchronous action ends when its call returns; an
 * asynchronous one stays active until OnActionComplete or CancelAction is called with its id. The
 * removal policy decides when ended actions leave the list, which is why many tests check the
 * total count beside the trace. Events are raised in the middle of these calls, so handlers may
 * change the queue while it is working.
 */
#include "framework/core/ActionQueue.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using BraskEngine::ActionGroupId;
using BraskEngine::ActionQueue;
using EActionStart = ActionQueue::EActionStart;
using EActionRemovePolicy = ActionQueue::EActionRemovePolicy;

namespace {

// A queue whose events and action calls are written to one trace.
class ActionQueueTests : public ::testing::Test {
protected:
    // These subscriptions survive Reset, so tests that reset the queue between scenarios still get
    // a full trace.
    ActionQueueTests() {
        queue._pOnActionStarted().Subscribe([this](int id) { trace.push_back("started " + Name(id)); });
        queue._pOnActionEnded().Subscribe([this](int id) { trace.push_back("ended " + Name(id)); });
        queue._pOnAllActionsEnded().Subscribe([this] { trace.push_back("all ended"); });
    }

    // Adds an action that writes "run <label>" when called.
    int Add(const std::string& label, bool isAsync = false, EActionStart start = EActionStart::LAST,
            const ActionGroupId& group = {}) {
        const int id =
            queue.AddAction([this, label] { trace.push_back("run " + label); }, {}, isAsync, label, group, start);
        // The label is stored after AddAction returns. Events raised inside AddAction, as for a
        // NOW action, therefore can't find it, and Name falls back to the bare number.
        labels.push_back({id, label});
        return id;
    }

    std::string Name(int id) const {
        for (const auto& [known, label] : labels) {
            if (known == id) return label;
        }
        return std::to_string(id);
    }

    // Empties the trace as well, so the next Take shows just what happened since this one. Tests
    // also call it for that effect alone.
    std::vector<std::string> Take() { return std::exchange(trace, {}); }

    ActionQueue queue{"Test"};
    std::vector<std::string> trace;
    std::vector<std::pair<int, std::string>> labels;
    engine::LogCapture log;
};

// The counter belongs to the program, not to one queue. A refused empty action uses up no id: if
// "a" gets 7, "b" gets 8 and the other queue's action gets 9.
TEST_F(ActionQueueTests, IdsAreSharedByEveryQueueForTheLifeOfTheProgram) {
    const int first = Add("a");
    EXPECT_EQ(queue.AddAction({}), -1) << "no action, no id";
    const int second = Add("b");
    EXPECT_EQ(second, first + 1);
    queue.Reset();
    ActionQueue other;
    const int third = other.AddAction([] {});
    EXPECT_EQ(third, second + 1) << "a second queue and a reset keep counting";
    EXPECT_EQ(other._pLogTag(), "[ActionQueue:unnamed queue] ");
    EXPECT_EQ(queue._pLogTag(), "[ActionQueue:Test] ");
}

// NEXT puts an action ahead of all that wait, so a later NEXT overtakes an earlier one: next1 goes
// before last1, then next2 before next1, giving next2, next1, last1, last2.
TEST_F(ActionQueueTests, ActionsStartInTheOrderTheirStartModesGive) {
    Add("last1");
    Add("last2");
    Add("next1", false, EActionStart::NEXT);
    Add("next2", false, EActionStart::NEXT);
    EXPECT_EQ(queue._pTotalCount(), 4);
    EXPECT_TRUE(Take().empty()) << "nothing runs by itself";
    queue.SetActionRemovePolicy(EActionRemovePolicy::UNMANAGED);
    queue.DoActions();
    EXPECT_EQ(Take(), (std::vector<std::string>{"started next2", "run next2", "ended next2", "started next1",
                                                "run next1", "ended next1", "started last1", "run last1", "ended last1",
                                                "started last2", "run last2", "ended last2", "all ended"}));
    EXPECT_EQ(queue._pTotalCount(), 4) << "unmanaged: nothing leaves";
    EXPECT_TRUE(queue._pIsAllActionsEnded());
}

// The added callback runs before the action starts, so a caller can record the id in time for the
// action's own events. No "all ended" follows, because "waiting" is still in line.
TEST_F(ActionQueueTests, ANowActionRunsInsideAddActionAfterItsIdIsKnown) {
    Add("waiting");
    int announced = -1;
    const int id = queue.AddAction([this] { trace.push_back("run now"); },
                                   [&](int added) { trace.push_back("added " + std::to_string(added)); }, false, "now",
                                   {}, EActionStart::NOW);
    announced = id;
    EXPECT_EQ(Take(), (std::vector<std::string>{"added " + std::to_string(announced), "started " + std::to_string(id),
                                                "run now", "ended " + std::to_string(id)}));
    EXPECT_EQ(queue._pActiveCount(), 0) << "a synchronous NOW action has ended when AddAction returns";
    EXPECT_TRUE(queue._pIsNextAction()) << "the earlier action still waits";
}

// Without arguments DoActions sets no limit, and the end of the last action raises the all-ended
// event before DoActions returns. The list is emptied under the default policy.
TEST_F(ActionQueueTests, ASynchronousLastActionEndsEverythingInsideItsStart) {
    Add("only");
    queue.DoActions();
    EXPECT_EQ(Take(), (std::vector<std::string>{"started only", "run only", "ended only", "all ended"}));
    EXPECT_EQ(queue._pTotalCount(), 0) << "emptied when everything has ended";
}

TEST_F(ActionQueueTests, TheReadyMadeRulesLimitRunningActionsAndTime) {
    const int async = Add("async", true);
    Add("b");
    Add("c");
    Add("d");
    queue.DoActions(1);
    EXPECT_EQ(queue._pActiveCount(), 1);
    // The limit counts what is already running: 2 minus the one active action leaves one start in
    // this call. b ends at once, yet its place isn't reused for c.
    queue.DoActions(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"started async", "run async", "started b", "run b", "ended b"}))
        << "one more beside the running one";
    // With one action still running, a limit of 0 leaves no room to start another.
    queue.DoActions(0);
    EXPECT_TRUE(Take().empty());

    // The clock moves 0.3 on with each reading: 10, 10.3, 10.6. With 10 as the start time, 0.3
    // elapsed is within the budget of 0.5, so c starts; 0.6 is past it, so d has to wait.
    float now = 10;
    queue.DoActions(0.5f, [&now] {
        const float t = now;
        now += 0.3f;
        return t;
    });
    EXPECT_EQ(Take(), (std::vector<std::string>{"started c", "run c", "ended c"})) << "the budget ran out after one";
    // The clock stands still here, so the elapsed time is 0. That doesn't count as less than a
    // budget of 0, and nothing starts.
    queue.DoActions(0.0f, [] { return 0.0f; });
    EXPECT_TRUE(Take().empty()) << "no budget, no start";

    queue.OnActionComplete(async);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ended async"}));
    // The general form takes a rule that is asked whether another action may start; this one
    // always agrees.
    queue.DoActions([] { return true; });
    EXPECT_EQ(Take(), (std::vector<std::string>{"started d", "run d", "ended d", "all ended"}));
}

// A completion report is valid for a running action. For a waiting one it logs an error, for a
// cancelled one it is dropped without a message, and for an id no longer listed it logs a warning.
TEST_F(ActionQueueTests, CompletionReportsAreCheckedAgainstTheActionsState) {
    const int running = Add("running", true);
    const int waiting = Add("waiting", true);
    queue.DoActions(1);
    queue.OnActionComplete(waiting);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[ActionQueue:Test] Unexpected action state: WAITING"), 1u);
    queue.CancelAction(running);
    Take();
    queue.OnActionComplete(running);
    EXPECT_EQ(log.Messages().size(), 1u) << "a report for a cancelled action is ignored silently";
    EXPECT_TRUE(Take().empty());

    // Reset forgets the actions, so the same id that was known as cancelled a moment ago is now
    // unknown.
    queue.Reset();
    queue.OnActionComplete(running);
    EXPECT_EQ(
        log.Count(engine::LogType::Warning, "[ActionQueue:Test] Failed to find action " + std::to_string(running)), 1u);
    queue.CancelAction(running);  // an unknown id does nothing
    EXPECT_TRUE(Take().empty());
}

// Skipping the cancelled last waiting action leaves nothing to do: the all-ended event comes then, and the
// queue empties itself.
TEST_F(ActionQueueTests, CancellingTheLastWaitingActionStillEndsEverything) {
    const int only = Add("only");
    queue.CancelAction(only);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ended only"}));
    EXPECT_FALSE(queue._pIsAllActionsEnded()) << "it keeps its place until its turn";
    queue.DoActions();
    EXPECT_EQ(Take(), (std::vector<std::string>{"all ended"}));
    EXPECT_EQ(queue._pTotalCount(), 0);

    const int running = Add("running", true);
    const int cancelled = Add("cancelled");
    queue.DoActions(1);
    queue.CancelAction(cancelled);
    // The cancelled action still holds its place in line, so the end of the running one isn't yet
    // the end of everything. The next DoActions skips it and raises the event.
    queue.OnActionComplete(running);
    EXPECT_EQ(Take(), (std::vector<std::string>{"started running", "run running", "ended cancelled", "ended running"}));
    queue.DoActions();
    EXPECT_EQ(Take(), (std::vector<std::string>{"all ended"}));
}

// Under this policy an ended or cancelled action is removed at once, and the position of the next
// waiting action has to move with the list. With a, b, c listed, removing a must leave c next, not
// step past it.
TEST_F(ActionQueueTests, EndedActionsLeaveOneByOneUnderOnOneEnded) {
    queue.SetActionRemovePolicy(EActionRemovePolicy::ON_ONE_ENDED);
    const int a = Add("a", true);
    Add("b", true);
    const int c = Add("c");
    queue.DoActions(2);
    EXPECT_EQ(queue._pTotalCount(), 3);
    queue.OnActionComplete(a);
    EXPECT_EQ(queue._pTotalCount(), 2);
    EXPECT_TRUE(queue._pIsNextAction()) << "the next action is still c";
    queue.CancelAction(c);
    EXPECT_EQ(queue._pTotalCount(), 1);
    // b is still running and listed here: _pIsEmpty tells that nothing waits to start, not that
    // the list has no entries.
    EXPECT_TRUE(queue._pIsEmpty());
    Take();

    // The removal policy outlives the reset. Under the default policy "lone" would keep its place,
    // and "all ended" would come from a later DoActions.
    queue.Reset();
    const int lone = Add("lone");
    queue.CancelAction(lone);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ended lone", "all ended"}))
        << "taking out the only waiting action leaves nothing to do";
    EXPECT_EQ(queue._pTotalCount(), 0);
}

// A group id may be text, a number or an object's address, and each kind goes through the same
// scenario. Cancelling a group reaches waiting and completed members alike, as long as they are
// still listed.
TEST_F(ActionQueueTests, GroupsAreCancelledAndTestedTogether) {
    int object = 0;
    const ActionGroupId groups[] = {"text", std::string("text2"), 42, &object};
    for (const ActionGroupId& group : groups) {
        queue.Reset();
        const int a = Add("a", true, EActionStart::LAST, group);
        Add("b", true, EActionStart::LAST, group);
        const int other = Add("other", true);
        queue.DoActions(1);
        EXPECT_FALSE(queue.IsAllActionsEnded(group));
        queue.OnActionComplete(a);
        Take();
        queue.CancelActions(group);
        EXPECT_EQ(Take(), (std::vector<std::string>{"ended a", "ended b"}))
            << "the completed action, still listed, is ended again as cancelled";
        EXPECT_TRUE(queue.IsAllActionsEnded(group));
        EXPECT_FALSE(queue.IsAllActionsEnded());
        EXPECT_TRUE(queue.IsAllActionsEnded("never used"));
        queue.CancelActions("never used");
        // Leaves nothing to start, so DoActions just skips the cancelled entries and empties the
        // list.
        queue.CancelAction(other);
        queue.DoActions();
        EXPECT_EQ(queue._pTotalCount(), 0);
        EXPECT_TRUE(queue.IsAllActionsEnded(group)) << "ids that left the queue count as ended";
    }
    // Ids of different kinds never match, even when they read the same; an empty id and a null
    // pointer are the same id.
    EXPECT_FALSE(ActionGroupId("42") == ActionGroupId(42));
    EXPECT_TRUE(ActionGroupId() == ActionGroupId(nullptr));
}

// An unmanaged queue keeps ended actions, so they can still be cancelled. Both events are then
// raised a second time, and handlers must cope with a repeated id.
TEST_F(ActionQueueTests, CancellingAnEndedActionEndsItAgain) {
    queue.SetActionRemovePolicy(EActionRemovePolicy::UNMANAGED);
    const int a = Add("a");
    queue.DoActions();
    Take();
    queue.CancelAction(a);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ended a", "all ended"}));
}

// A throwing action passes its error on, but does not stay running: it ends cancelled, so it holds no
// place among the running actions.
TEST_F(ActionQueueTests, AnActionThatThrowsEndsCancelledAndFreesItsPlace) {
    for (const bool isAsync : {false, true}) {
        queue.Reset();
        labels.push_back({queue.AddAction([] { throw std::runtime_error("send failed"); }, {}, isAsync, "bad"), "bad"});
        Add("good");
        EXPECT_THROW(queue.DoActions(1), std::runtime_error);
        EXPECT_EQ(Take(), (std::vector<std::string>{"started bad", "ended bad"}));
        EXPECT_EQ(queue._pActiveCount(), 0);
        queue.DoActions(1);
        EXPECT_EQ(Take(), (std::vector<std::string>{"started good", "run good", "ended good", "all ended"}));
    }
    // For a NOW action the error comes out of AddAction itself, so the caller gets no id to cancel
    // with; the queue has to free the place on its own.
    EXPECT_THROW(queue.AddAction([] { throw std::runtime_error("now"); }, {}, false, "now", {}, EActionStart::NOW),
                 std::runtime_error);
    EXPECT_EQ(queue._pActiveCount(), 0);
}

TEST_F(ActionQueueTests, ActionsAndEventsMayCallBackIntoTheQueue) {
    int selfId = -1;
    // Captured by reference because the id is known when AddAction returns. The action runs later,
    // inside DoActions, when selfId is already set.
    selfId = queue.AddAction([this, &selfId] { queue.OnActionComplete(selfId); }, {}, true, "self");
    Add("after");
    queue.DoActions(1);
    EXPECT_EQ(queue._pActiveCount(), 0) << "an asynchronous action may report itself from inside its call";

    queue.Reset();
    // The action clears the list that DoActions is working through, so the loop must not rely on
    // its position or on the current entry after the call.
    queue.AddAction([this] { queue.Reset(); });
    Add("forgotten");
    queue.DoActions();
    EXPECT_EQ(queue._pTotalCount(), 0) << "a reset from inside an action stops the run";

    queue.Reset();
    const int first = Add("first");
    const int second = Add("second");
    // Subscribed after the fixture's own handler, hence "started first" is traced before "ended
    // second". The started event comes before the action's call, so second is already cancelled
    // when first runs.
    queue._pOnActionStarted().Subscribe([this, first, second](int id) {
        if (id == first) queue.CancelAction(second);
    });
    Take();
    queue.DoActions();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"started first", "ended second", "run first", "ended first", "all ended"}));
}

}  // namespace

// A subscriber of the all-ended event may queue the next piece of work: it stays in the list and runs,
// under each removal policy, whether the subscriber adds it behind, next or now.
TEST_F(ActionQueueTests, WorkAddedWhenEverythingHasEndedRuns) {
    for (const EActionRemovePolicy policy :
         {EActionRemovePolicy::ON_ALL_ENDED, EActionRemovePolicy::ON_ONE_ENDED, EActionRemovePolicy::UNMANAGED}) {
        for (const EActionStart start : {EActionStart::LAST, EActionStart::NEXT, EActionStart::NOW}) {
            ActionQueue chained("Chained");
            chained.SetActionRemovePolicy(policy);
            std::vector<std::string> runs;
            bool followed = false;
            chained._pOnAllActionsEnded().Subscribe([&] {
                // The follow-up ends everything too and raises this event again. The flag lets one
                // follow-up through; without it the chain would never stop.
                if (std::exchange(followed, true)) return;
                chained.AddAction([&runs] { runs.push_back("follow-up"); }, {}, false, "follow-up", {}, start);
            });
            chained.AddAction([&runs] { runs.push_back("first"); });
            chained.DoActions();
            // Picks up a follow-up that the first call may have left waiting. The test accepts
            // either call as the one that runs it, but it must run exactly once.
            chained.DoActions();
            EXPECT_EQ(runs, (std::vector<std::string>{"first", "follow-up"}))
                << "policy " << static_cast<int>(policy) << ", start " << static_cast<int>(start);
            EXPECT_TRUE(chained._pIsAllActionsEnded());
        }
    }
}
