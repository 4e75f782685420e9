/*
 * Drives changes between screens that share layers, partly through the facade and its main flow,
 * partly on a ScreenTransition held by the test itself. The fixture builds seven named screens,
 * three of which serve as layers, and the tests check which of them show and which steps were
 * traced. Tweeners hold a change open in its OUT or IN stage; the tests finish the exit ones and
 * then step the engine. Where no tweener is involved, the change runs to its end inside the call
 * that starts it.
 */
#include "framework/screens/ScreenFlow.h"
#include "framework/screens/ScreenTransition.h"

#include "tests/framework/ScreenTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using BraskEngine::ScreenBase;
using BraskEngine::ScreenFlow;
using BraskEngine::ScreenTransition;
using testing_support::ScreenTrace;
using testing_support::TakeScreenTrace;
using testing_support::TestScreen;
using testing_support::TestTweener;
using Trace = std::vector<std::string>;

namespace {

// Screens A and B share the layer L2; A also has L1, B also L3; C has no layers; D shares L1 with A.
class ScreenTransitionTests : public testing_support::ScreenTests {
protected:
    // All seven screens are added and registered before any layer is assigned, because the layer
    // lists refer to the screens by address. The closing TakeScreenTrace discards whatever the
    // setup recorded, so a test starts with an empty trace.
    ScreenTransitionTests() {
        for (const char* name : {"A", "B", "C", "D", "L1", "L2", "L3"}) _screens.push_back(&AddScreen(name));
        RegisterScreens();
        A().SetLayers({&L1(), &L2()});
        B().SetLayers({&L2(), &L3()});
        D().SetLayers({&L1()});
        TakeScreenTrace();
    }

    // The name must be one of the seven added in the constructor: the search result is
    // dereferenced unchecked, and for an unknown name that would be the end iterator.
    TestScreen& Screen(const std::string& name) {
        return **std::find_if(_screens.begin(), _screens.end(),
                              [&name](const TestScreen* screen) { return screen->GetName() == name; });
    }
    TestScreen& A() { return Screen("A"); }
    TestScreen& B() { return Screen("B"); }
    TestScreen& C() { return Screen("C"); }
    TestScreen& D() { return Screen("D"); }
    TestScreen& L1() { return Screen("L1"); }
    TestScreen& L2() { return Screen("L2"); }
    TestScreen& L3() { return Screen("L3"); }

    // The showing screens, in the fixture's order.
    std::vector<std::string> Showing() {
        // Walks _screens rather than the order of showing, so expected lists are written in the
        // order A, B, C, D, L1, L2, L3 whichever screen came up first.
        std::vector<std::string> names;
        for (TestScreen* screen : _screens) {
            if (screen->_pIsShowing()) names.push_back(screen->GetName());
        }
        return names;
    }
    // The steps of one screen in the trace.
    static Trace StepsOf(const Trace& trace, const std::string& name) {
        Trace steps;
        for (const std::string& entry : trace) {
            if (entry.starts_with(name + ".")) steps.push_back(entry.substr(name.size() + 1));
        }
        return steps;
    }

    std::vector<TestScreen*> _screens;
};

TEST_F(ScreenTransitionTests, SharedLayersStayUpWhileTheOthersExitAndShow) {
    Facade().ShowScreen(&A());
    EXPECT_EQ(Showing(), (Trace{"A", "L1", "L2"}));
    // Drops the steps of showing A; otherwise L2's first appearance would still be in the trace
    // and the emptiness check below would fail.
    TakeScreenTrace();

    int completed = 0;
    Facade().ShowScreen(&B(), false, true, [&completed] { ++completed; });
    EXPECT_EQ(completed, 1) << "without animations the whole change happens inside the call";
    EXPECT_EQ(Showing(), (Trace{"B", "L2", "L3"}));
    const Trace trace = TakeScreenTrace();
    EXPECT_TRUE(StepsOf(trace, "L2").empty()) << "the shared layer is neither exited nor shown again";
    EXPECT_EQ(StepsOf(trace, "L1"), (Trace{"OnExitScreen", "OnScreenExitComplete", "OnScreenSoftExitComplete"}));
    EXPECT_EQ(StepsOf(trace, "L3"), (Trace{"OnInitialise", "OnShowScreen", "OnScreenShowComplete"}));
    EXPECT_EQ(CurrentName(), "B");
}

TEST_F(ScreenTransitionTests, AChangeToNoScreenCompletesAfterTheExit) {
    Facade().ShowScreen(&C());
    int completed = 0;
    Facade().ShowNoScreen(false, true, [&completed] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Showing().empty());
    EXPECT_EQ(MainFlow()._pCurrentScreen(), nullptr);
    EXPECT_EQ(CurrentName(), "<none>");
}

TEST_F(ScreenTransitionTests, RedirectingAwayFromASharedLayerExitsItWithinTheRunningStage) {
    // Both exits are held open by tweeners, so the change to B stays in its OUT stage and can
    // still be redirected.
    TestTweener& exitA = AddTweener(A(), false, true);
    TestTweener& exitL2 = AddTweener(L2(), false, true);
    Facade().ShowScreen(&A());
    Facade().ShowScreen(&B());
    EXPECT_TRUE(MainFlow()._pIsTransitioningOut());
    EXPECT_TRUE(L2()._pIsShowing());

    // A redirect weighs the running exit against the new target: B would have kept L2, but C has
    // no layers, so L2 joins the screens that are leaving.
    Facade().ShowScreen(&C());
    EXPECT_EQ(exitL2._beginsOut, 1) << "L2 is no longer shared: it exits now";
    exitA.Finish();
    _engine->StepFrames(2);
    EXPECT_TRUE(MainFlow()._pIsTransitioningOut()) << "the stage waits for L2 too";
    exitL2.Finish();
    _engine->Step();
    EXPECT_EQ(Showing(), (Trace{"C"}));
    EXPECT_FALSE(B()._pIsShowing());
}

TEST_F(ScreenTransitionTests, ALayerSharedOnlyThroughTheRedirectionEndsHidden) {
    TestTweener& exitA = AddTweener(A(), false, true);
    TestTweener& exitL1 = AddTweener(L1(), false, true);
    Facade().ShowScreen(&A());
    Facade().ShowScreen(&B());  // A and L1 exit, L2 is kept
    Facade().ShowScreen(&D());  // D shares L1, which is already exiting, and not L2
    EXPECT_FALSE(L2()._pIsShowing());
    exitA.Finish();
    exitL1.Finish();
    _engine->Step();
    EXPECT_EQ(Showing(), (Trace{"D"}));
    // An exit already begun is not turned back: L1 ends hidden although D lists it.
    EXPECT_FALSE(L1()._pIsShowing());
}

TEST_F(ScreenTransitionTests, TheNextScreenBeginsOnceTheBlockingExitAnimationsAreDone) {
    // The last argument sets whether the exit animation holds back the next screen; A gets one of
    // each kind, so the soft exit and the full exit fall in different frames.
    TestTweener& blocking = AddTweener(A(), false, true, true);
    TestTweener& nonBlocking = AddTweener(A(), false, true, false);
    Facade().ShowScreen(&A());
    Facade().ShowScreen(&C());
    _engine->StepFrames(2);
    EXPECT_FALSE(C()._pIsShowing());

    blocking.Finish();
    _engine->Step();
    EXPECT_TRUE(C()._pIsShowing()) << "the soft exit lets the next screen begin";
    EXPECT_TRUE(A()._pIsTweening());
    EXPECT_TRUE(A().GetGameObject().IsActiveSelf());
    EXPECT_EQ(StepsOf(TakeScreenTrace(), "A").back(), "OnScreenSoftExitComplete");

    nonBlocking.Finish();
    _engine->Step();
    EXPECT_FALSE(A()._pIsShowing());
    EXPECT_FALSE(A().GetGameObject().IsActiveSelf());
}

TEST_F(ScreenTransitionTests, CancellingTheInStageHidesTheIncomingScreenAndKeepsTheSharedLayers) {
    ScreenFlow flow;
    A().ShowScreen(&flow, false);
    A().AddLayer(&L2());  // shown with A
    // The entry tweener is never finished, so Init returns with the transition still in its IN
    // stage, the one stage in which Cancel is accepted.
    AddTweener(B(), true, false);
    ScreenTransition transition;
    int completed = 0;
    int shown = 0;
    B()._pOnShowComplete().Subscribe([&shown] { ++shown; });
    transition.Init(&A(), &B(), [&completed] { ++completed; });
    EXPECT_EQ(transition._pCurrentStage(), ScreenTransition::EStage::IN);
    EXPECT_EQ(transition._pCurrentScreen(), &B());
    EXPECT_EQ(Showing(), (Trace{"B", "L2", "L3"}));

    transition.Cancel();
    EXPECT_EQ(transition._pCurrentStage(), ScreenTransition::EStage::NULL_STAGE);
    EXPECT_EQ(Showing(), (Trace{"L2"}));
    _engine->StepFrames(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(shown, 0);
}

TEST_F(ScreenTransitionTests, OperationsOutsideTheirStageAreErrorsThatChangeNothing) {
    ScreenTransition transition;
    int completed = 0;
    // The cast picks the overload that takes an outgoing screen, since Init also accepts a
    // ScreenFlow and a bare nullptr would fit both pointers.
    transition.Init(static_cast<ScreenBase*>(nullptr), &B(), [&completed] { ++completed; });
    transition.Modify(&C());
    transition.Cancel();
    transition.BeginBlockNextScreenJob();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(transition._pCurrentStage(), ScreenTransition::EStage::NULL_STAGE);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenTransition] Null screenOut"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenTransition] Can only modify transition in OUT stage!"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenTransition] Can only cancel transition in IN stage!"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenTransition] Unexpected stage: NULL"), 1u);

    ScreenFlow flow;
    AddTweener(C(), true, false);
    // Starting from a flow leaves no screen to exit, and C's entry tweener keeps the stage at IN,
    // where EndBlockNextScreenJob is refused.
    transition.Init(&flow, &C(), {});
    transition.EndBlockNextScreenJob();
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenTransition] Unexpected stage: IN"), 1u);
}

}  // namespace
