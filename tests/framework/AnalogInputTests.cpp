/*
 * Checks two kinds of analog input: buttons whose value moves gradually while held or released,
 * and a D-pad that turns axis values into pressed directions. The button core is first tested
 * alone with chosen time steps, then inside a booted scene where touches reach the buttons through
 * pointer events. Travel runs from 0 (up) to 1 (down), and a curve turns it into the value, with
 * separate curves for held and released. The D-pad tests set the axes, step the engine and then
 * update the D-pad, in that order, since it works on the input sampled for the frame.
 */
#include "framework/input/AnalogButton.h"
#include "framework/input/AnalogButtonCore.h"
#include "framework/input/AnalogButtonParams.h"
#include "framework/input/AnalogDpad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using BraskEngine::AnalogButton;
using BraskEngine::AnalogButtonCore;
using BraskEngine::AnalogButtonParams;
using BraskEngine::AnalogDpad;
using engine::AnimationCurve;

// Travel in `downTime` seconds down and `upTime` seconds up; held, the value is the travel, released
// half of it.
AnalogButtonParams Params(float downTime, float upTime) {
    AnalogButtonParams params;
    params._pDownTime(downTime);
    params._pUpTime(upTime);
    params._pDownCurve() = AnimationCurve::Linear(0, 0, 1, 1);
    // Ends at 0.5 so that a test can tell which curve was read: a travel of 0.5 gives 0.5 when
    // held and 0.25 when released.
    params._pUpCurve() = AnimationCurve::Linear(0, 0, 1, 0.5f);
    return params;
}

// Each update moves the travel by dt divided by the down or up time and keeps it within 0 to 1.
// With a down time of 0.5, a dt of 0.25 adds 0.5, a dt of 0.125 adds 0.25, and a dt of 1 would add
// 2 but stops at 1.
TEST(AnalogButtonCoreTests, TheTravelFollowsTheHoldAtTheSpeedsOfItsParameters) {
    struct Step {
        bool held;
        float dt;
        float travel;
        float value;
    };
    struct Case {
        const char* name;
        float downTime;
        float upTime;
        std::vector<Step> steps;
    };
    // Times of 0 and below mean an instant move. They need a case of their own in the core,
    // because dividing by them fails: the third row's release has a dt of 0, and 0 / 0 is not a
    // number.
    const Case cases[] = {
        {"a quarter second of a half-second press is half way",
         0.5f,
         0.5f,
         {{true, 0.25f, 0.5f, 0.5f}, {true, 0.125f, 0.75f, 0.75f}, {true, 1.0f, 1.0f, 1.0f}}},
        {"released, it rises along the up curve",
         0.5f,
         1.0f,
         {{true, 0.5f, 1.0f, 1.0f}, {false, 0.5f, 0.5f, 0.25f}, {false, 2.0f, 0.0f, 0.0f}}},
        {"an up time of 0 drops the travel at once",
         0.5f,
         0.0f,
         {{true, 0.25f, 0.5f, 0.5f}, {false, 0.0f, 0.0f, 0.0f}}},
        {"a down time of 0 presses fully at once", 0.0f, -1.0f, {{true, 0.0f, 1.0f, 1.0f}, {false, 0.1f, 0.0f, 0.0f}}},
    };
    for (const Case& travel : cases) {
        SCOPED_TRACE(travel.name);
        AnalogButtonCore core;
        core.SetParams(Params(travel.downTime, travel.upTime));
        // The steps share one core, so each starts from the travel the step before it left.
        for (const Step& step : travel.steps) {
            core.Update(step.held, step.dt);
            EXPECT_FLOAT_EQ(core._pCurrTime(), step.travel);
            EXPECT_FLOAT_EQ(core._pValue(), step.value);
        }
        core.SetFullyUp();
        EXPECT_EQ(core._pCurrTime(), 0.0f);
    }
}

TEST(AnalogButtonCoreTests, TheCoreKeepsItsOwnCopyOfTheParameters) {
    AnalogButtonParams params = Params(0.5f, 0.5f);
    AnalogButtonCore core;
    core.SetParams(params);
    // Changes the original after it was handed over. If the core shared it, a dt of 0.25 over 10
    // seconds would move the travel by just 0.025, and the added key would bend the curve.
    params._pDownTime(10.0f);
    params._pDownCurve().AddKey(0.5f, 7.0f);
    core.Update(true, 0.25f);
    EXPECT_FLOAT_EQ(core._pCurrTime(), 0.5f);
    EXPECT_FLOAT_EQ(core._pValue(), 0.5f);

    // Copied after the edits above, so the copy must hold the down time of 10 and the extra key as
    // well.
    AnalogButtonParams copy;
    copy.CopyFrom(params);
    EXPECT_EQ(copy._pDownTime(), 10.0f);
    EXPECT_EQ(copy._pUpTime(), 0.5f);
    EXPECT_EQ(copy._pDownCurve().Keys(), params._pDownCurve().Keys());
    EXPECT_EQ(copy._pUpCurve().Keys(), params._pUpCurve().Keys());
}

// Two analog pedals on the screen, each the other's opposite, pressed and released by fingers through
// the pointer events their data binds to the handlers.
constexpr const char* PEDALS = R"({"objects": [
  {"name": "Canvas", "rect": true, "components": [{"type": "Canvas"}], "children": [
    {"name": "Gas", "rect": true, "transform": {"anchoredPosition": [300, 0], "sizeDelta": [200, 200]},
     "components": [{"type": "Image"},
                    {"type": "AnalogButton", "_oppositeButton": "Canvas/Brake",
                     "_params": {"_downTime": 0.5, "_downCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]},
                                 "_upTime": 1, "_upCurve": {"keys": [[0, 0, 0.5, 0.5], [1, 0.5, 0.5, 0.5]]}}},
                    {"type": "EventTrigger", "triggers": [
                       {"eventID": "PointerDown", "callback": [{"target": "Canvas/Gas", "method": "OnPressed"}]},
                       {"eventID": "PointerUp", "callback": [{"target": "Canvas/Gas", "method": "OnReleased"}]}]}]},
    {"name": "Brake", "rect": true, "transform": {"anchoredPosition": [-300, 0], "sizeDelta": [200, 200]},
     "components": [{"type": "Image"},
                    {"type": "AnalogButton", "_oppositeButton": "Canvas/Gas",
                     "_params": {"_downTime": 0.25, "_downCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]},
                                 "_upTime": 0.25, "_upCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}},
                    {"type": "EventTrigger", "triggers": [
                       {"eventID": "PointerDown", "callback": [{"target": "Canvas/Brake", "method": "OnPressed"}]},
                       {"eventID": "PointerUp", "callback": [{"target": "Canvas/Brake", "method": "OnReleased"}]}]}]}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "InputModule"}]}]})";

// Boots the pedal scene and holds its two buttons. A frame of 0.125 is an exact binary fraction,
// so the sums of frame times in the expected values carry no rounding error.
class AnalogButtonTests : public ::testing::Test {
protected:
    static constexpr double FRAME = 0.125;
    // Screen points at the centres of the two pedals: their anchored x of 300 and -300 around a
    // canvas centre at 540 gives 840 and 240.
    static constexpr engine::Vector2 GAS{840, 960};
    static constexpr engine::Vector2 BRAKE{240, 960};

    AnalogButtonTests() {
        // The scene file has to be on disk before the engine boots, as Boot loads the scene that
        // buildScenes names.
        _assets.Write("scenes/Pedals.json", PEDALS);
        engine::EngineSettings settings;
        settings.assetsPath = _assets.Path();
        settings.buildScenes = {"Pedals"};
        _engine.emplace(settings);
        _engine->Boot();
        engine::GameObject& canvas = *engine::GameObject::Find("Canvas");
        _gas = canvas.FindChild("Gas")->GetComponent<AnalogButton>();
        _brake = canvas.FindChild("Brake")->GetComponent<AnalogButton>();
    }

    void Frame() { _engine->Step(FRAME); }

    // Declared before the engine so that it also catches messages logged during boot; the first
    // test relies on this when it expects no warnings or errors.
    engine::LogCapture _log;
    testing_support::TempFolder _assets;
    // Optional because the engine can't be built until the constructor body has written the scene
    // and filled in the settings.
    std::optional<engine::Engine> _engine;
    // Both components belong to the scene, so the pointers are usable just as long as the engine
    // keeps it loaded.
    AnalogButton* _gas = nullptr;
    AnalogButton* _brake = nullptr;
};

TEST_F(AnalogButtonTests, AHeldButtonTravelsDownAndAReleasedOneBackUp) {
    ASSERT_NE(_gas, nullptr);
    Frame();
    EXPECT_EQ(_gas->_pValue(), 0.0f);

    _engine->GetInput().SetTouch(0, GAS);
    Frame();  // the press arrives before the frame's step, which travels an eighth of a second
    EXPECT_TRUE(_gas->_pIsButtonDown());
    EXPECT_FLOAT_EQ(_gas->_pCore()._pCurrTime(), 0.25f);
    EXPECT_FLOAT_EQ(_gas->_pValue(), 0.25f);
    Frame();
    EXPECT_FLOAT_EQ(_gas->_pValue(), 0.5f);
    // Three more frames would add 0.75 to the travel of 0.5; it stops at 1.
    _engine->StepFrames(3, FRAME);
    EXPECT_FLOAT_EQ(_gas->_pValue(), 1.0f) << "fully down after half a second, and no further";

    _engine->GetInput().ReleaseTouch(0);
    Frame();
    EXPECT_FALSE(_gas->_pIsButtonDown());
    // The up time is 1 second, so one frame takes off 0.125 and leaves 0.875. The up curve rises
    // to 0.5 at full travel, so the value is half of that, 0.4375.
    EXPECT_FLOAT_EQ(_gas->_pCore()._pCurrTime(), 0.875f);
    EXPECT_FLOAT_EQ(_gas->_pValue(), 0.4375f) << "the up curve at the travel";
    EXPECT_EQ(_brake->_pValue(), 0.0f);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Warning) + _log.CountOfType(engine::LogType::Error), 0u);
}

// A pedal on its way up is normally still giving a value. When its opposite is held, it drops to 0
// at once, so the two never work against each other during the release.
TEST_F(AnalogButtonTests, HoldingTheOppositeButtonCutsAReleasingOneToFullyUp) {
    _engine->GetInput().SetTouch(0, GAS);
    _engine->StepFrames(4, FRAME);
    _engine->GetInput().ReleaseTouch(0);
    Frame();
    EXPECT_FLOAT_EQ(_gas->_pCore()._pCurrTime(), 0.875f);

    _engine->GetInput().SetTouch(1, BRAKE);
    // Without the cut the gas would still be at 0.75 after this frame. The brake's down time is
    // 0.25, so the same frame takes it half way.
    Frame();
    EXPECT_TRUE(_brake->_pIsButtonDown());
    EXPECT_EQ(_gas->_pCore()._pCurrTime(), 0.0f);
    EXPECT_EQ(_gas->_pValue(), 0.0f);
    EXPECT_FLOAT_EQ(_brake->_pValue(), 0.5f);
}

TEST_F(AnalogButtonTests, BothButtonsHeldKeepTravelling) {
    _engine->GetInput().SetTouch(0, GAS);
    _engine->GetInput().SetTouch(1, BRAKE);
    // Two frames are 0.25 seconds: half of the gas pedal's down time and all of the brake's.
    _engine->StepFrames(2, FRAME);
    EXPECT_FLOAT_EQ(_gas->_pValue(), 0.5f) << "the opposite cuts only a button that is not held";
    EXPECT_FLOAT_EQ(_brake->_pValue(), 1.0f);
}

// A D-pad read once per frame, after the frame's input was sampled, with a trace of its events.
class AnalogDpadTests : public ::testing::Test {
protected:
    // Subscribes one handler per direction and edge, each with its own copy of the label, where
    // "+" marks a press and "-" a release.
    AnalogDpadTests() {
        const std::pair<engine::Event<>*, const char*> events[] = {
            {&_dpad._pOnJustPressedUp(), "+up"},       {&_dpad._pOnJustReleasedUp(), "-up"},
            {&_dpad._pOnJustPressedDown(), "+down"},   {&_dpad._pOnJustReleasedDown(), "-down"},
            {&_dpad._pOnJustPressedLeft(), "+left"},   {&_dpad._pOnJustReleasedLeft(), "-left"},
            {&_dpad._pOnJustPressedRight(), "+right"}, {&_dpad._pOnJustReleasedRight(), "-right"},
        };
        for (const auto& [event, name] : events) {
            event->Subscribe([this, label = std::string(name)] { _trace.push_back(label); });
        }
    }

    // One frame with these axis values.
    std::vector<std::string> Frame(float horizontal, float vertical) {
        // The axes must be set before Step, which samples them, and OnUpdate must come after it,
        // or the D-pad would work with the values of the frame before.
        _engine->GetInput().SetAxis("Horizontal", horizontal);
        _engine->GetInput().SetAxis("Vertical", vertical);
        _engine->Step();
        _dpad.OnUpdate();
        return std::exchange(_trace, {});
    }

    testing_support::BootedEngine _engine;
    AnalogDpad _dpad;
    std::vector<std::string> _trace;
};

// The threshold itself counts as pressed: 0.9 is, 0.89 and -0.899 are not. The axes are judged
// separately, so a diagonal presses two directions.
TEST_F(AnalogDpadTests, ADirectionIsPressedFromTheThresholdOn) {
    struct Case {
        float horizontal;
        float vertical;
        bool up, down, left, right;
    };
    const Case cases[] = {
        {0, 0.9f, true, false, false, false},  {0, 0.89f, false, false, false, false},
        {0, -0.9f, false, true, false, false}, {-1, 0, false, false, true, false},
        {0.95f, -1, false, true, false, true}, {-0.899f, 0.3f, false, false, false, false},
    };
    for (const Case& axes : cases) {
        SCOPED_TRACE(testing::Message() << axes.horizontal << ", " << axes.vertical);
        Frame(axes.horizontal, axes.vertical);
        EXPECT_EQ(_dpad._pIsPressedUp(), axes.up);
        EXPECT_EQ(_dpad._pIsPressedDown(), axes.down);
        EXPECT_EQ(_dpad._pIsPressedLeft(), axes.left);
        EXPECT_EQ(_dpad._pIsPressedRight(), axes.right);
        // Returns to rest so that the next case starts with no direction pressed.
        Frame(0, 0);
    }
}

TEST_F(AnalogDpadTests, EdgesAreRaisedOnTheFrameTheyHappenInUpDownLeftRightOrder) {
    EXPECT_TRUE(Frame(0, 0).empty());
    EXPECT_EQ(Frame(1, 1), (std::vector<std::string>{"+up", "+right"}));
    EXPECT_TRUE(_dpad._pIsJustPressedUp());
    EXPECT_TRUE(_dpad._pIsJustPressedRight());
    EXPECT_FALSE(_dpad._pIsJustReleasedUp());

    EXPECT_TRUE(Frame(1, 1).empty()) << "held: no edge";
    EXPECT_TRUE(_dpad._pIsPressedUp());
    EXPECT_FALSE(_dpad._pIsJustPressedUp());

    // Jumping from one end of both axes to the other releases and presses in a single frame.
    // Events follow the order of directions, so the release of right comes after the press of
    // left.
    EXPECT_EQ(Frame(-1, -1), (std::vector<std::string>{"-up", "+down", "+left", "-right"}));
    EXPECT_TRUE(_dpad._pIsJustReleasedUp());
    EXPECT_TRUE(_dpad._pIsJustPressedDown());
    EXPECT_TRUE(_dpad._pIsJustPressedLeft());
    EXPECT_TRUE(_dpad._pIsJustReleasedRight());

    EXPECT_EQ(Frame(0, 0), (std::vector<std::string>{"-down", "-left"}));
    EXPECT_TRUE(_dpad._pIsJustReleasedDown());
    EXPECT_TRUE(_dpad._pIsJustReleasedLeft());
    // A just-released state lasts one frame; a second frame at rest clears it without an event.
    EXPECT_TRUE(Frame(0, 0).empty());
    EXPECT_FALSE(_dpad._pIsJustReleasedDown());
}

TEST(AnalogDpadAxesTests, TheDpadReadsTheAxesAndThresholdItIsGiven) {
    testing_support::BootedEngine engine;
    AnalogDpad dpad("Steer", "Pitch", 0.5f);
    // 0.6 passes the threshold of 0.5 given here but would miss the default of 0.9, so a press
    // proves that the custom threshold is in use.
    engine->GetInput().SetAxis("Steer", 0.6f);
    // Set to full on purpose: this D-pad reads "Pitch" instead, which the test leaves unset, so up
    // must stay unpressed.
    engine->GetInput().SetAxis("Vertical", 1.0f);
    engine->Step();
    dpad.OnUpdate();
    EXPECT_TRUE(dpad._pIsPressedRight());
    EXPECT_FALSE(dpad._pIsPressedUp()) << "the default vertical axis is not read";
    EXPECT_EQ(std::string(AnalogDpad::HORZ_AXIS_DEFAULT), "Horizontal");
    EXPECT_EQ(std::string(AnalogDpad::VERT_AXIS_DEFAULT), "Vertical");
    EXPECT_EQ(AnalogDpad::PRESS_VALUE_THRESHOLD_DEFAULT, 0.9f);
}

}  // namespace
