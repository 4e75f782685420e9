/*
 * Runs audio sources, mixers and listeners inside a real engine whose clips, mixers and one source
 * template are JSON files written to a temporary folder. The fixture writes those assets first,
 * builds the engine on them, then gives an object named Voice a source with the half-second clip
 * Jingle. Tests call the source's methods, advance the engine by frames of fixed length and read
 * back the playing state, position or volume. Warnings and errors are checked through a log
 * capture opened just before the call that should log.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/data/ObjectData.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

using engine::AudioSource;

// Each test gets a fresh fixture, so pitch, volume and mixer changes made by one test do not reach
// the next. Within a test they do carry over, which is why the looped tests set every value they
// depend on in each round.
class AudioTests : public ::testing::Test {
protected:
    AudioTests() : _engine(Settings(_assets)) {
        // Runs in the constructor body, after the member initialisers, so the engine already
        // exists when the object is created and the clip is looked up by name.
        _source = engine::GameObject::Create("Voice").AddComponent<AudioSource>();
        _source->SetClip(engine::AudioClip::Find("Jingle"));
    }

    // Static because it is called from the initialiser list, before the fixture is complete. It
    // must write the files before the engine is constructed from the settings it returns.
    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        assets.Write("resources/Assets/AudioClips.json",
                     R"([{"name": "Jingle", "length": 0.5}, {"name": "Theme", "length": 2}])");
        // In Project, Game plays into SFX and SFX into Master, while Music1 hangs directly below
        // Master and Loose stands alone with neither parent nor volume. Broken holds one example
        // of each bad link: A and B in a ring, C with an unknown parent, D with an unexposed
        // parameter and E as its own parent.
        assets.Write("resources/Assets/AudioMixers.json", R"([
            {"name": "Project", "parameters": {"MasterVolume": 0, "Music1Volume": -80, "SFXMaster": 0, "SFXGameVolume": 0},
             "groups": [{"name": "Master", "volume": "MasterVolume"},
                        {"name": "Music1", "parent": "Master", "volume": "Music1Volume"},
                        {"name": "SFX", "parent": "Master", "volume": "SFXMaster"},
                        {"name": "Game", "parent": "SFX", "volume": "SFXGameVolume"}, "Loose"]},
            {"name": "Broken", "parameters": {"Level": 0},
             "groups": [{"name": "A", "parent": "B"}, {"name": "B", "parent": "A"}, {"name": "C", "parent": "Nope"},
                        {"name": "D", "volume": "Unexposed"}, {"name": "E", "parent": "E"}]}])");
        // With playOnAwake off, an instance of this template stays silent until a test calls Play.
        assets.Write("resources/Voices/Music.json", R"({"object": {"name": "Music1", "components": [
            {"type": "AudioSource", "clip": "Theme", "loop": true, "playOnAwake": false, "volume": 0.8,
             "outputAudioMixerGroup": "Project/Music1"}]}})");
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        settings.runStartupHooks = false;
        return settings;
    }

    // Whether the source plays after each of `frames` frames of 0.1 s.
    std::vector<bool> PlayingAfterFrames(int frames) {
        std::vector<bool> playing;
        for (int i = 0; i < frames; ++i) {
            // The step comes before the sample, so entry i describes the source after i + 1
            // frames. Position carries over from whatever the test did before: a source already at
            // 0.2 s gives its first entry at 0.3 s.
            _engine.Step(0.1);
            playing.push_back(_source->IsPlaying());
        }
        return playing;
    }

    // Must stay declared before the engine. Members are constructed in declaration order and
    // destroyed in reverse, so the folder exists when the settings are made and outlives the
    // engine that was pointed at it.
    testing_support::TempFolder _assets;
    engine::Engine _engine;
    // Not owned here: the component belongs to the Voice object, which lives in the engine.
    AudioSource* _source = nullptr;
};

// Entries one to four are at 0.1 to 0.4 s and still play. The fifth reaches 0.5 s, the clip's
// length, which already counts as finished, and the position then goes back to 0.
TEST_F(AudioTests, ASourcePlaysUntilItsClipsLengthHasElapsedOnUnscaledTime) {
    engine::Time::SetTimeScale(0.0f);  // a stopped game clock does not hold the sound
    _source->Play();
    EXPECT_TRUE(_source->IsPlaying());
    EXPECT_EQ(PlayingAfterFrames(6), (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_FLOAT_EQ(_source->GetTime(), 0.0f);
}

// A paused source still answers true to IsPlaying. Ten paused frames make 1 s, twice the clip's
// length, yet the position stays at 0.2 s. After resuming, the frames reach 0.3 and 0.4 s and the
// third one ends the clip at 0.5 s.
TEST_F(AudioTests, APausedSourceIsNotFinishedUntilItIsResumedAndPlaysToItsEnd) {
    _source->Play();
    _engine.StepFrames(2, 0.1);
    _source->Pause();
    EXPECT_EQ(PlayingAfterFrames(10), std::vector<bool>(10, true));
    EXPECT_TRUE(_source->IsPaused());
    EXPECT_NEAR(_source->GetTime(), 0.2f, 1e-5f);
    _source->UnPause();
    EXPECT_EQ(PlayingAfterFrames(4), (std::vector<bool>{true, true, false, false}));

    _source->Play();
    _source->Pause();
    _source->Stop();  // stopping a paused source finishes it
    EXPECT_FALSE(_source->IsPlaying());
    EXPECT_FALSE(_source->IsPaused());
}

TEST_F(AudioTests, ALoopingSourcePlaysUntilStopped) {
    _source->SetLoop(true);
    _source->Play();
    EXPECT_EQ(PlayingAfterFrames(12), std::vector<bool>(12, true));
    EXPECT_NEAR(_source->GetTime(), 0.2f, 1e-5f);  // 1.2 s into a 0.5 s clip
    _source->Stop();
    EXPECT_FALSE(_source->IsPlaying());
}

TEST_F(AudioTests, WithoutAClipOrWhileDisabledNothingPlays) {
    _source->SetClip(nullptr);
    _source->Play();
    EXPECT_FALSE(_source->IsPlaying());
    _source->SetClip(engine::AudioClip::Find("Jingle"));
    _source->Play();
    // Disabling ends the sound at once, with no frame in between. Enabling the source afterwards
    // starts it again without another Play call.
    _source->SetEnabled(false);
    EXPECT_FALSE(_source->IsPlaying());
    _source->SetEnabled(true);  // plays on awake
    EXPECT_TRUE(_source->IsPlaying());
}

TEST_F(AudioTests, TestsSeeWhichSourcesPlayWhichClipsAndTheMixersParameters) {
    // The instance takes its name from the object inside the template, with " (Clone)" added, not
    // from the path it was loaded by.
    engine::GameObject& music = engine::Instantiate(*engine::Resources::Current().LoadTemplate("Voices/Music"));
    auto* track = music.GetComponent<AudioSource>();
    EXPECT_FALSE(track->IsPlaying());
    EXPECT_FLOAT_EQ(track->GetVolume(), 0.8f);
    ASSERT_NE(track->GetOutputAudioMixerGroup(), nullptr);
    EXPECT_EQ(track->GetOutputAudioMixerGroup()->Reference(), "Project/Music1");
    track->Play();
    _source->Play();
    std::vector<std::string> playing;
    for (AudioSource* source : _engine.GetAudio().PlayingSources()) {
        playing.push_back(source->GetName() + ":" + source->GetClip()->Name());
    }
    // Voice comes first although the music track was started before it, so the list does not
    // follow the order of the Play calls.
    EXPECT_EQ(playing, (std::vector<std::string>{"Voice:Jingle", "Music1 (Clone):Theme"}));

    // The group's mixer and the one found by name are the same object, so a parameter set through
    // either is seen through both.
    engine::AudioMixer& mixer = track->GetOutputAudioMixerGroup()->GetAudioMixer();
    EXPECT_EQ(&mixer, engine::AudioMixer::Find("Project").get());
    EXPECT_EQ(mixer.GetFloat("Music1Volume"), -80.0f);
    EXPECT_TRUE(mixer.SetFloat("Music1Volume", -12.5f));
    EXPECT_EQ(mixer.GetFloat("Music1Volume"), -12.5f);
    // Setting an unknown parameter fails without adding it, so the read that follows still finds
    // no value.
    EXPECT_FALSE(mixer.SetFloat("NotExposed", 1.0f));
    EXPECT_EQ(mixer.GetFloat("NotExposed"), std::nullopt);
    EXPECT_EQ(engine::AudioMixerGroup::Find("Project/Nope"), nullptr);
    EXPECT_EQ(engine::AudioMixerGroup::Find("Nope/Master"), nullptr);
}

// Each case takes a source out of play: it, its object or the object's parent is turned off.
struct InactiveCase {
    const char* name;
    // Receives a live source and must leave it unable to play. It may create further objects, as
    // the parent case does.
    std::function<void(AudioSource& source)> makeInactive;
};

// Shared by the test that calls Play afterwards and the one that calls it before, so a case added
// here runs in both.
const InactiveCase INACTIVE_CASES[] = {
    {"source disabled", [](AudioSource& source) { source.SetEnabled(false); }},
    {"object inactive", [](AudioSource& source) { source.GetGameObject().SetActive(false); }},
    {"parent inactive",
     [](AudioSource& source) {
         // Only the new parent is switched off. The source's own object and the source keep their
         // own active and enabled settings, and the source is stopped by its ancestor alone.
         engine::GameObject& parent = engine::GameObject::Create("Parent");
         source.GetGameObject().SetParent(&parent);
         parent.SetActive(false);
     }},
};

TEST_F(AudioTests, PlayOnADisabledSourceOrAnInactiveObjectDoesNothingAndWarns) {
    for (const InactiveCase& test : INACTIVE_CASES) {
        SCOPED_TRACE(test.name);
        engine::GameObject& voice = engine::GameObject::Create("Voice");
        auto* source = voice.AddComponent<AudioSource>();
        source->SetClip(engine::AudioClip::Find("Jingle"));
        test.makeInactive(*source);
        // Opened inside the loop and after the source was made inactive, so each case counts just
        // the warning of its own Play call.
        engine::LogCapture log;
        source->Play();
        EXPECT_EQ(log.Count(engine::LogType::Warning, "[AudioSource:Voice] Cannot play a disabled audio source"), 1u);
        EXPECT_FALSE(source->IsPlaying());
        _engine.StepFrames(20, 0.1);
        EXPECT_FALSE(source->IsPlaying());
    }
    // A source added to an object that was never active has not been created yet: the same.
    engine::GameObject& never = engine::GameObject::Create("Never");
    // The order matters: switching the object off after adding the source would only repeat the
    // second case of the table.
    never.SetActive(false);
    auto* unborn = never.AddComponent<AudioSource>();
    unborn->SetClip(engine::AudioClip::Find("Jingle"));
    engine::LogCapture log;
    unborn->Play();
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[AudioSource:Never] Cannot play a disabled audio source"), 1u);
    EXPECT_FALSE(unborn->IsPlaying());
}

// Covers six combinations, each of the three ways of going inactive for a playing and for a paused
// source. Both flags must clear as soon as the source goes inactive, without another frame.
TEST_F(AudioTests, APlayingOrPausedSourceStopsWhenItsObjectIsDeactivated) {
    for (const bool paused : {false, true}) {
        for (const InactiveCase& test : INACTIVE_CASES) {
            SCOPED_TRACE(std::string(test.name) + (paused ? ", paused" : ""));
            engine::GameObject& voice = engine::GameObject::Create("Voice");
            auto* source = voice.AddComponent<AudioSource>();
            source->SetClip(engine::AudioClip::Find("Theme"));
            // Looping keeps the clip from ending by itself, so going inactive is the only thing
            // here that can stop it.
            source->SetLoop(true);
            source->Play();
            _engine.StepFrames(3, 0.1);
            if (paused) source->Pause();
            test.makeInactive(*source);
            EXPECT_FALSE(source->IsPlaying());
            EXPECT_FALSE(source->IsPaused());
        }
    }
}

struct PitchCase {
    float pitch;
    int playingAfter;  // frames of 0.01 s after which the 0.5 s clip still plays
    int stoppedAfter;  // and after which it has played out
};

TEST_F(AudioTests, AClipPlaysOutAfterItsLengthDividedByThePitch) {
    // The clip ends after 0.5 / |pitch| seconds: frame 50 at pitch 1, 25 at 2, 100 at 0.5 and
    // about 16.7 at 3. The two frame counts lie on either side of that point, so rounding in the
    // summed frame times cannot decide the result.
    const PitchCase cases[] = {
        {1.0f, 45, 55}, {2.0f, 20, 30}, {0.5f, 90, 110}, {3.0f, 15, 18}, {-2.0f, 20, 30},
    };
    for (const PitchCase& test : cases) {
        SCOPED_TRACE(test.pitch);
        _source->SetPitch(test.pitch);
        // The source is reused, but the previous case played it out, so each Play starts from
        // position 0.
        _source->Play();
        _engine.StepFrames(test.playingAfter, 0.01);
        EXPECT_TRUE(_source->IsPlaying());
        // The position advances by the magnitude of the pitch. At -2, 20 frames of 0.01 s give 0.4
        // s, the same as at +2.
        EXPECT_NEAR(_source->GetTime(), 0.01f * static_cast<float>(test.playingAfter) * std::fabs(test.pitch), 1e-4f);
        _engine.StepFrames(test.stoppedAfter - test.playingAfter, 0.01);
        EXPECT_FALSE(_source->IsPlaying());
    }
}

TEST_F(AudioTests, APitchThatIsNoFiniteNumberIsRefusedAndTheClipStillPlaysOut) {
    for (const float pitch : {std::nanf(""), INFINITY, -INFINITY}) {
        SCOPED_TRACE(pitch);
        // A known finite pitch is set first, so the check below can tell that the refused value
        // left it unchanged.
        _source->SetPitch(2.0f);
        engine::LogCapture log;
        _source->SetPitch(pitch);
        EXPECT_EQ(log.Count(engine::LogType::Warning,
                            "[AudioSource] SetPitch: Voice refuses a pitch that is not a finite number"),
                  1u);
        EXPECT_EQ(_source->GetPitch(), 2.0f);
        _source->Play();
        // At the kept pitch of 2 the clip needs 0.25 s, so 30 frames of 0.01 s are enough to
        // finish it.
        _engine.StepFrames(30, 0.01);
        EXPECT_FALSE(_source->IsPlaying());
    }
}

// At pitch 0 the source counts as playing but makes no progress: 100 frames of 0.1 s, 10 s in all,
// leave it at 0.2 s. Back at pitch 1 it goes on from there and ends on the third frame.
TEST_F(AudioTests, PitchZeroHoldsTheClipWhereItIs) {
    _source->Play();
    _engine.StepFrames(2, 0.1);
    _source->SetPitch(0.0f);
    _engine.StepFrames(100, 0.1);
    EXPECT_TRUE(_source->IsPlaying());
    EXPECT_NEAR(_source->GetTime(), 0.2f, 1e-5f);
    _source->SetPitch(1.0f);
    EXPECT_EQ(PlayingAfterFrames(4), (std::vector<bool>{true, true, false, false}));
}

struct VolumeCase {
    const char* name;
    // Parameters not named here are set to 0 dB by the test, not left as the asset has them.
    std::map<std::string, float> decibels;  // mixer parameters set
    const char* group;                      // the source's output group, or none
    bool mute;
    // The expected product of the source's own volume, 0.5 in every case, and the gains of its
    // group and the groups above.
    float effective;
};

TEST_F(AudioTests, TheEffectiveVolumeFollowsTheOutputGroupAndTheGroupsAboveIt) {
    // A level of d dB is a gain of 10^(d/20), so -20 dB gives 0.1 and 0.5 * 0.1 = 0.05. In the
    // chain case the levels add up to -20 - 6.0206 + 20 = -6.0206 dB, a gain of 0.5, and 0.5 * 0.5
    // = 0.25.
    const VolumeCase cases[] = {
        {"all at 0 dB", {}, "Project/Game", false, 0.5f},
        {"own group at -20 dB", {{"SFXGameVolume", -20.0f}}, "Project/Game", false, 0.05f},
        {"levels multiply up the chain",
         {{"SFXGameVolume", -20.0f}, {"SFXMaster", -6.0206f}, {"MasterVolume", 20.0f}},
         "Project/Game",
         false,
         0.25f},
        {"a group above at -80 dB silences", {{"MasterVolume", -80.0f}}, "Project/Game", false, 0.0f},
        {"below -80 dB is silence too", {{"SFXGameVolume", -100.0f}}, "Project/Game", false, 0.0f},
        {"a sibling's level does not count", {{"Music1Volume", -80.0f}}, "Project/SFX", false, 0.5f},
        {"a group without a parameter is at 0 dB", {{"MasterVolume", -80.0f}}, "Project/Loose", false, 0.5f},
        {"muted", {}, "Project/Game", true, 0.0f},
        {"no output group", {{"MasterVolume", -80.0f}}, nullptr, false, 0.5f},
    };
    for (const VolumeCase& test : cases) {
        SCOPED_TRACE(test.name);
        const std::shared_ptr<engine::AudioMixer> mixer = engine::AudioMixer::Find("Project");
        for (const char* parameter : {"MasterVolume", "Music1Volume", "SFXMaster", "SFXGameVolume"}) {
            // All four parameters are written in every round because the mixer is shared between
            // the cases. Without this, a level of -80 dB would carry over into the next case.
            mixer->SetFloat(parameter, test.decibels.contains(parameter) ? test.decibels.at(parameter) : 0.0f);
        }
        // Null has to clear the group left by the case before, so that the last case no longer
        // depends on the mixer at all.
        _source->SetOutputAudioMixerGroup(test.group != nullptr ? engine::AudioMixerGroup::Find(test.group) : nullptr);
        _source->SetVolume(0.5f);
        _source->SetMute(test.mute);
        // At -80 dB the plain formula would give 0.5 * 0.0001 = 0.00005, which is outside this
        // tolerance. The case passes only if that level is treated as full silence.
        EXPECT_NEAR(_source->GetEffectiveVolume(), test.effective, 1e-5f);
    }
}

TEST_F(AudioTests, AMixersBadGroupLinksAreLoggedAndLeftOut) {
    // The capture must be open before the mixer is looked up, because the errors counted below are
    // logged during that call.
    engine::LogCapture log;
    const std::shared_ptr<engine::AudioMixer> broken = engine::AudioMixer::Find("Broken");
    ASSERT_NE(broken, nullptr);
    // A's link to B is accepted first. B's link back to A would close the ring, so that one is
    // refused and A keeps its parent.
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[AudioMixer:Broken] The group 'B' cannot play into 'A', which plays into it"),
              1u);
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[AudioMixer:Broken] The group 'C' plays into 'Nope', which the mixer does not have"),
              1u);
    EXPECT_EQ(
        log.Count(
            engine::LogType::Error,
            "[AudioMixer:Broken] The group 'D' takes its volume from 'Unexposed', which the mixer does not expose"),
        1u);
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[AudioMixer:Broken] The group 'E' cannot play into 'E', which plays into it"),
              1u);
    // Dereferences the lookup directly, so it may be used only with groups that exist. A bad link
    // costs a group its parent, not its place in the mixer.
    const auto parentOf = [](const char* reference) {
        const engine::AudioMixerGroup* parent = engine::AudioMixerGroup::Find(reference)->GetParent();
        return parent != nullptr ? parent->Name() : std::string("(none)");
    };
    EXPECT_EQ(parentOf("Broken/A"), "B");
    EXPECT_EQ(parentOf("Broken/B"), "(none)");
    EXPECT_EQ(parentOf("Broken/C"), "(none)");
    EXPECT_EQ(parentOf("Broken/E"), "(none)");
    EXPECT_EQ(engine::AudioMixerGroup::Find("Broken/D")->GetVolumeParameter(), "");
    EXPECT_FLOAT_EQ(engine::AudioMixerGroup::Find("Broken/A")->GetEffectiveGain(), 1.0f);  // the chain ends
}

TEST_F(AudioTests, TheFirstActiveEnabledListenerIsTheOneInUse) {
    // With no listener in the world the answer is null, so callers have to check it.
    EXPECT_EQ(_engine.GetAudio().ActiveListener(), nullptr);
    auto* first = engine::GameObject::Create("Listener").AddComponent<engine::AudioListener>();
    auto* second = engine::GameObject::Create("Other").AddComponent<engine::AudioListener>();
    EXPECT_EQ(_engine.GetAudio().ActiveListener(), first);
    // Deactivating the first listener's object hands over to the second at once, with no frame in
    // between.
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(_engine.GetAudio().ActiveListener(), second);
}

}  // namespace
