/*
 * Pins down the life of a single screen without a facade driving it: showing, waiting for
 * animations, exiting, cancelling, and its layers, back key, depth and safe area. The test screens
 * write their callbacks to a shared trace, and test tweeners stand for animations that run until a
 * test finishes them, so both the order of calls and the moment of completion can be checked.
 * Phases that depend on animations are completed by stepping the engine; without animations they
 * complete inside the call. The last tests need no fixture: static helpers, and a first show with
 * localised texts.
 */
#include "framework/localisation/BraskNGUILocalize.h"
#include "framework/screens/ScreenBase.h"
#include "framework/startup/JobCounter.h"

#include "tests/framework/LocalisationTestSupport.h"
#include "tests/framework/ScreenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/PlainText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BraskEngine::ScreenBase;
using testing_support::TakeScreenTrace;
using testing_support::TestScreen;
using testing_support::TestTweener;
using Trace = std::vector<std::string>;

namespace {

class ScreenBaseTests : public testing_support::ScreenTests {
protected:
    ScreenBaseTests() {
        _a = &AddScreen("A");
        RegisterScreens();
        // Taking the trace also empties it. The trace is shared between tests, so this drops
        // whatever was recorded earlier and lets each test compare against its own calls alone.
        TakeScreenTrace();
    }

    TestScreen* _a = nullptr;
};

TEST_F(ScreenBaseTests, AShowWithoutAnimationsCompletesInsideTheCall) {
    _a->_pOnShowComplete().Subscribe([] { testing_support::ScreenTrace().push_back("event"); });
    _a->ShowScreen(nullptr, false, [] { testing_support::ScreenTrace().push_back("callback"); });
    // The order is part of the contract: the screen's own completion hook, then the caller's
    // callback, then the public event. OnInitialise belongs to the first show only.
    EXPECT_EQ(TakeScreenTrace(),
              (Trace{"A.OnInitialise", "A.OnShowScreen", "A.OnScreenShowComplete", "callback", "event"}));
    EXPECT_TRUE(_a->_pIsShowing());
    EXPECT_TRUE(_a->GetGameObject().IsActiveSelf());
    EXPECT_EQ(_a->_pCurrentTweenType(), ScreenBase::ScreenTweenType::Idle);

    _a->ExitScreen(false);
    EXPECT_EQ(TakeScreenTrace(), (Trace{"A.OnExitScreen", "A.OnScreenExitComplete"}));
    EXPECT_FALSE(_a->_pIsShowing());
    EXPECT_FALSE(_a->GetGameObject().IsActiveSelf());
    // No callback is passed this time, but the event subscription from above is still there, so
    // "event" ends the trace again.
    _a->ShowScreen(nullptr, false);
    EXPECT_EQ(TakeScreenTrace(), (Trace{"A.OnShowScreen", "A.OnScreenShowComplete", "event"})) << "initialised once";
}

TEST_F(ScreenBaseTests, AShowWaitsForItsAnimationsAndAShowingScreenCompletesAtOnce) {
    TestTweener& tweener = AddTweener(*_a, true, false);
    int first = 0;
    int second = 0;
    _a->ShowScreen(nullptr, false, [&first] { ++first; });
    EXPECT_EQ(_a->_pCurrentTweenType(), ScreenBase::ScreenTweenType::TweenIn);
    _engine->StepFrames(3);
    EXPECT_EQ(first, 0);

    // The second call arrives while the first show is still animating. It forces the running
    // animation to its end, which completes the first show, and then completes itself, so both
    // callbacks have run before the call returns.
    _a->ShowScreen(nullptr, false, [&second] { ++second; });
    EXPECT_EQ(second, 1) << "the callback runs at once";
    EXPECT_EQ(first, 1);
    EXPECT_EQ(tweener._beginsIn, 1) << "no animation restarts";
    EXPECT_EQ(tweener._forcedEnds, 1);
}

TEST_F(ScreenBaseTests, TheShowCompletesInTheFirstFrameThatFindsNoShowAnimationRunning) {
    TestTweener& tweener = AddTweener(*_a, true, false);
    int completed = 0;
    _a->ShowScreen(nullptr, false, [&completed] { ++completed; });
    _engine->StepFrames(2);
    EXPECT_EQ(completed, 0);
    // Finishing the animation does not complete the show by itself; the screen notices in the next
    // frame. The extra step at the end checks that completion is reported once.
    tweener.Finish();
    _engine->Step();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(_a->_pCurrentTweenType(), ScreenBase::ScreenTweenType::Idle);
    _engine->Step();
    EXPECT_EQ(completed, 1);
}

TEST_F(ScreenBaseTests, AnExitWithoutAFlowRegistersNothingWithATransition) {
    TestTweener& tweener = AddTweener(*_a, false, true);
    _a->ShowScreen(nullptr, false);
    // The screen was shown directly and has no flow, so the exit has no transition to report to.
    // Trying anyway would surface as an "Unexpected stage" message.
    _a->ExitScreen(true);
    EXPECT_EQ(_a->_pCurrentTweenType(), ScreenBase::ScreenTweenType::TweenOut);
    tweener.Finish();
    _engine->Step();
    EXPECT_EQ(_log.CountContaining("Unexpected stage"), 0u);
    EXPECT_EQ(TakeScreenTrace().back(), "A.OnScreenExitComplete");
}

TEST_F(ScreenBaseTests, AForcedExitSkipsTheAnimations) {
    TestTweener& tweener = AddTweener(*_a, false, true);
    _a->ShowScreen(nullptr, false);
    // The second argument forces the exit: the tweener is set up to animate out, but is not
    // started, and the screen is hidden without a step.
    _a->ExitScreen(false, true);
    EXPECT_EQ(tweener._beginsOut, 0);
    EXPECT_FALSE(_a->_pIsShowing());
}

TEST_F(ScreenBaseTests, CancellingAShowDropsItsCallbacksAndExitsWithoutAnimation) {
    // At this point the screen has not been shown, so cancelling must not run any exit callbacks.
    _a->CancelShowScreen();
    EXPECT_TRUE(TakeScreenTrace().empty()) << "a screen that is not visible is left alone";

    TestTweener& tweener = AddTweener(*_a, true, true);
    int completed = 0;
    _a->ShowScreen(nullptr, false, [&completed] { ++completed; });
    _a->CancelShowScreen();
    EXPECT_EQ(tweener._beginsOut, 0);
    EXPECT_FALSE(_a->_pIsShowing());
    EXPECT_FALSE(_a->GetGameObject().IsActiveSelf());
    // Gives a completion left pending by the cancelled show the chance to fire; the callback must
    // have been dropped, not postponed.
    _engine->StepFrames(2);
    EXPECT_EQ(completed, 0);
}

TEST_F(ScreenBaseTests, EndingAnAnimationPhaseThatIsNotCurrentIsAnError) {
    _a->EndTweenIn();
    _a->EndTweenOut();
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenBase] EndTweenIn - Tween state = Idle"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenBase] EndTweenOut - Tween state = Idle"), 1u);
    AddTweener(*_a, true, false);
    // Puts the screen into TweenIn, so the wrong call is also checked outside Idle. The message
    // names the phase that was current.
    _a->ShowScreen(nullptr, false);
    _a->EndTweenOut();
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenBase] EndTweenOut - Tween state = TweenIn"), 1u);
}

TEST_F(ScreenBaseTests, FlowOperationsOfAScreenNeverShownAreErrors) {
    int completed = 0;
    // The screen has no flow, since no facade has shown it. Each operation logs an error with its
    // own name and returns without calling the completion callback, so a caller must not rely on
    // that callback here.
    _a->Navigate(_a, false, true, [&completed] { ++completed; });
    _a->NavigateBack([&completed] { ++completed; });
    _a->EndFlow([&completed] { ++completed; });
    EXPECT_EQ(completed, 0);
    for (const char* operation : {"Navigate", "NavigateBack", "EndFlow"}) {
        EXPECT_EQ(
            _log.Count(engine::LogType::Error, std::string("A: ") + operation + ": Null _screenFlowForNavigateEndFlow"),
            1u)
            << operation;
    }
}

// ---- Layers ------------------------------------------------------------------------------------

TEST_F(ScreenBaseTests, ALayerIsHeldOnceAndShownWhenAddedToAShowingScreen) {
    TestScreen& layer = AddScreen("L");
    _a->AddLayer(&layer);
    _a->AddLayer(nullptr);
    _a->ShowScreen(nullptr, false);
    EXPECT_FALSE(layer._pIsShowing()) << "a screen's own show leaves its layers to the transition";
    // The layer is already held, so the list stays at one entry, but the screen is showing now and
    // the repeated call shows the layer. The null added earlier was ignored as well.
    _a->AddLayer(&layer);
    ASSERT_NE(_a->_pLayers(), nullptr);
    EXPECT_EQ(_a->_pLayers()->size(), 1u);
    EXPECT_TRUE(layer._pIsShowing());

    _a->RemoveLayer(&layer);
    EXPECT_FALSE(layer._pIsShowing());
    EXPECT_TRUE(_a->_pLayers()->empty());
}

TEST_F(ScreenBaseTests, SetLayersReplacesTheListAndExitsTheLayersThatShowed) {
    TestScreen& first = AddScreen("L1");
    TestScreen& second = AddScreen("L2");
    // The list does not exist until layers are first set. After that it stays, even when emptied,
    // so callers have to handle both null and an empty list.
    EXPECT_EQ(_a->_pLayers(), nullptr);
    _a->ShowScreen(nullptr, false);
    _a->SetLayers({&first});
    EXPECT_TRUE(first._pIsShowing());
    // The null entry is dropped, which leaves one layer. The replaced layer exits and the new one
    // is shown, because the screen itself is showing.
    _a->SetLayers({nullptr, &second});
    EXPECT_FALSE(first._pIsShowing());
    EXPECT_TRUE(second._pIsShowing());
    ASSERT_EQ(_a->_pLayers()->size(), 1u);
    _a->SetLayers({});
    EXPECT_FALSE(second._pIsShowing());
    EXPECT_TRUE(_a->_pLayers()->empty());
}

TEST_F(ScreenBaseTests, FindLayerWithoutAPredicateAnswersTheFirstEntryEvenWhenItIsGone) {
    TestScreen& first = AddScreen("L1");
    TestScreen& second = AddScreen("L2");
    EXPECT_EQ(_a->FindLayer(false, {}), nullptr);
    _a->SetLayers({&first, &second});
    // Leaves a dead first entry in the list. Without a predicate the lookup still answers that
    // entry, which compares equal to null, instead of moving on to "L2"; with a predicate the dead
    // entry is skipped.
    engine::DestroyImmediate(&first.GetGameObject());
    EXPECT_EQ(_a->FindLayer(false, {}), nullptr);
    // With true the screen itself is the first candidate, so it is the answer when there is no
    // predicate, and it is passed over when the predicate rejects it.
    EXPECT_EQ(_a->FindLayer(true, {}), _a);
    EXPECT_EQ(_a->FindLayer(false, [](ScreenBase&) { return true; }), &second);
    EXPECT_EQ(_a->FindLayer(true, [](ScreenBase& screen) { return screen.GetName() == "L2"; }), &second);
}

TEST_F(ScreenBaseTests, ForEachLayerVisitsTheScreenThenTheMatchingLayers) {
    TestScreen& first = AddScreen("L1");
    TestScreen& second = AddScreen("L2");
    _a->SetLayers({&first, &second});
    std::vector<std::string> visited;
    _a->ForEachLayer(
        true, [&visited](ScreenBase& screen) { visited.push_back(screen.GetName()); },
        [](ScreenBase& screen) { return screen.GetName() != "L1" && screen.GetName() != "A"; });
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "L2"})) << "the predicate is not applied to the screen itself";
}

TEST_F(ScreenBaseTests, ForEachLayerAsyncAnswersTheCounterOnlyWhileJobsRemain) {
    TestScreen& layer = AddScreen("L");
    _a->AddLayer(&layer);
    int completed = 0;
    // Both jobs report done inside the call, so completion has already run on return and there is
    // no counter left to hand out.
    const auto sync = _a->ForEachLayerAsync(
        true, [](ScreenBase&, const ScreenBase::Action& done) { done(); }, [&completed] { ++completed; });
    EXPECT_EQ(sync, nullptr);
    EXPECT_EQ(completed, 1);

    // Keeping the done callbacks leaves both jobs open, one for the screen and one for the layer.
    // Completion runs with the second of them, not the first.
    std::vector<ScreenBase::Action> pending;
    const auto async = _a->ForEachLayerAsync(
        true, [&pending](ScreenBase&, const ScreenBase::Action& done) { pending.push_back(done); },
        [&completed] { ++completed; });
    ASSERT_NE(async, nullptr);
    EXPECT_TRUE(async->_pHasJobs());
    ASSERT_EQ(pending.size(), 2u);
    pending[0]();
    EXPECT_EQ(completed, 1);
    pending[1]();
    EXPECT_EQ(completed, 2);

    // With no action there is nothing to wait for: completion still runs, at once, and no counter
    // is answered.
    EXPECT_EQ(_a->ForEachLayerAsync(true, {}, [&completed] { ++completed; }), nullptr);
    EXPECT_EQ(completed, 3);
}

// ---- Back key, depth, safe area ------------------------------------------------------------------

TEST_F(ScreenBaseTests, TheBackKeyGoesToTheScreenThenToItsShowingLayersUntilOneHandlesIt) {
    TestScreen& showing = AddScreen("L1");
    TestScreen& hidden = AddScreen("L2");
    TestScreen& handler = AddScreen("L3");
    TestScreen& after = AddScreen("L4");
    TestScreen& layerOfLayer = AddScreen("LL");
    handler._handlesBack = true;
    _a->SetLayers({&showing, &hidden, &handler, &after});
    showing.AddLayer(&layerOfLayer);
    // "L2" is left out on purpose, so it is held as a layer but not showing, and must not be
    // asked. "LL" is showing, but as a layer of a layer it is not asked either.
    for (TestScreen* screen : {_a, &showing, &handler, &after, &layerOfLayer}) screen->ShowScreen(nullptr, false);
    TakeScreenTrace();

    bool isHandled = false;
    _a->NotifyDeviceBackButtonPressed(isHandled);
    EXPECT_TRUE(isHandled);
    EXPECT_EQ(TakeScreenTrace(),
              (Trace{"A.OnDeviceBackButtonPressed", "L1.OnDeviceBackButtonPressed", "L3.OnDeviceBackButtonPressed"}));
    // The flag is both input and output. It is still true from the first press, so not even the
    // screen itself is asked.
    _a->NotifyDeviceBackButtonPressed(isHandled);
    EXPECT_TRUE(TakeScreenTrace().empty()) << "a handled press is not offered again";
}

TEST_F(ScreenBaseTests, ADepthChangeSetsTheSortingOrderAndIsAnnounced) {
    int announced = 0;
    ScreenBase::_pOnScreenDepthChanged().Subscribe([&announced](ScreenBase&) { ++announced; });
    _a->ShowScreen(nullptr, false);  // created: the canvas is found
    _a->SetDepth(7);
    // Setting the same depth again is not a change, so only the first call announces.
    _a->SetDepth(7);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(_a->_pDepth(), 7);
    EXPECT_EQ(_a->_pCanvas()->GetSortingOrder(), 7);
}

TEST_F(ScreenBaseTests, TheSafeRectFollowsTheDeviceSafeArea) {
    engine::GameObject& safe = engine::World::Current().CreateChild(_a->GetGameObject(), "Safe", true);
    auto* rect = dynamic_cast<engine::RectTransform*>(&safe.GetTransform());
    _a->_screenSafeRect = rect;
    // The area starts at 96 and is 1728 high on a 1080 by 1920 screen: 96 / 1920 = 0.05 and (96 +
    // 1728) / 1920 = 0.95. The show applies it without a step.
    engine::Screen::SetSafeArea({0, 96, 1080, 1728});
    _a->ShowScreen(nullptr, false);
    EXPECT_EQ(rect->GetAnchorMin(), (engine::Vector2{0.0f, 0.05f}));
    EXPECT_EQ(rect->GetAnchorMax(), (engine::Vector2{1.0f, 0.95f}));

    // Insets at the sides this time: 108 / 1080 = 0.1 and (108 + 864) / 1080 = 0.9. A change while
    // the screen is showing is picked up by the next frame.
    engine::Screen::SetSafeArea({108, 0, 864, 1920});
    _engine->Step();
    EXPECT_EQ(rect->GetAnchorMin(), (engine::Vector2{0.1f, 0.0f}));
    EXPECT_EQ(rect->GetAnchorMax(), (engine::Vector2{0.9f, 1.0f}));
}

// ---- Static helpers -----------------------------------------------------------------------------

TEST(ScreenBaseHelpers, FormatCamelCaseForDebugSpacesBeforeEveryCapitalAndDigit) {
    // Digits are split one by one, so "level10" becomes "Level 1 0", and the underscore gets a
    // space before it too. The first letter is raised to a capital.
    const std::pair<const char*, const char*> cases[] = {
        {"a", "A"},
        {"screenMainMenu", "Screen Main Menu"},
        {"level10", "Level 1 0"},
        {"popup_Pause", "Popup _ Pause"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ScreenBase::formatCamelCaseForDebug(text), expected) << text;
    EXPECT_THROW(ScreenBase::formatCamelCaseForDebug(""), engine::ArgumentError);
}

TEST(ScreenBaseHelpers, GetColourFromArrayLoopsThroughTheColours) {
    engine::LogCapture log;
    const std::vector<engine::Color> redGreen = {engine::Color::RED, engine::Color::GREEN};
    // The colours form a ring, so two colours give two blends, each covering half the range. 0.25
    // * 2 = 0.5 is halfway from red to green; 0.75 * 2 = 1.5 is halfway through the second blend,
    // back to red.
    EXPECT_EQ(ScreenBase::getColourFromArray(redGreen, 0.25f),
              engine::Color::Lerp(engine::Color::RED, engine::Color::GREEN, 0.5f));
    EXPECT_EQ(ScreenBase::getColourFromArray(redGreen, 0.75f),
              engine::Color::Lerp(engine::Color::GREEN, engine::Color::RED, 0.5f))
        << "the second half blends back to the first colour";
    // The end of the range is not wrapped to the first colour but answers white. So does a list
    // with one colour, and only that call logs, which is why the count is one.
    EXPECT_EQ(ScreenBase::getColourFromArray(redGreen, 1.0f), engine::Color::WHITE);
    EXPECT_EQ(ScreenBase::getColourFromArray({engine::Color::RED}, 0.5f), engine::Color::WHITE);
    EXPECT_EQ(log.Count(engine::LogType::Log,
                        "ScreenBase: Must have at least 2 colours in order to use 'getColourFromArray'!"),
              1u);
}

// ---- First show: animations of the whole tree, localised texts --------------------------------

class LocalisingScreen final : public BraskEngine::ScreenBase {
    ENGINE_TYPE_INLINE(LocalisingScreen, BraskEngine::ScreenBase, "LocalisingScreen")
public:
    // Opens the inherited Localise to the test, which has to compare its result for single keys.
    std::string Text(const std::string& key) const { return Localise(key); }
};

TEST(ScreenBaseFirstShow, TakesTheAnimationsAndTextsOfTheWholeTreeInactiveOnesIncluded) {
    testing_support::LocalisationEngine engine(R"({"localisation": {"Languages": {"list": "EN"},
        "PLAY": {"EN": "Play"}, "EMPTY": {"EN": ""}}})");
    engine::GameObject& object = engine::GameObject::Create("Screen", true);
    object.SetActive(false);
    auto& screen = *object.AddComponent<LocalisingScreen>();
    engine::GameObject& hidden = engine::World::Current().CreateChild(object, "Hidden", true);
    // Inactive in its own right, not just through its parent: showing the screen activates the
    // parent but leaves this child inactive. Its animation and text are reached only if the first
    // show searches inactive objects too.
    hidden.SetActive(false);
    auto& tweener = *hidden.AddComponent<TestTweener>();
    tweener._autoIn = true;
    auto* text = hidden.AddComponent<engine::PlainText>();
    // The key is set after the component is added, and the object is inactive, so the text is
    // expected to come from the screen's first show.
    hidden.AddComponent<BraskEngine::BraskNGUILocalize>()->key = "PLAY";

    screen.ShowScreen(nullptr, false);
    EXPECT_EQ(tweener._beginsIn, 1);
    EXPECT_EQ(text->GetText(), "Play");
    EXPECT_EQ(screen.Text("PLAY"), "Play");
    EXPECT_EQ(screen.Text("EMPTY"), "EMPTY") << "an empty text shows the key";
    EXPECT_EQ(screen.Text("MISSING"), "MISSING");
}

}  // namespace
