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

namespace {

using engine::AudioSource;

class AudioTests : public ::testing::Test {
protected:
    AudioTests() : _engine(Settings(_assets)) {
        _source = engine::GameObject::Create("Voice").AddComponent<AudioSource>();
        _source->SetClip(engine::AudioClip::Find("Jingle"));
    }

    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        assets.Write("resources/Assets/AudioClips.json", R"([{"name": "Jingle", "length": 0.5}, {"name": "Theme", "length": 2}])");
        assets.Write("resources/Assets/AudioMixers.json", R"([{"name": "Project",
            "parameters": {"MasterVolume": 0, "Music1Volume": -80}, "groups": ["Master", "Music1"]}])");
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
            _engine.Step(0.1);
            playing.push_back(_source->IsPlaying());
        }
        return playing;
    }

    testing_support::TempFolder _assets;
    engine::Engine _engine;
    AudioSource* _source = nullptr;
};

TEST_F(AudioTests, ASourcePlaysUntilItsClipsLengthHasElapsedOnUnscaledTime) {
    engine::Time::SetTimeScale(0.0f);  // a stopped game clock does not hold the sound
    _source->Play();
    EXPECT_TRUE(_source->IsPlaying());
    EXPECT_EQ(PlayingAfterFrames(6), (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_FLOAT_EQ(_source->GetTime(), 0.0f);
}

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
    _source->SetEnabled(false);
    EXPECT_FALSE(_source->IsPlaying());
    _source->SetEnabled(true);  // plays on awake
    EXPECT_TRUE(_source->IsPlaying());
}

TEST_F(AudioTests, TestsSeeWhichSourcesPlayWhichClipsAndTheMixersParameters) {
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
    EXPECT_EQ(playing, (std::vector<std::string>{"Voice:Jingle", "Music1 (Clone):Theme"}));

    engine::AudioMixer& mixer = track->GetOutputAudioMixerGroup()->GetAudioMixer();
    EXPECT_EQ(&mixer, engine::AudioMixer::Find("Project").get());
    EXPECT_EQ(mixer.GetFloat("Music1Volume"), -80.0f);
    EXPECT_TRUE(mixer.SetFloat("Music1Volume", -12.5f));
    EXPECT_EQ(mixer.GetFloat("Music1Volume"), -12.5f);
    EXPECT_FALSE(mixer.SetFloat("NotExposed", 1.0f));
    EXPECT_EQ(mixer.GetFloat("NotExposed"), std::nullopt);
    EXPECT_EQ(engine::AudioMixerGroup::Find("Project/Nope"), nullptr);
    EXPECT_EQ(engine::AudioMixerGroup::Find("Nope/Master"), nullptr);
}

TEST_F(AudioTests, TheFirstActiveEnabledListenerIsTheOneInUse) {
    EXPECT_EQ(_engine.GetAudio().ActiveListener(), nullptr);
    auto* first = engine::GameObject::Create("Listener").AddComponent<engine::AudioListener>();
    auto* second = engine::GameObject::Create("Other").AddComponent<engine::AudioListener>();
    EXPECT_EQ(_engine.GetAudio().ActiveListener(), first);
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(_engine.GetAudio().ActiveListener(), second);
}

}  // namespace
