/*
 * Plays clips from the shared clip table on a small templated object and checks on which frame
 * events fire, when a clip ends and which pose is left showing. The fixture builds an object with
 * an Animation and an EventReceiver; stepping the engine by 0.1 s advances the playing clip, and
 * the receiver writes down each event with the frame number. Frame numbers keep counting through a
 * whole test, so later expectations depend on the steps taken before them.
 */
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimationTestSupport.h"

namespace {

using anim_testing::EventReceiver;
using Marks = std::vector<std::string>;

// Plays its object's clip in its first per-frame step.
class PlaysOnFirstFrame : public engine::Component {
    ENGINE_TYPE_INLINE(PlaysOnFirstFrame, engine::Component, "PlaysOnFirstFrame")
public:
    bool _done = false;

protected:
    void OnFrame() override {
        // The exchange returns the old flag, so Play runs in the first frame alone; otherwise Pop
        // would be started again after it ended.
        if (!std::exchange(_done, true)) GetComponent<engine::Animation>()->Play("Pop");
    }
};

class AnimationTests : public anim_testing::AnimationTest {
protected:
    // Automatic play is off, so nothing moves until a test asks for it. Intro is the default clip,
    // the one Play() without a name takes.
    AnimationTests() {
        engine::GameObject& object = FromTemplate("Anim/Popup", R"({"object": {"name": "Popup", "components": [
            {"type": "Animation", "clip": "Intro", "clips": ["Pop", "Pulse", "Intro"], "playAutomatically": false},
            {"type": "EventReceiver"}]}})");
        _animation = object.GetComponent<engine::Animation>();
        _receiver = object.GetComponent<EventReceiver>();
    }
    // Hands over the marks and empties the list, so each check sees what was recorded since the
    // last one.
    Marks Take() { return std::exchange(_receiver->_marks, {}); }

    engine::Animation* _animation = nullptr;
    EventReceiver* _receiver = nullptr;
};

TEST_F(AnimationTests, EventsFireOnTheFrameTheyAreCrossedAndTheClipStopsOnTheFrameItEnds) {
    ASSERT_TRUE(_animation->Play("Pop"));
    std::vector<bool> playing;
    for (int frame = 0; frame < 6; ++frame) {
        _engine.Step(0.1);
        playing.push_back(_animation->IsPlaying("Pop"));
    }
    // The first step covers 0 to 0.1 and includes the event at 0. The one at 0.25 is crossed
    // between 0.2 and 0.3, in frame 3, and the one at 0.5 on reaching the end in frame 5.
    EXPECT_EQ(Take(), (Marks{"1:start", "3:middle", "5:end"}));
    EXPECT_EQ(playing, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_FALSE(_animation->IsPlaying());
    EXPECT_FLOAT_EQ(_animation->GetState("Pop")->GetTime(), 0.0f);  // rewound at its end
}

TEST_F(AnimationTests, AClipStartedDuringAFrameAdvancesFromTheNextFrame) {
    _animation->GetGameObject().AddComponent<PlaysOnFirstFrame>();
    _engine.StepFrames(6, 0.1);
    // Play is called in the middle of frame 1, so time starts to move in frame 2 and each mark
    // comes one frame later than when started between frames.
    EXPECT_EQ(Take(), (Marks{"2:start", "4:middle", "6:end"}));
}

TEST_F(AnimationTests, ALoopingClipFiresItsEventsEveryLoopUntilStopped) {
    _animation->Play("Pulse");
    _engine.StepFrames(7, 0.1);
    // With a loop of 0.3 s the event at 0.05 comes again at 0.35 and 0.65, which are crossed in
    // frames 1, 4 and 7.
    EXPECT_EQ(Take(), (Marks{"1:tick", "4:tick", "7:tick"}));
    EXPECT_TRUE(_animation->IsPlaying("Pulse"));
    _animation->Stop();
    _engine.StepFrames(3, 0.1);
    EXPECT_EQ(Take(), Marks{});
}

TEST_F(AnimationTests, PlayingStopsTheOtherClipsAndPlayingAgainGoesOn) {
    _animation->Play("Pulse");
    ASSERT_TRUE(_animation->Play());  // the default clip
    EXPECT_TRUE(_animation->IsPlaying("Intro"));
    EXPECT_FALSE(_animation->IsPlaying("Pulse"));
    _engine.StepFrames(3, 0.1);
    // Playing a clip that already runs must not restart it: its time stays at 0.3.
    _animation->Play("Intro");
    EXPECT_NEAR(_animation->GetState("Intro")->GetTime(), 0.3f, 1e-5f);
    engine::LogCapture log;
    EXPECT_FALSE(_animation->Play("Missing"));
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[Animation:Popup (Clone)] There is no clip 'Missing' to play"), 1u);
    // A failed Play leaves the current clip running.
    EXPECT_TRUE(_animation->IsPlaying("Intro"));
}

TEST_F(AnimationTests, AnEventReachesEveryComponentWithTheMethodAndAMissingReceiverIsLogged) {
    // A second receiver on the same object, found at index 1 below; both must get the event.
    _animation->GetGameObject().AddComponent<EventReceiver>();
    _animation->Play("Intro");
    engine::LogCapture log;
    _engine.StepFrames(6, 0.1);
    // Both events of Intro sit at 0.55 and are crossed in frame 6, between 0.5 and 0.6.
    EXPECT_EQ(Take(), Marks{"6:ping"});
    EXPECT_EQ(_animation->GetGameObject().GetComponents<EventReceiver>()[1]->_marks, Marks{"6:ping"});
    EXPECT_EQ(
        log.Count(engine::LogType::Warning, "[Animation:Popup (Clone)] The animation event 'Nobody' has no receiver"),
        1u);
}

TEST_F(AnimationTests, TheLastFrameCanBeShownWithoutPlayingAndRewindPlaysFromTheStart) {
    // Set to the last frame: normalised time 1, play, sample, stop.
    engine::AnimationState* state = _animation->GetState("Pop");
    ASSERT_NE(state, nullptr);
    state->SetNormalizedTime(1.0f);
    // Play keeps the time set on the state, so Sample shows the last frame; Stop then prevents the
    // next step from firing the end event.
    _animation->Play("Pop");
    _animation->Sample();
    _animation->Stop();
    EXPECT_FALSE(_animation->IsPlaying());
    _engine.StepFrames(2, 0.1);
    EXPECT_EQ(Take(), Marks{});

    // Rewind and play: from the start again, even while it plays.
    _animation->Play("Pop");
    _engine.StepFrames(3, 0.1);
    _animation->Stop();
    _animation->Rewind("Pop");
    _animation->Play("Pop");
    _engine.StepFrames(5, 0.1);
    // Two frames have passed already, so the first run covers frames 3 to 5. After the rewind the
    // start event fires again in frame 6 instead of the clip going on from 0.3.
    EXPECT_EQ(Take(), (Marks{"3:start", "5:middle", "6:start", "8:middle", "10:end"}));
}

TEST_F(AnimationTests, SampleAppliesThePlayingClipAtItsTimeWithoutFiringItsEvents) {
    EXPECT_EQ(_animation->GetPose().state, "");  // nothing applied yet
    engine::AnimationState* state = _animation->GetState("Pop");
    _animation->Play("Pop");
    // The jump itself must not fire the event it passes over, neither now nor when the clip
    // advances again.
    state->SetTime(0.3f);  // past the event at 0.25
    _animation->Sample();
    EXPECT_EQ(_animation->GetPose().state, "Pop");
    EXPECT_FLOAT_EQ(_animation->GetPose().time, 0.3f);
    EXPECT_FLOAT_EQ(state->GetTime(), 0.3f);  // sampling moves no time
    EXPECT_TRUE(_animation->IsPlaying("Pop"));
    EXPECT_EQ(Take(), Marks{});

    // Advancing from there applies each new time and fires only the events it passes.
    _engine.Step(0.1);
    EXPECT_NEAR(_animation->GetPose().time, 0.4f, 1e-5f);
    _engine.Step(0.1);
    EXPECT_EQ(Take(), Marks{"2:end"});
    // The pose stays at the end even though the state's own time is rewound when a clip finishes.
    EXPECT_FLOAT_EQ(_animation->GetPose().time, 0.5f);  // the clip ended on its last frame
    EXPECT_FALSE(_animation->IsPlaying());

    // Showing the last frame without playing: normalised time 1, play, sample, stop.
    _animation->GetState("Pop")->SetNormalizedTime(1.0f);
    _animation->Play("Pop");
    _animation->Sample();
    _animation->Stop();
    EXPECT_EQ(_animation->GetPose().state, "Pop");
    EXPECT_FLOAT_EQ(_animation->GetPose().time, 0.5f);
    _engine.StepFrames(3, 0.1);
    EXPECT_EQ(Take(), Marks{});
    EXPECT_FLOAT_EQ(_animation->GetPose().time, 0.5f);  // a stopped player keeps what it showed

    // A looping clip shows its time within the loop.
    _animation->Play("Pulse");
    // 0.7 s is two loops of 0.3 s plus 0.1 s, and the pose shows that remainder.
    _animation->GetState("Pulse")->SetTime(0.7f);
    _animation->Sample();
    EXPECT_EQ(_animation->GetPose().state, "Pulse");
    EXPECT_NEAR(_animation->GetPose().time, 0.1f, 1e-5f);
    EXPECT_EQ(Take(), Marks{});
}

TEST_F(AnimationTests, PlayAutomaticallyPlaysTheDefaultClipWheneverEnabledAndDisablingStops) {
    _animation->SetPlayAutomatically(true);
    engine::GameObject& object = _animation->GetGameObject();
    object.SetActive(false);
    EXPECT_FALSE(_animation->IsPlaying());
    // Automatic play hangs on becoming enabled, so switching the object off and on starts the
    // default clip without a call to Play.
    object.SetActive(true);
    EXPECT_TRUE(_animation->IsPlaying("Intro"));
    // Disabling the component alone stops the clip too, while its object stays active.
    _animation->SetEnabled(false);
    EXPECT_FALSE(_animation->IsPlaying());
}

}  // namespace
