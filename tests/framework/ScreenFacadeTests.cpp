/*
 * Checks how a ScreenFacade registers screens, moves full screens through one main flow with a
 * history, and shows popups in further flows from a limited pool. The fixture creates its screens
 * first; a test then adds further screens or tweeners where it needs them, calls RegisterScreens
 * and drives the facade with show, back and end calls. A change without a tweener completes within
 * the call, while an animated one needs the tweener's Finish and then an engine step. Refused
 * requests are checked through counts of logged errors. The last test does without the fixture
 * because it must set a field before the facade starts.
 */
#include "framework/screens/ScreenFacade.h"
#include "framework/screens/ScreenFlow.h"
#include "framework/services/DebugGui.h"
#include "framework/startup/Facades.h"

#include "tests/framework/ScreenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BraskEngine::Facades;
using BraskEngine::ScreenBase;
using BraskEngine::ScreenFacade;
using BraskEngine::ScreenFlow;
using testing_support::OtherTestScreen;
using testing_support::ScreenTrace;
using testing_support::TakeScreenTrace;
using testing_support::TestScreen;
using testing_support::TestTweener;
using Trace = std::vector<std::string>;

namespace {

// Full screens A, B and C (depth 0) and popups P1 (depth 20), P2 (depth 10), P3 and P4 (depth 30).
class ScreenFacadeTests : public testing_support::ScreenTests {
protected:
    // The order of these calls is part of the tests: the registry test expects A to be the first
    // TestScreen found and P4 to be the last one registered.
    ScreenFacadeTests()
        : _a(AddScreen("A")),
          _b(AddScreen("B")),
          _c(AddScreen("C")),
          _p1(AddScreen("P1", 20)),
          _p2(AddScreen("P2", 10)),
          _p3(AddScreen("P3", 30)),
          _p4(AddScreen("P4", 30)) {}

    // Names in the main flow's history, oldest first, without the screen now showing. After A,
    // then B, it gives {"A"} while B is current.
    std::vector<std::string> History() const {
        std::vector<std::string> names;
        for (const auto& screen : _facade->_pMainScreenFlow()->_pScreenHistory()) names.push_back(screen->GetName());
        return names;
    }

    // Members are initialised in declaration order, not in the order of the constructor's list, so
    // moving one of these lines changes the order in which the screens are added.
    TestScreen& _a;
    TestScreen& _b;
    TestScreen& _c;
    TestScreen& _p1;
    TestScreen& _p2;
    TestScreen& _p3;
    TestScreen& _p4;
};

// ---- Registry ----------------------------------------------------------------------------------

TEST_F(ScreenFacadeTests, ScreensRegisterInOneBatchAndAreFoundByNameAndClass) {
    // Joins the fixture's seven screens, which gives the registry size of 8 below. It must be
    // added before RegisterScreens to be part of the same batch.
    auto& other = AddScreen<OtherTestScreen>("Other");
    RegisterScreens();
    EXPECT_EQ(Facades<ScreenFacade>::Instance(), _facade);
    EXPECT_EQ(_facade->_pScreens().size(), 8u);
    EXPECT_EQ(_facade->FindScreen("B"), &_b);
    // The lookup by name is case-sensitive, so "b" does not find B.
    EXPECT_EQ(_facade->FindScreen("b"), nullptr);
    EXPECT_EQ(_facade->GetScreenInstance<TestScreen>(), &_a) << "the first of the class";
    EXPECT_EQ(TestScreen::_pInstance(), &_p4) << "the last registered";
    EXPECT_EQ(_facade->GetScreenInstance<OtherTestScreen>(), &other);
    EXPECT_EQ(OtherTestScreen::_pInstance(), &other);
    // Seven TestScreens share one singleton slot. The first fills it and each of the six after it
    // logs this error but still replaces the holder, which is why the slot ends with P4.
    // OtherTestScreen has a slot of its own and adds no error here.
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenFacade] Different TestScreen singleton already registered!"),
              6u);

    const Trace trace = TakeScreenTrace();
    // A was added before P4, so finding P4's registration ahead of A's batch callback shows that
    // the callback waits for screens later in the batch. A screen may therefore look up its
    // neighbours in OnNewScreensRegistered.
    const auto firstBatchEnd = std::find(trace.begin(), trace.end(), "A.OnNewScreensRegistered");
    ASSERT_NE(firstBatchEnd, trace.end());
    EXPECT_EQ(std::count(trace.begin(), firstBatchEnd, std::string("P4.OnRegisterScreen")), 1)
        << "every screen registers before the batch ends";
}

TEST_F(ScreenFacadeTests, ScreensAreOrderedByDepthAmongTheirSiblings) {
    RegisterScreens();
    std::vector<int> depths;
    // GetComponent is dereferenced without a check, so this loop relies on each child of the
    // canvas carrying a ScreenBase.
    for (engine::GameObject* child : _canvas->GetChildren())
        depths.push_back(child->GetComponent<ScreenBase>()->_pDepth());
    // Equal depths may stand side by side: A, B and C all have 0, and P3 and P4 both have 30.
    // Their order among themselves is not checked.
    EXPECT_TRUE(std::is_sorted(depths.begin(), depths.end()));
    // 50 is above the highest depth in the fixture, 30, so A has to move from among the lowest
    // siblings to the last index.
    _a.SetDepth(50);
    EXPECT_EQ(_a.GetGameObject().GetSiblingIndex(), _canvas->GetChildCount() - 1);
}

TEST_F(ScreenFacadeTests, AScreenTemplateCopyIsRegisteredAtOnceOutsideABatch) {
    RegisterScreens();
    _engine->GetResources().RegisterTemplate("Screens/Shop", [](engine::GameObject& root) {
        root.AddComponent<engine::Canvas>();
        root.AddComponent<TestScreen>();
        // A scale other than 1 makes the reset visible: the copy must come out at 1 although its
        // template has 2.
        root.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    });
    engine::GameObject* shopTemplate = _engine->GetResources().LoadTemplate("Screens/Shop");
    ASSERT_NE(shopTemplate, nullptr);
    // Throws away the trace of the first batch. Otherwise A's callback from that batch would be
    // counted again below and give 2 instead of 1.
    TakeScreenTrace();

    ScreenBase* copy = _facade->LoadScreenPrefab(shopTemplate->GetComponent<TestScreen>());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Shop");
    EXPECT_EQ(copy->GetGameObject().GetParent(), _canvas);
    // The copy starts inactive and stays hidden until it is shown, although the template it was
    // made from is active.
    EXPECT_FALSE(copy->GetGameObject().IsActiveSelf());
    EXPECT_EQ(copy->GetGameObject().GetTransform().GetLocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(shopTemplate->IsActiveSelf()) << "the template's own flag is restored";
    EXPECT_EQ(_facade->FindScreen("Shop"), copy);
    const Trace trace = TakeScreenTrace();
    // A copy loaded on its own counts as a batch of one. Screens registered earlier are told about
    // it as well as the copy itself, once each.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("A.OnNewScreensRegistered")), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("Shop.OnNewScreensRegistered")), 1);

    EXPECT_EQ(_facade->LoadScreenPrefab(nullptr), nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenFacade] LoadScreenPrefab: Null prefab"), 1u);
}

TEST_F(ScreenFacadeTests, ACopyThatAsksForTheSecondaryCanvasGoesUnderItWhenThereIsOne) {
    RegisterScreens();
    _engine->GetResources().RegisterTemplate("Screens/Overlay", [](engine::GameObject& root) {
        root.AddComponent<TestScreen>()->_isUseSecondaryRootCanvas = true;
    });
    auto* prefab = _engine->GetResources().LoadTemplate("Screens/Overlay")->GetComponent<TestScreen>();
    // Without a secondary canvas the copy is still made. It falls back to the main canvas, and the
    // error is the sign that the request could not be met.
    ScreenBase* first = _facade->LoadScreenPrefab(prefab);
    EXPECT_EQ(first->GetGameObject().GetParent(), _canvas);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenFacade] No secondary canvas"), 1u);

    engine::GameObject& secondary = engine::GameObject::Create("Secondary", true);
    _facade->_secondaryCanvas = secondary.AddComponent<engine::Canvas>();
    // The canvas is looked up on each load, so the same prefab now lands under the secondary one.
    // The first copy is not expected to move.
    EXPECT_EQ(_facade->LoadScreenPrefab(prefab)->GetGameObject().GetParent(), &secondary);
}

// ---- The main flow and its history ---------------------------------------------------------------

TEST_F(ScreenFacadeTests, FullScreensGoThroughTheMainFlowWithHistory) {
    RegisterScreens();
    _facade->ShowScreen("A");
    _facade->ShowScreen("B");
    // The second argument clears the history and the third adds the screen being left. With both
    // false, B is left without a trace and the history stays {"A"}.
    _facade->ShowScreen("C", false, false);
    EXPECT_EQ(CurrentName(), "C");
    EXPECT_EQ(History(), (Trace{"A"})) << "C was shown without adding B";

    _facade->ShowScreen("B");
    EXPECT_EQ(History(), (Trace{"A", "C"}));
    // Going back takes the last entry off the history and does not add the screen it leaves. From
    // B with {"A", "C"} this shows C and leaves {"A"}; the next call shows A and leaves nothing.
    _facade->ShowPreviousScreen();
    EXPECT_EQ(CurrentName(), "C");
    _facade->ShowPreviousScreen();
    EXPECT_EQ(CurrentName(), "A");
    EXPECT_TRUE(History().empty());

    int completed = 0;
    _facade->ShowPreviousScreen([&completed] { ++completed; });
    EXPECT_EQ(completed, 1) << "an empty history only completes";
    EXPECT_EQ(CurrentName(), "A");
}

TEST_F(ScreenFacadeTests, ClearingTheHistoryWinsOverAddingToIt) {
    RegisterScreens();
    _facade->ShowScreen("A");
    _facade->ShowScreen("B");
    // The history holds A here and B would be added by the third argument. Since clearing wins,
    // neither of them remains.
    _facade->ShowScreen("C", true, true);
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(CurrentName(), "C");
}

TEST_F(ScreenFacadeTests, UnknownNamesAreReportedAndEmptyNamesIgnored) {
    RegisterScreens();
    // Registering seven screens of one class logs singleton errors. They are dropped here so that
    // the total of one error below belongs to the unknown name alone.
    _log.Clear();
    _facade->ShowScreen("Nowhere");
    _facade->ShowScreen("");
    EXPECT_EQ(_log.Count(engine::LogType::Error, "ScreenFacade: Failed to find screen: Nowhere"), 1u);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 1u);
    // The cast selects the overload that takes a screen instead of a name. Unlike an empty name, a
    // null screen reaches the flow and is reported there.
    _facade->ShowScreen(static_cast<ScreenBase*>(nullptr));
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenFlow] Null nextScreen"), 1u);
}

TEST_F(ScreenFacadeTests, ASecondChangeDuringTheOutStageRedirectsIt) {
    // A's exit is animated and blocks the change, which holds the flow in the out stage until
    // Finish is called. This gives the second ShowScreen a moment to arrive before B has come in.
    TestTweener& exitA = AddTweener(_a, false, true);
    RegisterScreens();
    _facade->ShowScreen(&_a);
    int first = 0;
    int second = 0;
    _facade->ShowScreen(&_b, false, true, [&first] { ++first; });
    EXPECT_TRUE(_facade->_pIsAnyScreenTweening());
    // Replaces the waiting target together with its callback, so B is never shown and the first
    // callback is dropped. A was put into the history by the first call and must not be added
    // twice.
    _facade->ShowScreen(&_c, false, true, [&second] { ++second; });
    exitA.Finish();
    _engine->Step();
    EXPECT_EQ(CurrentName(), "C");
    EXPECT_FALSE(_b._pIsShowing());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(History(), (Trace{"A"})) << "what the first call added";
    EXPECT_FALSE(_facade->_pIsAnyScreenTweening());
}

TEST_F(ScreenFacadeTests, ASecondChangeDuringTheInStageExitsTheIncomingScreenAtOnce) {
    TestTweener& tweenB = AddTweener(_b, true, true);
    RegisterScreens();
    _facade->ShowScreen(&_a);
    int first = 0;
    int second = 0;
    // A has no tweener and leaves at once, so the flow is already in its in stage when the call
    // returns. B counts as the flow's current screen there, though its show has not completed.
    _facade->ShowScreen(&_b, false, true, [&first] { ++first; });
    EXPECT_TRUE(MainFlow()._pIsTransitioningIn());
    EXPECT_EQ(MainFlow()._pCurrentScreen(), &_b);
    _facade->ShowScreen(&_c, false, true, [&second] { ++second; });
    EXPECT_FALSE(_b._pIsShowing());
    EXPECT_EQ(tweenB._beginsOut, 0) << "exited without animation";
    EXPECT_EQ(CurrentName(), "C");
    EXPECT_EQ(History(), (Trace{"A"})) << "B is not added";
    // Gives a late callback the chance to run, so that a first count of 0 shows it was dropped and
    // not merely delayed.
    _engine->StepFrames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ScreenFacadeTests, GoingBackDuringAChangeOnlyCompletes) {
    TestTweener& exitA = AddTweener(_a, false, true);
    RegisterScreens();
    _facade->ShowScreen(&_c);
    _facade->ShowScreen(&_a);
    _facade->ShowScreen(&_b);
    int completed = 0;
    // A is still leaving for B. The request neither takes an entry off the history nor changes the
    // target; its callback runs at once, and the change to B goes on to leave {"C", "A"}.
    _facade->ShowPreviousScreen([&completed] { ++completed; });
    EXPECT_EQ(completed, 1);
    exitA.Finish();
    _engine->Step();
    EXPECT_EQ(CurrentName(), "B");
    EXPECT_EQ(History(), (Trace{"C", "A"}));
}

TEST_F(ScreenFacadeTests, TheCurrentScreenChangesWhenTheIncomingShowHasCompleted) {
    TestTweener& exitA = AddTweener(_a, false, true);
    TestTweener& showP1 = AddTweener(_p1, true, false);
    RegisterScreens();
    int changes = 0;
    ScreenFacade::_pOnCurrentScreenChanged().Subscribe([&changes] { ++changes; });
    _facade->ShowScreen(&_a);
    EXPECT_EQ(changes, 1);
    // A's exit is still playing, so A stays the current screen and keeps receiving back presses
    // until B has come in. Code that reads the current screen right after ShowScreen may see the
    // old one.
    _facade->ShowScreen(&_b);
    EXPECT_EQ(CurrentName(), "A");
    PressBack();
    EXPECT_EQ(_a._backPresses, 1) << "a press during the change goes to the old screen";
    exitA.Finish();
    _engine->Step();
    EXPECT_EQ(CurrentName(), "B");

    _facade->ShowPopupOverlay(&_p1);
    // A frame passes without Finish to show that time alone does not make P1 current. The final
    // count of 3 is one change each for A, B and P1.
    _engine->Step();
    EXPECT_EQ(CurrentName(), "B") << "a popup becomes current once its show has completed";
    showP1.Finish();
    _engine->Step();
    EXPECT_EQ(CurrentName(), "P1");
    EXPECT_EQ(changes, 3);
}

TEST_F(ScreenFacadeTests, EndingAMainFlowScreenLeavesTheMainFlowEmptyAndActive) {
    RegisterScreens();
    _facade->ShowScreen(&_a);
    // The main flow is not given back as a popup's flow is. It stays active with no screen, and A
    // goes into its history.
    _a.EndFlow();
    EXPECT_EQ(CurrentName(), "<none>");
    EXPECT_EQ(MainFlow()._pCurrentScreen(), nullptr);
    ASSERT_EQ(_facade->_pActiveScreenFlows().size(), 1u);
    EXPECT_EQ(_facade->_pActiveScreenFlows().front().get(), &MainFlow());
    EXPECT_EQ(History(), (Trace{"A"}));
    // The history still holds A, so it is the lack of a current screen, not an empty history, that
    // makes both calls do nothing.
    _a.NavigateBack();
    _facade->ShowPreviousScreen();
    EXPECT_EQ(CurrentName(), "<none>") << "an empty flow has nothing to go back from";
}

// ---- Popups -------------------------------------------------------------------------------------

TEST_F(ScreenFacadeTests, APopupShowsInAFlowOfItsOwnAndGivesItBackWhenItEnds) {
    RegisterScreens();
    _facade->ShowScreen(&_a);
    int shown = 0;
    std::vector<std::string> order;
    _facade->ShowPopupOverlay(
        &_p1, [&shown] { ++shown; },
        [this, &order] {
            // Recording the number of flows shows the moment of the callback: the popup's flow
            // still counts as active, giving 2, and is gone once EndFlow has finished, giving 1.
            order.push_back("onFlowEnd with " + std::to_string(_facade->_pActiveScreenFlows().size()) + " flows");
        });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(CurrentName(), "P1");
    EXPECT_TRUE(_facade->_pMoreThanOneFlowActive());
    EXPECT_NE(_p1._pScreenFlow(), &MainFlow());
    EXPECT_TRUE(_facade->IsScreenOnTop(&_p1));
    EXPECT_FALSE(_facade->IsScreenOnTop(&_a));

    _p1.EndFlow([&order] { order.push_back("onComplete"); });
    EXPECT_EQ(order, (Trace{"onFlowEnd with 2 flows", "onComplete"}));
    EXPECT_EQ(_facade->_pActiveScreenFlows().size(), 1u);
    EXPECT_EQ(CurrentName(), "A");
    EXPECT_FALSE(_p1._pIsShowing());
}

TEST_F(ScreenFacadeTests, AShowingPopupIsNotShownAgainAndItsNewEndCallbackJoinsItsFlow) {
    TestTweener& showP1 = AddTweener(_p1, true, false);
    RegisterScreens();
    _facade->ShowScreen(&_a);
    int ends = 0;
    _facade->ShowPopupOverlay(&_p1, {}, [&ends] { ++ends; });
    int shownAgain = 0;
    // P1 is already up, so no second flow is taken and its animation does not restart. The shown
    // callback runs at once, and the end callback is kept beside the first, so one EndFlow later
    // runs both.
    _facade->ShowPopupOverlay(
        &_p1, [&shownAgain] { ++shownAgain; }, [&ends] { ++ends; });
    EXPECT_EQ(shownAgain, 1) << "at once, while it still animates in";
    EXPECT_EQ(showP1._beginsIn, 1);
    EXPECT_EQ(_facade->_pActiveScreenFlows().size(), 2u);
    showP1.Finish();
    _engine->Step();
    _p1.EndFlow();
    EXPECT_EQ(ends, 2);
}

TEST_F(ScreenFacadeTests, AtMostThreePopupsShowBesideTheMainFlow) {
    RegisterScreens();
    _facade->ShowScreen(&_a);
    // Three popups and the main flow use up the default of four flows. P4 is then refused, and
    // neither its shown nor its end callback runs.
    for (TestScreen* popup : {&_p1, &_p2, &_p3}) _facade->ShowPopupOverlay(popup);
    int callbacks = 0;
    _facade->ShowPopupOverlay(
        &_p4, [&callbacks] { ++callbacks; }, [&callbacks] { ++callbacks; });
    EXPECT_FALSE(_p4._pIsShowing());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "ScreenFacade: ShowScreenInNewFlow: Failed to create new flow"), 1u);

    // Keeps the flow's address before P2 lets go of it. It becomes the one free flow, so P4 must
    // be given exactly this one.
    ScreenFlow* freed = _p2._pScreenFlow();
    _p2.EndFlow();
    _facade->ShowPopupOverlay(&_p4);
    EXPECT_TRUE(_p4._pIsShowing());
    EXPECT_EQ(_p4._pScreenFlow(), freed);
    _facade->ShowPopupOverlay(nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenFlow] Null nextScreen"), 1u);
}

TEST_F(ScreenFacadeTests, PopupsStackByDepthNotByOpeningOrder) {
    RegisterScreens();
    _facade->ShowScreen(&_a);
    _facade->ShowPopupOverlay(&_p1);  // depth 20
    _facade->ShowPopupOverlay(&_p2);  // depth 10
    EXPECT_EQ(CurrentName(), "P1");
    // Flows are ordered by depth from the bottom up: 0 for A, 10 for P2 and 20 for P1. P1 was
    // opened first but stays on top, so the back press goes to it.
    EXPECT_EQ(_facade->_pCurrentLocation(), "A.P2.P1");
    PressBack();
    EXPECT_EQ(_p1._backPresses, 1);
    EXPECT_EQ(_p2._backPresses, 0);
    EXPECT_EQ(_a._backPresses, 0);
}

TEST_F(ScreenFacadeTests, APopupThatIsALayerIsNeverCurrentAndTheBackKeyGoesBelowIt) {
    // Depth 40 would put Hud above the other screens. Being a layer keeps it from becoming
    // current, so A receives the back press beneath it.
    auto& hud = AddScreen("Hud", 40, true);
    RegisterScreens();
    _facade->ShowScreen(&_a);
    _facade->ShowPopupOverlay(&hud);
    EXPECT_TRUE(hud._pIsShowing());
    EXPECT_EQ(CurrentName(), "A");
    PressBack();
    EXPECT_EQ(_a._backPresses, 1);
    EXPECT_EQ(hud._backPresses, 0);
}

TEST_F(ScreenFacadeTests, TheLocationNamesTheScreensOfTheFlowsAndRemembersThePreviousOne) {
    RegisterScreens();
    int changes = 0;
    ScreenFacade::_pOnCurrentLocationChanged().Subscribe([&changes] { ++changes; });
    EXPECT_FALSE(_facade->_pCurrentLocation().has_value());
    _facade->ShowScreen(&_a);
    EXPECT_EQ(_facade->_pCurrentLocation(), "A");
    _facade->ShowPopupOverlay(&_p1);
    EXPECT_EQ(_facade->_pCurrentLocation(), "A.P1");
    _p1.EndFlow();
    EXPECT_EQ(_facade->_pCurrentLocation(), "A");
    // The previous location is the one just left, popup part included. The three changes are to
    // "A", to "A.P1" and back to "A".
    EXPECT_EQ(_facade->_pPreviousLocation(), "A.P1");
    EXPECT_EQ(changes, 3);
}

TEST_F(ScreenFacadeTests, TheBackKeyReachesTheCurrentScreenAndItsLayersUntilHandled) {
    auto& layer = AddScreen("Layer");
    RegisterScreens();
    _a.AddLayer(&layer);
    layer._handlesBack = true;
    _b._handlesBack = true;
    _facade->ShowScreen(&_a);
    EXPECT_TRUE(layer._pIsShowing());
    // A gets the press first and does not handle it, so it passes on to the layer, which does.
    PressBack();
    EXPECT_EQ(_a._backPresses, 1);
    EXPECT_EQ(layer._backPresses, 1);
}

TEST_F(ScreenFacadeTests, ActiveScreensAreVisitedFlowByFlowWithTheirLayers) {
    auto& layer = AddScreen("Layer");
    RegisterScreens();
    _a.AddLayer(&layer);
    _facade->ShowScreen(&_a);
    _facade->ShowPopupOverlay(&_p1);
    std::vector<std::string> visited;
    _facade->ForEachActiveScreen([&visited](ScreenBase& screen) { visited.push_back(screen.GetName()); });
    // The main flow comes first, each screen is followed by its layers, and popup flows come
    // after. Layer and P1 are also TestScreens, so the search by type below returns A because it
    // is visited first.
    EXPECT_EQ(visited, (Trace{"A", "Layer", "P1"}));
    EXPECT_EQ(_facade->FindActiveScreen([](ScreenBase& screen) { return screen.GetName() == "Layer"; }), &layer);
    EXPECT_EQ(_facade->FindActiveScreen({}), nullptr);
    EXPECT_EQ(_facade->FindActiveScreenOfType<TestScreen>(), &_a);
    EXPECT_EQ(_facade->FindActiveScreenOfType<OtherTestScreen>(), nullptr);
}

// ---- Faults the framework handles soundly ----------------------------------------------------------

TEST_F(ScreenFacadeTests, AStaleEndFlowOnAFlowBackInThePoolDoesNothing) {
    TestTweener& lingering = AddTweener(_p3, false, true, false);  // an exit that outlives the change
    RegisterScreens();
    _log.Clear();
    _facade->ShowScreen(&_a);
    _facade->ShowPopupOverlay(&_p1);
    _facade->ShowPopupOverlay(&_p2);
    int p3Ends = 0;
    _facade->ShowPopupOverlay(&_p3, {}, [&p3Ends] { ++p3Ends; });
    // Must be read before EndFlow, since P3 no longer points to its flow once that has gone back
    // to the pool.
    ScreenFlow* const p3Flow = _p3._pScreenFlow();
    _p3.EndFlow();
    _engine->Step();  // the soft exit ends the flow, which goes back to the pool while P3 still exits
    EXPECT_EQ(p3Ends, 1);
    EXPECT_TRUE(_p3._pIsTweening());

    int p4Ends = 0;
    // The main flow, P1 and P2 hold the other three flows, so P4 can only get the one P3 gave
    // back. If P3 still held it, the EndFlow calls below would close P4.
    _facade->ShowPopupOverlay(&_p4, {}, [&p4Ends] { ++p4Ends; });
    EXPECT_EQ(_p4._pScreenFlow(), p3Flow) << "P4 took the flow P3 was shown in";
    EXPECT_EQ(_p3._pScreenFlow(), nullptr) << "P3 dropped its hold on the flow given back";
    for (int frame = 0; frame < 3; ++frame) {
        _p3.EndFlow();  // repeated until it has left, as an overlay does
        _engine->Step();
    }
    EXPECT_EQ(p3Ends, 1) << "the end callback runs once";
    EXPECT_TRUE(_p4._pIsShowing()) << "another popup's flow is not ended";
    EXPECT_EQ(p4Ends, 0);
    EXPECT_EQ(CurrentName(), "P4");
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);

    // When P3's exit ends it hides only P3. Its old flow now belongs to P4 and must not be touched
    // by this late completion.
    lingering.Finish();
    _engine->Step();
    EXPECT_FALSE(_p3._pIsShowing());
    EXPECT_TRUE(_p4._pIsShowing());
}

// ---- Conversion and debug view ---------------------------------------------------------------------

TEST_F(ScreenFacadeTests, ScreenPointsBecomeWorldPointsOnTheMainCanvasThroughTheUiCamera) {
    RegisterScreens();
    // Starts with values other than zero so that the check below can tell a point reset by the
    // failed call from one left as it was.
    engine::Vector3 world{1.0f, 2.0f, 3.0f};
    EXPECT_FALSE(_facade->ScreenToCanvasWorldPoint({540.0f, 960.0f}, world)) << "no camera";
    EXPECT_EQ(world, (engine::Vector3{0.0f, 0.0f, 0.0f}));

    engine::GameObject& camera = engine::GameObject::Create("UICamera");
    _facade->_uguiUICamera = camera.AddComponent<engine::Camera>();
    EXPECT_EQ(_facade->_pMainUICamera(), _facade->_uguiUICamera.Get());
    EXPECT_TRUE(_facade->ScreenToCanvasWorldPoint({540.0f, 960.0f}, world));
    // The camera is now set, so this failure comes from the null argument alone.
    EXPECT_FALSE(_facade->ScreenToCanvasWorldPoint({540.0f, 960.0f}, nullptr, world));
}

TEST_F(ScreenFacadeTests, TheDebugViewDrawsAColumnPerFlow) {
    RegisterScreens();
    _facade->ShowScreen(&_a);
    _facade->ShowScreen(&_b);
    _facade->ShowPopupOverlay(&_p1);
    std::vector<std::string> boxes;
    BraskEngine::DebugGui::InstallBoxDrawer([&boxes](const engine::Rect& area, const std::string& text) {
        // Cutting the coordinates to whole numbers gives texts that can be compared exactly.
        boxes.push_back(std::to_string(static_cast<int>(area.x)) + "," + std::to_string(static_cast<int>(area.y)) +
                        " " + std::to_string(static_cast<int>(area.width)) + "x" +
                        std::to_string(static_cast<int>(area.height)) + " " + text);
    });
    _facade->DebugRender();
    // The drawer holds a reference to the local list of boxes, so it has to be removed before the
    // test returns.
    BraskEngine::DebugGui::InstallBoxDrawer({});
    // Each flow gets a column 180 wide, so the second starts at 25 + 180 = 205. The current screen
    // is at the top, and the main flow's history entry A is 50 below it.
    EXPECT_EQ(boxes, (Trace{"25,25 180x25 B", "25,75 180x25 A", "205,25 180x25 P1"}));
}

TEST(ScreenFacadeSetUp, AFlowCountOutOfRangeIsRefusedForTheDefault) {
    // Declared before the engine so that it is already capturing when the engine boots and is
    // destroyed after it.
    engine::LogCapture log;
    testing_support::BootedEngine engine;
    engine::GameObject& object = engine::GameObject::Create("ScreenFacade", true);
    // The object is kept inactive while the component is added, so the facade has not yet read the
    // flow count when the next lines set it. Activating the object then makes it check the value.
    object.SetActive(false);
    auto& facade = *object.AddComponent<ScreenFacade>();
    facade._screenFlowCountMax = 1'000'000'000;
    object.SetActive(true);
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[ScreenFacade] Screen flow count out of range (1 to 64): 1000000000; using 4"),
              1u);
    // The refused value is overwritten by the default, and the facade still starts with a working
    // main flow.
    EXPECT_EQ(facade._screenFlowCountMax, 4);
    ASSERT_NE(facade._pMainScreenFlow(), nullptr);
}

}  // namespace
