/*
 * Drives a popup's show and exit through two kinds of screen animation: named clips on a clip
 * player, and an animator controller switched by its SHOW parameter. The fixture registers clips
 * and a controller with the engine, and each test adds one kind to the popup, registers the
 * screens, then starts a show or exit through the facade or the popup. Time is advanced in steps
 * placed just before and just after an animation's end, so the checks can tell a flow that waits
 * from one that completes at once. Animator flows are started from a routine, so that they begin
 * at a fixed point of the frame.
 */
#include "framework/screens/ScreenAnimations.h"
#include "framework/screens/ScreenAnimator.h"
#include "framework/screens/ScreenAnimatorStateBehaviour.h"

#include "tests/framework/ScreenTestSupport.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routines/Routine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

using BraskEngine::ScreenAnimations;
using BraskEngine::ScreenAnimator;
using BraskEngine::ScreenBase;
using testing_support::TestScreen;

namespace {

// Runs an action in the next frame's routine step, after the per-frame steps and before the animation
// step, as code that reacts to a frame does.
class NextFrameAction final : public engine::Component {
    ENGINE_TYPE_INLINE(NextFrameAction, engine::Component, "NextFrameAction")
public:
    // Holds a single action, stored before the routine starts. A second call before the next frame
    // would replace it, and both routines would then run the new one, so let a frame pass between
    // calls.
    void Run(std::function<void()> action) {
        _action = std::move(action);
        StartRoutine(RunAction());
    }

private:
    engine::Routine RunAction() {
        // Without this wait the action would not be tied to the next frame's routine step, and the
        // animation step could see the change at a different point.
        co_await engine::NextFrame{};
        _action();
    }

    std::function<void()> _action;
};

class ScreenAnimationTests : public testing_support::ScreenTests {
protected:
    ScreenAnimationTests() {
        auto& clips = _engine->GetAnimation().Clips();
        clips.Add(std::make_shared<engine::AnimationClip>("Popup_In", 0.5f, false));
        clips.Add(std::make_shared<engine::AnimationClip>("Popup_Out", 0.5f, false));
        clips.Add(std::make_shared<engine::AnimationClip>("Popup_Idle", 1.0f, true));
        clips.Add(std::make_shared<engine::AnimationClip>("Popup_Shake", 1.0f, false));
        // Two states joined by half-second transitions that follow SHOW in both directions. The
        // behaviour sits on "Shown" with TWEEN_OUT, so it reports the end of the exit when that
        // state is left; "Hidden" has no counterpart for the show.
        _engine->GetAnimation().Controllers().Add(engine::AnimatorController::FromData(nlohmann::json::parse(R"({
            "name": "Popup", "parameters": [{"name": "SHOW", "default": false}], "defaultState": "Hidden",
            "states": [{"name": "Hidden"},
                       {"name": "Shown", "behaviours": [{"type": "ScreenAnimatorStateBehaviour",
                                                         "_animationType": "TWEEN_OUT"}]}],
            "transitions": [{"from": "Hidden", "to": "Shown", "duration": 0.5,
                             "conditions": [{"parameter": "SHOW", "value": true}]},
                            {"from": "Shown", "to": "Hidden", "duration": 0.5,
                             "conditions": [{"parameter": "SHOW", "value": false}]}]})")));
        _a = &AddScreen("A");
        _popup = &AddScreen("Popup", 20);
        _driver = engine::GameObject::Create("Driver").AddComponent<NextFrameAction>();
    }

    // A clip player with the named clips on the popup, and its screen animations.
    ScreenAnimations& AddClipAnimations(const std::string& show, const std::string& exit, bool withPlayer = true) {
        engine::GameObject& object = _popup->GetGameObject();
        if (withPlayer) {
            auto* player = object.AddComponent<engine::Animation>();
            // Turned off so that a clip plays only when the screen animation or a test asks for
            // it; a clip started by the player itself would blur the timings.
            player->SetPlayAutomatically(false);
            for (const char* clip : {"Popup_In", "Popup_Out", "Popup_Shake"}) {
                player->AddClip(_engine->GetAnimation().Clips().Find(clip));
            }
        }
        auto& animations = *object.AddComponent<ScreenAnimations>();
        animations._showScreenAnimID = show;
        animations._exitScreenAnimID = exit;
        return animations;
    }

    // Both the show and the exit run by themselves. The argument decides whether the flow is held
    // until the exit transition ends or moves on while it still plays.
    ScreenAnimator& AddAnimator(bool blocking) {
        engine::GameObject& object = _popup->GetGameObject();
        object.AddComponent<engine::Animator>()->SetController(_engine->GetAnimation().Controllers().Find("Popup"));
        auto& animator = *object.AddComponent<ScreenAnimator>();
        animator._isAutoTweenIn = true;
        animator._isAutoTweenOut = true;
        animator._isAutoTweenOutBlocking = blocking;
        return animator;
    }

    TestScreen* _a = nullptr;
    TestScreen* _popup = nullptr;
    NextFrameAction* _driver = nullptr;
};

TEST_F(ScreenAnimationTests, APopupWaitsForItsShowAndExitClips) {
    AddClipAnimations("Popup_In", "Popup_Out");
    RegisterScreens();
    _facade->ShowScreen(_a);
    int shown = 0;
    int ended = 0;
    _facade->ShowPopupOverlay(
        _popup, [&shown] { ++shown; }, [&ended] { ++ended; });
    // The show clip lasts 0.5 s: at 0.45 s the popup must still be waiting and "A" still current,
    // and at 0.55 s the callback must have run once. The exit below uses the same two steps.
    _engine->StepSeconds(0.45);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(CurrentName(), "A");
    _engine->StepSeconds(0.1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(CurrentName(), "Popup");

    _popup->EndFlow();
    _engine->StepSeconds(0.45);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(_popup->_pIsShowing());
    _engine->StepSeconds(0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(_popup->_pIsShowing());
    EXPECT_EQ(CurrentName(), "A");
}

TEST_F(ScreenAnimationTests, ClipAnimationsWithoutNamesNeverWait) {
    ScreenAnimations& animations = AddClipAnimations("", "");
    RegisterScreens();
    // No engine step separates these calls from their checks, so the show and the exit both have
    // to finish inside the calls.
    _facade->ShowPopupOverlay(_popup);
    EXPECT_EQ(CurrentName(), "Popup");
    EXPECT_FALSE(animations._pIsAutoTweenIn());
    _popup->EndFlow();
    EXPECT_FALSE(_popup->_pIsShowing());
}

TEST_F(ScreenAnimationTests, AnotherClipPlayingDuringTheShowKeepsTheShowPhaseUntilItEnds) {
    AddClipAnimations("Popup_In", "Popup_Out");
    RegisterScreens();
    int shown = 0;
    _facade->ShowPopupOverlay(_popup, [&shown] { ++shown; });
    _engine->StepSeconds(0.25);
    _popup->GetGameObject().GetComponent<engine::Animation>()->Play("Popup_Shake");
    // The shake lasts 1 s and starts at 0.25 s, so it ends at 1.25 s. At 0.75 s "Popup_In" would
    // be over, yet the show still waits; at 1.3 s it is done. The phase therefore ends with the
    // player's playback, not with the show clip's own length.
    _engine->StepSeconds(0.5);
    EXPECT_EQ(shown, 0) << "the shake still plays";
    _engine->StepSeconds(0.55);
    EXPECT_EQ(shown, 1);
}

// A popup whose exit animation cannot play (no clip player, or no clip of that name while another clip
// loops) closes at once, instead of waiting for ever for an animation that never starts or never ends.
TEST_F(ScreenAnimationTests, APopupWithoutAPlayableExitAnimationClosesAtOnce) {
    struct Case {
        const char* name;
        bool withPlayer;
        const char* exitClip;
        TestScreen* popup = nullptr;
    };
    // The second case names a clip that its player does not hold while "Popup_Idle" loops, so
    // waiting for the player to fall silent would never end. The first case has no player to ask.
    Case cases[] = {{"NoClipPlayer", false, "Popup_Out"}, {"NoSuchClip", true, "Popup_Gone"}};
    for (Case& test : cases) {
        test.popup = &AddScreen(test.name, 20);
        engine::GameObject& object = test.popup->GetGameObject();
        if (test.withPlayer) {
            auto* player = object.AddComponent<engine::Animation>();
            player->SetClip(_engine->GetAnimation().Clips().Find("Popup_Idle"));  // loops while enabled
        }
        object.AddComponent<ScreenAnimations>()->_exitScreenAnimID = test.exitClip;
    }
    // Registration comes after both popups and their components are in place, and a single call
    // covers the two cases.
    RegisterScreens();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        int ended = 0;
        _facade->ShowPopupOverlay(test.popup, {}, [&ended] { ++ended; });
        // Gives the looping clip a frame to be playing before the exit. There is no step after
        // EndFlow, so the close has to happen within that call.
        _engine->Step();
        test.popup->EndFlow();
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(test.popup->_pIsShowing());
        EXPECT_FALSE(test.popup->GetGameObject().IsActiveSelf());
    }
}

TEST_F(ScreenAnimationTests, TheAnimatorShowsAndExitsThroughItsShowParameter) {
    ScreenAnimator& animator = AddAnimator(true);
    RegisterScreens();
    int shown = 0;
    int ended = 0;
    // The counters are captured by reference and used in later frames, which works because every
    // step that can run the callbacks happens inside this test.
    _driver->Run([&] {
        _facade->ShowPopupOverlay(
            _popup, [&shown] { ++shown; }, [&ended] { ++ended; });
    });
    // The transition takes 0.5 s: at 0.3 s the show is still under way, and at 0.7 s it is over
    // with room for the frame spent on the driver's wait. The exit is timed the same way.
    _engine->StepSeconds(0.3);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(animator._pAnimState(), BraskEngine::EScreenAnimState::SHOW);
    _engine->StepSeconds(0.4);
    EXPECT_EQ(shown, 1);

    _driver->Run([this] { _popup->EndFlow(); });
    _engine->StepSeconds(0.3);
    EXPECT_EQ(ended, 0) << "a blocking exit holds the flow";
    _engine->StepSeconds(0.4);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(_popup->_pIsShowing());
}

TEST_F(ScreenAnimationTests, ANonBlockingAnimatorExitLetsTheNextScreenBeginWhileItPlays) {
    AddAnimator(false);
    // This test shows the popup with ShowScreen, as an ordinary screen instead of an overlay, so
    // its depth is lowered before registration.
    _popup->_uguiScreenDepth = 0;
    RegisterScreens();
    _facade->ShowScreen(_popup);
    _engine->StepSeconds(0.7);
    _driver->Run([this] { _facade->ShowScreen(_a); });
    // Three frames let the driver's action run and the next screen begin, but fall far short of
    // the half-second exit. The 0.6 s step further down then carries the transition past its end.
    _engine->StepFrames(3);
    EXPECT_EQ(CurrentName(), "A");
    EXPECT_TRUE(_popup->_pIsShowing()) << "its exit transition still plays";
    _engine->StepSeconds(0.6);
    EXPECT_FALSE(_popup->_pIsShowing());
}

TEST_F(ScreenAnimationTests, EndEventsOnlyEndTheirOwnKindOfAnimation) {
    ScreenAnimator& animator = AddAnimator(true);
    RegisterScreens();
    _driver->Run([this] { _facade->ShowPopupOverlay(_popup); });
    _engine->StepFrames(3);
    ASSERT_EQ(animator._pAnimState(), BraskEngine::EScreenAnimState::SHOW);
    // An end event of the wrong kind is ignored: the state stays SHOW. The matching event then
    // clears it to NULL_STATE without waiting for the animator's transition.
    animator.ANIM_EVENT_EndTweenOut();
    EXPECT_EQ(animator._pAnimState(), BraskEngine::EScreenAnimState::SHOW);
    EXPECT_TRUE(animator._pIsTweeningIn());
    animator.ANIM_EVENT_EndTweenIn();
    EXPECT_EQ(animator._pAnimState(), BraskEngine::EScreenAnimState::NULL_STATE);
    EXPECT_FALSE(animator._pIsTweeningIn()) << "the show ends for the screen while the transition still runs";
}

TEST_F(ScreenAnimationTests, TheStateBehaviourEndsTheExitWhenItsStateIsLeft) {
    ScreenAnimator& animator = AddAnimator(true);
    RegisterScreens();
    _driver->Run([this] { _facade->ShowPopupOverlay(_popup); });
    _engine->StepSeconds(0.7);
    _driver->Run([this] { _popup->EndFlow(); });
    // Two frames cover the driver's wait and the start of the exit, while "Shown" has not been
    // left yet.
    _engine->StepFrames(2);
    EXPECT_EQ(animator._pAnimState(), BraskEngine::EScreenAnimState::EXIT);
    _engine->StepSeconds(0.6);  // the transition out of "Shown" completes: its behaviour runs
    EXPECT_EQ(animator._pAnimState(), BraskEngine::EScreenAnimState::NULL_STATE);
    EXPECT_FALSE(_popup->_pIsShowing());
}

TEST_F(ScreenAnimationTests, TheStateBehaviourNeedsAScreenAnimatorBesideTheAnimator) {
    engine::GameObject& object = engine::GameObject::Create("Lonely");
    auto* animator = object.AddComponent<engine::Animator>();
    BraskEngine::ScreenAnimatorStateBehaviour behaviour;
    behaviour._animationType = BraskEngine::ScreenAnimatorStateBehaviour::EAnimationType::TWEEN_IN;
    // The callback is invoked directly, with no controller running, so the error can come only
    // from the search for a ScreenAnimator on the animator's object.
    behaviour.OnStateExit(*animator, {}, 0);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenAnimatorStateBehaviour] Expected ScreenAnimator component"),
              1u);
}

}  // namespace
