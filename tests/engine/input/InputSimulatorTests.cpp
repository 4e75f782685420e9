/*
 * Feeds simulated keys, buttons, touches, axes and text into an engine's input device and reads
 * them back through the static Input calls. Changes made on the device become visible at the next
 * Step, which also moves edges and touch phases on by one frame. Each test therefore sets the
 * device, steps, and then checks. The last test reads Input with no engine at all.
 */
#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

// GoogleTest builds a new fixture for each test, so no held key or touch leaks from one test into
// the next. The static Input calls answer from this engine.
class InputSimulatorTests : public ::testing::Test {
protected:
    engine::InputSimulator& Device() { return _engine.GetInput(); }
    engine::Engine _engine;
};

TEST_F(InputSimulatorTests, KeysAndButtonsHaveDownAndUpEdgesInTheFrameAfterTheyChange) {
    Device().SetKey(KeyCode::Escape, true);
    Device().SetMouseButton(0, true);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // not sampled before the next frame
    _engine.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    _engine.Step();
    // The down edge lasts a single frame while the held state goes on until the release is
    // sampled.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Device().SetKey(KeyCode::Escape, false);
    Device().SetMouseButton(0, false);
    _engine.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    _engine.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    // A button that was never set reads as not held.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputSimulatorTests, TouchesGoThroughTheirPhasesFrameByFrame) {
    // Finger ids are chosen by the caller and are not indices: finger 3 is found at index 0.
    Device().SetTouch(3, {10, 20});
    _engine.Step(0.1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    _engine.Step(0.1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Device().SetTouch(3, {15, 30});
    Device().SetTouch(4, {100, 100});
    _engine.Step(0.1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The move is measured from the previous frame: (15 - 10, 30 - 20) = (5, 10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 10}));
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.1f);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Device().ReleaseTouch(3);
    _engine.Step(0.1);
    // A released touch is still listed for one frame as Ended, so TouchCount drops a frame after
    // the release.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    _engine.Step(0.1);
    ASSERT_EQ(Input::TouchCount(), 1);
    // Once finger 3 is gone, finger 4 moves from index 1 to 0. Follow a finger by its id, not by
    // its index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_THROW(Input::GetTouch(1), engine::ArgumentOutOfRangeError);
}

TEST_F(InputSimulatorTests, ATapBetweenTwoFramesIsNotLost) {
    Device().SetTouch(0, {5, 5});
    // Press and release arrive before the same Step. The release is held back a frame, so Began
    // and Ended are each seen once.
    Device().ReleaseTouch(0);
    _engine.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    _engine.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    _engine.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputSimulatorTests, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    // Multi-touch is switched off before the touches arrive; the second finger is then left out of
    // the count.
    Input::SetMultiTouchEnabled(false);
    Device().SetTouch(0, {1, 1});
    Device().SetTouch(1, {2, 2});
    _engine.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputSimulatorTests, AxesAreClampedAndTypedTextLastsOneFrame) {
    Device().SetAxis("Horizontal", 3.0f);
    Device().SetAxis("Vertical", -0.5f);
    Device().TypeText("ab");
    // Text typed before one Step is joined in order, and the next Step clears it.
    Device().TypeText("c");
    _engine.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Unknown"), 0.0f);
    EXPECT_EQ(Input::InputString(), "abc");
    _engine.Step();
    EXPECT_EQ(Input::InputString(), "");
}

// Uses no fixture, so no engine exists while it runs and each query falls back to its neutral
// value.
TEST(InputWithoutEngineTests, AnswersNothingHeld) {
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), Vector2::ZERO);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

}  // namespace
