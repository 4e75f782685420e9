/*
 * Drives the UI through simulated and blocked input and counts the clicks that arrive. The first
 * fixture builds an event system whose module reads touches through an OverridableInput; a
 * simulated tap sets hooks on that input, and the module consumes them frame by frame. The second
 * fixture uses a plain input module and checks that block requests from several requesters switch
 * an event system off and on again. Effects appear only after the engine steps, so the tests step
 * between an action and the check that depends on it.
 */
#include "framework/input/OverridableInput.h"
#include "framework/input/OverridableInputModule.h"
#include "framework/input/SimulateButtonPress.h"
#include "framework/input/UGUIInputBlocker.h"

#include "engine/core/Objects.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/InputModule.h"
#include "tests/framework/UiInputTestSupport.h"

#include <string>
#include <vector>

namespace {

using BraskEngine::OverridableInput;
using BraskEngine::OverridableInputModule;
using engine::GameObject;
namespace SimulateButtonPress = BraskEngine::SimulateButtonPress;
namespace UGUIInputBlocker = BraskEngine::UGUIInputBlocker;

// The screen point of a box centred `offset` from the screen's centre.
engine::Vector2 At(engine::Vector2 offset) { return {540 + offset.x, 960 + offset.y}; }

// A canvas with buttons and an event system whose input module reads through an OverridableInput.
class OverridableInputTests : public testing_support::UiInputTests {
protected:
    // No OverridableInput is added here: adding the module brings one onto the same object, and
    // the tests rely on that.
    OverridableInputTests() {
        _events = &GameObject::Create("EventSystem");
        _events->AddComponent<engine::EventSystem>();
        _module = _events->AddComponent<OverridableInputModule>();
    }

    GameObject* _events = nullptr;
    OverridableInputModule* _module = nullptr;
};

// An empty function removes the hook, after which the device's own touch count is used again.
TEST_F(OverridableInputTests, TheModuleReadsEveryTouchThroughTheInputItAddsToItsObject) {
    OverridableInput* input = _events->GetComponent<OverridableInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(_module->GetInputOverride(), input);
    EXPECT_EQ(OverridableInput::_pInstance(), input);

    int clicks = 0;
    AddButton("Play", {0, 0}, clicks);
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(clicks, 1) << "without hooks the device's touches pass";

    // A touch count hook that answers none hides the device's fingers from the module.
    input->_pGetTouchCountOverride([] { return 0; });
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(clicks, 1);
    input->_pGetTouchCountOverride({});
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(clicks, 2);
}

// A later input does not take over the role of instance. Destruction takes effect during a step,
// so each Destroy is followed by one before the instance is read. Once the first input is gone no
// other is left, and the instance is null.
TEST_F(OverridableInputTests, TheFirstInputStaysTheInstanceUntilItIsDestroyed) {
    OverridableInput* first = OverridableInput::_pInstance();
    ASSERT_NE(first, nullptr);
    GameObject& other = GameObject::Create("Other");
    other.AddComponent<OverridableInput>();
    EXPECT_EQ(OverridableInput::_pInstance(), first);
    engine::Destroy(&other);
    _engine->Step();
    EXPECT_EQ(OverridableInput::_pInstance(), first);
    engine::Destroy(first);
    _engine->Step();
    EXPECT_EQ(OverridableInput::_pInstance(), nullptr);
}

// The attempt only installs the two hooks; nothing is clicked until frames run. The first frame
// reads the touch as begun, the second as ended, and that second read also clears the hooks.
TEST_F(OverridableInputTests, ASimulatedTapGoesDownOnOneFrameAndLiftsOnTheNext) {
    int clicks = 0;
    engine::Button& button = AddButton("Play", {0, 300}, clicks);
    OverridableInput& input = *OverridableInput::_pInstance();
    SimulateButtonPress::SimulateButtonPressAttempt(button);
    EXPECT_TRUE(input._pGetTouchCountOverride());
    EXPECT_EQ(input.TouchCount(), 1);

    _engine->Step();  // the finger goes down at the button's centre
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(input._pGetTouchOverride()) << "the hooks stay until the finger lifts";

    _engine->Step();  // and lifts: a click
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(input._pGetTouchCountOverride());
    EXPECT_FALSE(input._pGetTouchOverride());

    // The device's touches count again.
    Tap(At({0, 300}));
    EXPECT_EQ(clicks, 2);
    // Two more frames with no touch show that nothing of the simulated tap is left over to click
    // again.
    _engine->StepFrames(2);
    EXPECT_EQ(clicks, 2);
}

// The tap moves on with each GetTouch call, not with time: two calls in a row, without a step
// between them, give Began and then Ended. An extra GetTouch call would therefore use up a phase
// that the module needs.
TEST_F(OverridableInputTests, ASimulatedTapIsTheTouchOfOneFingerAtTheButtonsCentre) {
    int clicks = 0;
    engine::Button& button = AddButton("Play", {-200, 300}, clicks);
    OverridableInput& input = *OverridableInput::_pInstance();
    SimulateButtonPress::SimulateButtonPressAttempt(button);
    const engine::Touch down = input.GetTouch(5);  // any index: the tap has one finger
    // The offset (-200, 300) is the screen point (340, 1260).
    EXPECT_EQ(down.position, At({-200, 300}));
    EXPECT_EQ(down.fingerId, 1);
    EXPECT_EQ(down.phase, engine::TouchPhase::Began);
    EXPECT_EQ(down.tapCount, 0);
    const engine::Touch up = input.GetTouch(0);
    EXPECT_EQ(up.position, At({-200, 300}));
    EXPECT_EQ(up.phase, engine::TouchPhase::Ended);
    // The second GetTouch removed the hooks, so the count comes from the device again.
    EXPECT_EQ(input.TouchCount(), 0) << "the device has no finger down";
}

// The simulated tap goes through the event system, so a disabled button or one under another box
// gets no click. The direct press skips those checks and adds one click in each case, even on the
// disabled button.
TEST_F(OverridableInputTests, ASimulatedTapReachesOnlyWhatARealTapWould) {
    struct Case {
        const char* name;
        bool interactable;
        bool covered;
        int clicks;
    };
    for (const Case& press : {Case{"a free button", true, false, 1}, Case{"a disabled button", false, false, 0},
                              Case{"a covered button", true, true, 0}}) {
        SCOPED_TRACE(press.name);
        int clicks = 0;
        engine::Button& button = AddButton("Button", {0, -400}, clicks);
        button.SetInteractable(press.interactable);
        // Made after the button and centred on the same point, so it lies over the place where the
        // tap lands.
        GameObject* cover = press.covered ? &AddBox("Cover", {0, -400}, {400, 300}) : nullptr;
        SimulateButtonPress::SimulateButtonPressAttempt(button);
        _engine->StepFrames(2);
        EXPECT_EQ(clicks, press.clicks);

        // A press that does not go the event path clicks whatever lies over the button.
        SimulateButtonPress::SimulateButtonPressSuccess(button);
        EXPECT_EQ(clicks, press.clicks + 1);
        // The next case puts its button at the same point, so the old button and cover must be
        // gone by then. The button also counts into this iteration's local variable and must not
        // outlive it.
        engine::Destroy(&button.GetGameObject());
        if (cover != nullptr) engine::Destroy(cover);
        _engine->Step();
    }
}

// The left button receives a press but no lift, so it does not click. The right one gets its full
// tap within the three frames: down, up, and one to spare.
TEST_F(OverridableInputTests, ASecondSimulatedTapBeforeTheFirstLiftsReplacesIt) {
    int leftClicks = 0;
    int rightClicks = 0;
    engine::Button& left = AddButton("Left", {-300, 0}, leftClicks);
    engine::Button& right = AddButton("Right", {300, 0}, rightClicks);
    SimulateButtonPress::SimulateButtonPressAttempt(left);
    _engine->Step();  // down on the left button
    SimulateButtonPress::SimulateButtonPressAttempt(right);
    _engine->StepFrames(3);
    EXPECT_EQ(leftClicks, 0);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_FALSE(OverridableInput::_pInstance()->_pGetTouchOverride());
}

// An object made by GameObject::Create has no rectangle. The attempt logs an error and installs no
// hook, so the device's touches are not hidden by a tap that can never finish.
TEST_F(OverridableInputTests, AButtonWithoutARectangleHasNoCentreToTap) {
    engine::Button& button = *GameObject::Create("Plain").AddComponent<engine::Button>();
    SimulateButtonPress::SimulateButtonPressAttempt(button);
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[SimulateButtonPress] Cannot simulate button press without a rectangle: Plain"),
              1u);
    EXPECT_FALSE(OverridableInput::_pInstance()->_pGetTouchCountOverride());
}

TEST_F(OverridableInputTests, WithoutAnOverridableInputNoTapIsSimulated) {
    int clicks = 0;
    engine::Button& button = AddButton("Play", {0, 0}, clicks);
    // The OverridableInput lives on this object and goes with it, while the button stays alive.
    engine::Destroy(_events);
    _engine->Step();
    SimulateButtonPress::SimulateButtonPressAttempt(button);
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[SimulateButtonPress] Cannot simulate button press without OverridableInput"),
              1u);
}

// Input blocking, over a plain input module.
class UGUIInputBlockerTests : public testing_support::UiInputTests {
protected:
    UGUIInputBlockerTests() : _events(&AddEventSystem("EventSystem")) {}

    // The event system created last becomes the current one, which the test with a second system
    // depends on.
    static engine::EventSystem& AddEventSystem(const char* name) {
        GameObject& object = GameObject::Create(name);
        engine::EventSystem& events = *object.AddComponent<engine::EventSystem>();
        object.AddComponent<engine::InputModule>();
        return events;
    }

    engine::EventSystem* _events;
    // Two parts of the game that ask for blocked input.
    int _tutorial = 0;
    // Like _tutorial, it serves only by its address, which identifies the requester; its value is
    // not used.
    int _popup = 0;
};

// Requests are kept per requester. Blocking disables the event system, and withdrawing the
// tutorial's request leaves it disabled because the popup's is still held.
TEST_F(UGUIInputBlockerTests, InputIsBlockedFromTheFirstRequestUntilTheLastIsWithdrawn) {
    int clicks = 0;
    AddButton("Play", {0, 0}, clicks);
    UGUIInputBlocker::RequestInputBlocked(true, &_tutorial);
    EXPECT_TRUE(UGUIInputBlocker::_pIsInputBlocked());
    EXPECT_FALSE(_events->IsEnabled());
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(clicks, 0);

    UGUIInputBlocker::RequestInputBlocked(true, &_popup, 5);
    UGUIInputBlocker::RequestInputBlocked(false, &_tutorial);
    EXPECT_TRUE(UGUIInputBlocker::_pIsInputBlocked()) << "the popup's request still holds";
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(clicks, 0);

    UGUIInputBlocker::RequestInputBlocked(false, &_popup);
    EXPECT_FALSE(UGUIInputBlocker::_pIsInputBlocked());
    EXPECT_TRUE(_events->IsEnabled());
    Tap(SCREEN_CENTRE);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

// Requests are not counted per call: two from one requester are undone by a single withdrawal.
TEST_F(UGUIInputBlockerTests, ARequesterAskingTwiceHoldsOneRequest) {
    UGUIInputBlocker::RequestInputBlocked(true, &_tutorial);
    UGUIInputBlocker::RequestInputBlocked(true, &_tutorial, 3);
    UGUIInputBlocker::RequestInputBlocked(false, &_tutorial);
    EXPECT_FALSE(UGUIInputBlocker::_pIsInputBlocked());
    EXPECT_TRUE(_events->IsEnabled());
}

// The current event system changes while input is blocked. Unblocking must go to the system that
// was disabled; acting on the current one would leave the first disabled for good.
TEST_F(UGUIInputBlockerTests, UnblockingSwitchesOnTheEventSystemThatWasSwitchedOff) {
    UGUIInputBlocker::RequestInputBlocked(true, &_tutorial);
    engine::EventSystem& later = AddEventSystem("Later");
    EXPECT_EQ(engine::EventSystem::Current(), &later);
    UGUIInputBlocker::RequestInputBlocked(false, &_tutorial);
    EXPECT_TRUE(_events->IsEnabled());
    EXPECT_TRUE(later.IsEnabled());
    EXPECT_EQ(engine::EventSystem::Current(), &later);
}

// A block that found nothing to disable is not remembered as blocked. Unblocking then has no event
// system to restore and logs its own error.
TEST_F(UGUIInputBlockerTests, WithoutAnEventSystemToSwitchNothingIsBlocked) {
    engine::Destroy(&_events->GetGameObject());
    _engine->Step();
    UGUIInputBlocker::RequestInputBlocked(true, &_tutorial);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[UGUIInputBlocker] SetInputBlocked: No current EventSystem"), 1u);
    EXPECT_FALSE(UGUIInputBlocker::_pIsInputBlocked());

    UGUIInputBlocker::SetInputBlocked(false);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[UGUIInputBlocker] SetInputBlocked: No blocked EventSystem"), 1u);
}

}  // namespace
