/*
 * Runs animators on small controllers written as JSON and checks transitions, parameters, state
 * behaviours and the warnings for unknown names. A behaviour attached to the states records each
 * enter and exit with its frame number in a trace shared by the whole program, which the fixture
 * clears before a test. As time moves just by stepping the engine, the expected frame numbers
 * follow from the 0.1 s steps and the durations in the controller data. Clip events are seen
 * through the same EventReceiver as in the animation tests.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimationTestSupport.h"

namespace {

using anim_testing::EventReceiver;
using Marks = std::vector<std::string>;

// Shared by the recorders, which are made from controller data and so cannot be handed a trace by
// the test.
Marks& BehaviourTrace() {
    static Marks trace;
    return trace;
}

// A state behaviour that records its steps as "<frame>:<enter|exit>:<label>".
class StateRecorder : public engine::StateMachineBehaviour {
public:
    static void Describe(engine::RecordBuilder<StateRecorder>& type) { ENGINE_FIELD(type, _label); }
    // Filled from the "_label" entry in the controller data, so that entry and this field must
    // keep the same name.
    std::string _label;

    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& info, int layerIndex) override {
        Record("enter", info, layerIndex);
    }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& info, int layerIndex) override {
        Record("exit", info, layerIndex);
    }

private:
    void Record(const std::string& step, const engine::AnimatorStateInfo& info, int layerIndex) {
        // The controllers here have a single layer, so any other index would mean the animator
        // passes the wrong one.
        EXPECT_EQ(layerIndex, 0);
        BehaviourTrace().push_back(std::to_string(engine::Time::FrameCount()) + ":" + step + ":" + _label + "(" +
                                   info.name + ")");
    }
};
ENGINE_REGISTER_STATE_BEHAVIOUR(StateRecorder)

constexpr const char* CONTROLLERS = R"([
  {"name": "Popup", "parameters": [{"name": "SHOW", "default": false}], "defaultState": "Hidden",
   "states": [{"name": "Hidden", "behaviours": [{"type": "StateRecorder", "_label": "out"}]},
              {"name": "Shown", "clip": "ShowClip", "behaviours": [{"type": "StateRecorder", "_label": "in"}]}],
   "transitions": [{"from": "Hidden", "to": "Shown", "duration": 0.25, "conditions": [{"parameter": "SHOW", "value": true}]},
                   {"from": "Shown", "to": "Hidden", "duration": 0.25, "conditions": [{"parameter": "SHOW", "value": false}]}]},
  {"name": "Chain", "states": [{"name": "A", "clip": "Short"}, {"name": "B"}],
   "transitions": [{"from": "A", "to": "B", "exitTime": 1.0}]},
  {"name": "Broken", "states": [{"name": "A", "clip": "NoSuchClip"}]}
])";

class AnimatorTests : public anim_testing::AnimationTest {
protected:
    AnimatorTests() {
        // The trace outlives each test, so marks left by an earlier one have to go first.
        BehaviourTrace().clear();
        // The table has to be on disk before Make loads a template that names a controller from
        // it.
        _assets.Write("resources/Assets/AnimatorControllers.json", CONTROLLERS);
    }

    engine::Animator& Make(const std::string& controller) {
        // The raw string is closed around the controller name and opened again after it, which
        // puts the name between the JSON quotes.
        engine::GameObject& object = FromTemplate("Anim/" + controller, R"({"object": {"name": "Screen", "components": [
            {"type": "Animator", "controller": ")" + controller + R"("}, {"type": "EventReceiver"}]}})");
        return *object.GetComponent<engine::Animator>();
    }

    static Marks Take() { return std::exchange(BehaviourTrace(), {}); }
};

TEST_F(AnimatorTests, ABoolStartsATransitionThatEndsAfterItsDurationWithTheLeftStatesExit) {
    engine::Animator& animator = Make("Popup");
    _engine.Step(0.1);
    EXPECT_EQ(Take(), Marks{"1:enter:out(Hidden)"});
    animator.SetBool("SHOW", true);
    std::vector<bool> inTransition;
    for (int frame = 2; frame <= 6; ++frame) {
        _engine.Step(0.1);
        inTransition.push_back(animator.IsInTransition(0));
    }
    // Started in frame 2; 0.25 s have elapsed in frame 5.
    EXPECT_EQ(inTransition, (std::vector<bool>{true, true, true, false, false}));
    // The new state is entered when the transition starts, the old one left when it ends, so for a
    // while both are active.
    EXPECT_EQ(Take(), (Marks{"2:enter:in(Shown)", "5:exit:out(Hidden)"}));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    // The shown state's clip advances from frame 3: its event at 0.25 s falls in frame 5.
    EXPECT_EQ(animator.GetComponent<EventReceiver>()->_marks, Marks{"5:EndTweenIn"});

    animator.SetBool("SHOW", false);
    _engine.Step(0.1);
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Hidden"));
    _engine.StepFrames(3, 0.1);
    EXPECT_FALSE(animator.IsInTransition(0));
    // The way back takes the same time: started in frame 7, finished in frame 10.
    EXPECT_EQ(Take(), (Marks{"7:enter:out(Hidden)", "10:exit:in(Shown)"}));
    // A layer that does not exist answers false.
    EXPECT_FALSE(animator.IsInTransition(1));
}

TEST_F(AnimatorTests, EnablingAgainStartsOverFromTheDefaults) {
    engine::Animator& animator = Make("Popup");
    animator.SetBool("SHOW", true);
    _engine.StepFrames(5, 0.1);
    ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    animator.GetGameObject().SetActive(false);
    animator.GetGameObject().SetActive(true);
    EXPECT_FALSE(animator.GetBool("SHOW"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    // Drops what the first run recorded, so that the next check sees the restart alone.
    Take();
    _engine.Step(0.1);
    // The default state is current right after enabling, but its behaviour is told in the next
    // step, frame 6.
    EXPECT_EQ(Take(), Marks{"6:enter:out(Hidden)"});
}

TEST_F(AnimatorTests, AnExitTimeTransitionFollowsTheClipAndPlaySwitchesAtOnce) {
    engine::Animator& chain = Make("Chain");
    _engine.Step(0.1);
    // Chain names no default state and starts in A, whose clip lasts 0.2 s; one step of 0.1 s is
    // half of it.
    EXPECT_NEAR(chain.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    _engine.Step(0.1);
    EXPECT_TRUE(chain.GetCurrentAnimatorStateInfo(0).IsName("B"));  // no duration: completed at once

    engine::Animator& popup = Make("Popup");
    _engine.Step(0.1);
    Take();
    popup.Play("Shown");
    EXPECT_TRUE(popup.GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    // Play leaves the old state before entering the new one, the reverse of a timed transition,
    // and does so without a step: both marks carry frame 3.
    EXPECT_EQ(Take(), (Marks{"3:exit:out(Hidden)", "3:enter:in(Shown)"}));
}

TEST_F(AnimatorTests, UnknownParametersStatesAndClipsAreLogged) {
    // Opened before Make, so that warnings given while the controller table is loaded are caught
    // as well.
    engine::LogCapture log;
    engine::Animator& animator = Make("Popup");
    animator.SetBool("NOPE", true);
    animator.Play("Nowhere");
    EXPECT_FALSE(animator.GetBool("NOPE"));
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[Animator:Screen (Clone)] Parameter 'NOPE' does not exist"), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[Animator:Screen (Clone)] State 'Nowhere' does not exist"), 1u);
    EXPECT_EQ(engine::AnimatorController::Find("Broken"), nullptr);
    // Entries are counted from 0, so this is the third one. Its missing clip costs just that
    // controller; Popup from the same table still works.
    EXPECT_EQ(log.CountContaining("[Assets] 'Assets/AnimatorControllers' entry 2: no animation clip 'NoSuchClip'"), 1u);
}

}  // namespace
