/*
 * Runs SoundFacade inside a stepped engine and judges it by what reaches the mixer parameters,
 * audio sources, key-value store and log. Tests that need special fields or stored values set them
 * before InitialiseFacade, because the static accessors find no facade until it has initialised.
 * Volume and mute go through static calls per channel, while music goes through the instance,
 * which alternates between two tracks. Fades, listener following and queued destruction show their
 * effect only after the engine has been stepped, so those tests step first and check afterwards.
 */
#include "framework/sound/SoundFacade.h"
#include "framework/sound/SoundSpawnBehaviourBase.h"
#include "framework/startup/InitialisationFacade.h"

#include "tests/framework/SoundTestSupport.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/store/KeyValueStore.h"
#include "utilities/math/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using BraskEngine::SoundFacade;
using Channel = BraskEngine::SoundFacade::eVolumeChannels;
using MusicState = BraskEngine::SoundFacade::eMusicState;

namespace {

// Leaves initialisation to each test, so that a test can change the facade's fields or the store
// beforehand. The music fixture further down initialises in its constructor instead.
class SoundFacadeTests : public testing_support::SoundTests {};

TEST_F(SoundFacadeTests, InitialisationBuildsTheTracksTheListenerAndBothPools) {
    // The facade object already exists here, yet the static instance stays null until
    // initialisation has run.
    EXPECT_EQ(SoundFacade::_pInstance(), nullptr) << "published when it initialises";
    EXPECT_FALSE(SoundFacade::_pExists());
    InitialiseFacade();

    EXPECT_EQ(_log.Count(engine::LogType::Log, "Initialising Sound Facade"), 1u);
    EXPECT_EQ(SoundFacade::_pInstance(), _facade);
    EXPECT_TRUE(SoundFacade::_pExists());
    engine::GameObject& root = _facade->GetGameObject();
    // Pool children are numbered from zero, so 32 one-shot sources end at OneShotSFXPool31 and 16
    // looping sources at LoopingSFXPool15. Checking that the next number is missing catches a pool
    // built one too large.
    for (const char* child : {"Music1", "Music2", "Listener", "OneShotSFXPool0", "OneShotSFXPool31", "LoopingSFXPool0",
                              "LoopingSFXPool15"}) {
        EXPECT_NE(root.FindChild(child), nullptr) << child;
    }
    EXPECT_EQ(root.FindChild("OneShotSFXPool32"), nullptr);
    EXPECT_EQ(root.FindChild("LoopingSFXPool16"), nullptr);
    EXPECT_EQ(_facade->_pOneShotPool()->_pPoolSize(), 32);
    EXPECT_EQ(_facade->_pLoopingPool()->_pPoolSize(), 16);

    engine::AudioSource* music1 = _facade->_pMusicSource1();
    ASSERT_NE(music1, nullptr);
    EXPECT_EQ(music1->GetSpatialBlend(), 0.0f);
    EXPECT_TRUE(music1->GetLoop());
    EXPECT_EQ(music1->GetOutputAudioMixerGroup(), Group("Music1"));
    EXPECT_EQ(_facade->_pMusicSource2()->GetOutputAudioMixerGroup(), Group("Music2"));
    // Both tracks start at the -80 dB floor, so neither is audible until PlayMusic raises one.
    EXPECT_EQ(Decibels("Music1Volume"), -80.0f);
    EXPECT_EQ(Decibels("Music2Volume"), -80.0f);
    EXPECT_NE(_facade->_pListener(), nullptr);
    EXPECT_EQ(_engine->GetAudio().ActiveListener(), _facade->_pListener());

    std::vector<std::string> behaviours;
    for (const auto& [name, behaviour] : BraskEngine::SoundSpawnBehaviourBase::_allBehaviours()) {
        behaviours.push_back(name);
    }
    // The comparison covers order as well as content, so registering another behaviour or changing
    // the iteration order of the collection means updating this list.
    EXPECT_EQ(behaviours,
              (std::vector<std::string>{"SoundSpawnBehaviourBase", "SoundSpawnBehaviourIncreaseExistingVolume",
                                        "SoundSpawnBehaviourIncreasePitch", "SoundSpawnBehaviourRetrigger"}));
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);

    InitialiseFacade();
    EXPECT_EQ(_log.Count("Initialising Sound Facade"), 1u) << "initialised once";
}

TEST_F(SoundFacadeTests, AnExistingListenerChildIsReusedAndMissingTrackGroupsAreReported) {
    // The child is made before initialisation under the name the facade looks for. The facade must
    // adopt this object as its listener instead of building a second one.
    engine::GameObject& listener = engine::GameObject::Create("Listener");
    listener.SetParent(&_facade->GetGameObject(), false);
    _facade->_mixerGroupMusicTrack1 = nullptr;
    _facade->_mixerGroupMusicTrack2 = nullptr;
    InitialiseFacade();

    ASSERT_NE(_facade->_pListener(), nullptr);
    EXPECT_EQ(&_facade->_pListener()->GetGameObject(), &listener);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "mixerMusicTrack1 has not been set on SoundFacade"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "mixerMusicTrack2 has not been set on SoundFacade"), 1u);
    EXPECT_TRUE(SoundFacade::_pExists()) << "initialisation goes on";
}

TEST_F(SoundFacadeTests, TheStartupGraphRunsTheFacadeAsAStepThatFinishesAtOnce) {
    ASSERT_TRUE(BraskEngine::InitialisationFacade::_pExists());
    // InitialiseFacade is not called here, because the startup graph has to reach the facade by
    // itself. The loop stops as soon as the facade is published, and the limit of ten frames turns
    // a stalled startup into a failure instead of an endless loop.
    for (int frame = 0; frame < 10 && !SoundFacade::_pExists(); ++frame) _engine->Step();
    EXPECT_TRUE(SoundFacade::_pExists());
    EXPECT_EQ(_facade->_pInitialisationState(), BraskEngine::InitialisationState::FINISHED);
}

TEST_F(SoundFacadeTests, ADestroyedFacadeCountsAsAbsent) {
    InitialiseFacade();
    engine::Destroy(&_facade->GetGameObject());
    // The step lets the queued destruction take place. Afterwards the static instance must read as
    // null and not as a pointer to the dead object.
    _engine->Step();
    EXPECT_EQ(SoundFacade::_pInstance(), nullptr);
    EXPECT_FALSE(SoundFacade::_pExists());
}

// ---- Channels ---------------------------------------------------------------------------------------------

struct ChannelCase {
    Channel channel;
    // Serves both as the mixer parameter that is read back and as the name expected from
    // GetMizerGroupNameFromChannelType.
    const char* parameter;
};

TEST_F(SoundFacadeTests, EachChannelDrivesItsMixerParameterInDecibels) {
    InitialiseFacade();
    const ChannelCase cases[] = {{Channel::MASTER, "MasterVolume"},
                                 {Channel::MUSIC_MASTER, "MusicMasterVolume"},
                                 {Channel::SFX_MASTER, "SFXMaster"},
                                 {Channel::SFX_GUI, "SFXGUIVolume"},
                                 {Channel::SFX_GAME, "SFXGameVolume"}};
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.parameter);
        EXPECT_EQ(SoundFacade::GetMizerGroupNameFromChannelType(c.channel), c.parameter);
        EXPECT_EQ(SoundFacade::GetVolumeLevel(c.channel), 1.0f) << "a new channel is at 1, not muted";
        // Levels become decibels as 20 * log10(level), so 0.5 gives about -6.02. Zero has no
        // logarithm, so it is raised to 0.0001, which gives 20 * -4 = -80 and is also what
        // GetVolumeLevel then returns. At the other end 1.5 is cut to 1, which is 0 dB.
        SoundFacade::SetVolumeLevel(c.channel, 0.5f);
        EXPECT_NEAR(Decibels(c.parameter), -6.0206f, 1e-3f);
        SoundFacade::SetVolumeLevel(c.channel, 0.0f);
        EXPECT_EQ(Decibels(c.parameter), -80.0f);
        EXPECT_EQ(SoundFacade::GetVolumeLevel(c.channel), 0.0001f);
        SoundFacade::SetVolumeLevel(c.channel, 1.5f);
        EXPECT_EQ(Decibels(c.parameter), 0.0f);
        EXPECT_EQ(SoundFacade::GetVolumeLevel(c.channel), 1.0f);
        // NaN compares false with everything, so a plain range check can let it through. The
        // parameter stood at 0 dB just before, so the -80 read next cannot be left over from the
        // earlier silent case.
        SoundFacade::SetVolumeLevel(c.channel, std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(Decibels(c.parameter), -80.0f) << "a level that is no number is silence";
    }
    // NUM_CHANNELS is a count and not a channel, so it maps to an empty name.
    EXPECT_EQ(SoundFacade::GetMizerGroupNameFromChannelType(Channel::NUM_CHANNELS), "");
}

TEST_F(SoundFacadeTests, AMutedChannelKeepsSilenceUntilItIsUnmutedWithItsNewLevel) {
    InitialiseFacade();
    SoundFacade::SetVolumeLevel(Channel::SFX_GUI, 0.5f);
    SoundFacade::MuteChannel(Channel::SFX_GUI, true);
    EXPECT_TRUE(SoundFacade::IsChannelMuted(Channel::SFX_GUI));
    EXPECT_EQ(Decibels("SFXGUIVolume"), -80.0f);
    // A level set while muted is stored and reported but not sent to the mixer. Unmuting then
    // applies 0.1, which is -20 dB; the older 0.5 would have shown up as about -6 dB.
    SoundFacade::SetVolumeLevel(Channel::SFX_GUI, 0.1f);
    EXPECT_EQ(Decibels("SFXGUIVolume"), -80.0f) << "the mixer waits for the unmute";
    EXPECT_EQ(SoundFacade::GetVolumeLevel(Channel::SFX_GUI), 0.1f);
    SoundFacade::MuteChannel(Channel::SFX_GUI, false);
    EXPECT_FALSE(SoundFacade::IsChannelMuted(Channel::SFX_GUI));
    EXPECT_NEAR(Decibels("SFXGUIVolume"), -20.0f, 1e-4f);
}

TEST_F(SoundFacadeTests, ChannelOperationsWithoutAFacadeOrAMixerAnswerNeutrally) {
    SoundFacade::SetVolumeLevel(Channel::MASTER, 0.5f);
    SoundFacade::MuteChannel(Channel::MASTER, true);
    // The neutral answer is 0, which a working channel does not report even when silenced, since
    // its level is held at 0.0001 or above.
    EXPECT_EQ(SoundFacade::GetVolumeLevel(Channel::MASTER), 0.0f);
    EXPECT_FALSE(SoundFacade::IsChannelMuted(Channel::MASTER));
    EXPECT_EQ(Decibels("MasterVolume"), 0.0f) << "no facade yet";

    // With no mixer assigned, an initialised facade must answer just as an absent one does:
    // setters do nothing and getters return 0 and false.
    _facade->_mixerProject = nullptr;
    InitialiseFacade();
    SoundFacade::SetVolumeLevel(Channel::MASTER, 0.5f);
    SoundFacade::MuteChannel(Channel::MASTER, true);
    EXPECT_EQ(SoundFacade::GetVolumeLevel(Channel::MASTER), 0.0f);
    EXPECT_FALSE(SoundFacade::IsChannelMuted(Channel::MASTER));
    EXPECT_EQ(Decibels("MasterVolume"), 0.0f);
}

TEST_F(SoundFacadeTests, SavedLevelsComeBackFromTheDeviceStore) {
    engine::KeyValueStore& store = _engine->GetStore();
    // Keys are a prefix plus the channel's number: sfm_ holds the mute flag and sfv_ the level.
    // Here 0 is MASTER, 1 MUSIC_MASTER, 3 SFX_GUI and 4 SFX_GAME. The values are stored before
    // InitialiseFacade because that is when they are read.
    store.SetInt("sfm_3", 1);
    store.SetFloat("sfv_3", 0.25f);
    store.SetFloat("sfv_4", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("sfv_0", 7.0f);
    _facade->_saveLevels = true;
    InitialiseFacade();

    EXPECT_TRUE(SoundFacade::IsChannelMuted(Channel::SFX_GUI));
    EXPECT_EQ(SoundFacade::GetVolumeLevel(Channel::SFX_GUI), 0.25f);
    // The saved mute wins over the saved level: 0.25 alone would put the parameter near -12 dB.
    EXPECT_EQ(Decibels("SFXGUIVolume"), -80.0f);
    EXPECT_EQ(SoundFacade::GetVolumeLevel(Channel::MASTER), 1.0f) << "clamped";
    EXPECT_EQ(SoundFacade::GetVolumeLevel(Channel::SFX_GAME), 1.0f) << "a level that is no number is ignored";
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "[SoundFacade] The saved level of channel 4 is not a number; it is ignored"),
              1u);

    SoundFacade::SetVolumeLevel(Channel::MUSIC_MASTER, 0.5f);
    engine::Destroy(&_facade->GetGameObject());
    _engine->Step();
    // Destroying the facade writes both keys for all five channels, including those that were
    // never changed or had no saved value.
    for (int n = 0; n < 5; ++n) {
        EXPECT_TRUE(store.HasKey("sfm_" + std::to_string(n)));
        EXPECT_TRUE(store.HasKey("sfv_" + std::to_string(n)));
    }
    // The fallback of -1 is neither a valid flag nor a valid level, so a missing key cannot pass
    // for a saved one.
    EXPECT_EQ(store.GetInt("sfm_3", -1), 1);
    EXPECT_EQ(store.GetInt("sfm_1", -1), 0);
    EXPECT_EQ(store.GetFloat("sfv_1", -1.0f), 0.5f);
    // The unusable NaN has been replaced by the level actually in use, so the next start reads a
    // proper number.
    EXPECT_EQ(store.GetFloat("sfv_4", -1.0f), 1.0f);
}

TEST_F(SoundFacadeTests, AFacadeGoneBeforeItsStartLeavesTheSavedLevelsAlone) {
    engine::KeyValueStore& store = _engine->GetStore();
    store.SetFloat("sfv_1", 0.25f);
    _facade->_saveLevels = true;
    // Destroyed without a step, since stepping could let the startup graph initialise the facade.
    // A facade that never loaded the saved levels must not overwrite them with its defaults, and
    // the absent sfm_1 shows that nothing was written.
    engine::DestroyImmediate(&_facade->GetGameObject());
    EXPECT_EQ(store.GetFloat("sfv_1", -1.0f), 0.25f);
    EXPECT_FALSE(store.HasKey("sfm_1"));
}

TEST_F(SoundFacadeTests, LevelsAreNotSavedWithoutTheSetting) {
    // Relies on _saveLevels being off unless a test turns it on.
    InitialiseFacade();
    engine::Destroy(&_facade->GetGameObject());
    _engine->Step();
    EXPECT_FALSE(_engine->GetStore().HasKey("sfv_0"));
}

// ---- Listener ---------------------------------------------------------------------------------------------

TEST_F(SoundFacadeTests, TheListenerCopiesTheFollowedTransformAfterEveryFrame) {
    InitialiseFacade();
    engine::GameObject& camera = engine::GameObject::Create("Camera");
    camera.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    camera.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    SoundFacade::MakeAudioListenerTrackTransform(&camera.GetTransform());
    _engine->Step();
    const engine::Transform& listener = _facade->_pListener()->GetTransform();
    EXPECT_EQ(listener.GetPosition(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(listener.GetRotation(), camera.GetTransform().GetRotation());

    // Passing null ends the following but does not reset the listener, which keeps the last pose
    // it copied.
    SoundFacade::MakeAudioListenerTrackTransform(nullptr);
    camera.GetTransform().SetPosition({5.0f, 5.0f, 5.0f});
    _engine->Step();
    EXPECT_EQ(listener.GetPosition(), (engine::Vector3{1.0f, 2.0f, 3.0f})) << "following stopped";
}

// ---- Music ------------------------------------------------------------------------------------------------

class SoundFacadeMusicTests : public testing_support::SoundTests {
protected:
    // Each entry gets one distinctive setting, a volume of 0.8 or a pan of -0.5, so tests can tell
    // whether an entry's own values reached the source that plays it.
    SoundFacadeMusicTests() {
        AddMusic("MUSIC_FRONTEND").volume = 0.8f;
        AddMusic("MUSIC_BEACH").pan = -0.5f;
        InitialiseFacade();
    }

    // Dereferencing is valid here because the constructor has already initialised the facade,
    // which creates both sources.
    engine::AudioSource& Track1() { return *_facade->_pMusicSource1(); }
    engine::AudioSource& Track2() { return *_facade->_pMusicSource2(); }
    // Returns a readable placeholder when there is no current music, so tests can compare strings
    // without checking a pointer.
    std::string CurrentMusic() const {
        const auto* music = _facade->_pCurrentMusicGroup();
        return music != nullptr ? music->musicGroupName : std::string("<none>");
    }
};

TEST_F(SoundFacadeMusicTests, AnInstantSwitchAlternatesTheTracks) {
    _facade->PlayMusic("MUSIC_FRONTEND");
    EXPECT_EQ(_facade->_pCurrentMusicState(), MusicState::TRACK1);
    EXPECT_TRUE(Track1().IsPlaying());
    EXPECT_EQ(Track1().GetClip()->Name(), "MUSIC_FRONTEND");
    // Two separate gains are in play: the source carries the entry's own volume, while the mixer
    // parameter carries the track's fade level. Full fade level is therefore 0 dB even though the
    // source stands at 0.8.
    EXPECT_EQ(Track1().GetVolume(), 0.8f);
    EXPECT_EQ(Decibels("Music1Volume"), 0.0f);
    EXPECT_EQ(Decibels("Music2Volume"), -80.0f);

    _facade->PlayMusic("MUSIC_BEACH");
    EXPECT_EQ(_facade->_pCurrentMusicState(), MusicState::TRACK2);
    EXPECT_TRUE(Track2().IsPlaying());
    EXPECT_EQ(Track2().GetClip()->Name(), "MUSIC_BEACH");
    EXPECT_EQ(Track2().GetPanStereo(), -0.5f);
    EXPECT_FALSE(Track1().IsPlaying());
    EXPECT_EQ(Track1().GetVolume(), 0.0f);
    EXPECT_EQ(Decibels("Music1Volume"), -80.0f);
    EXPECT_EQ(Decibels("Music2Volume"), 0.0f);
    EXPECT_EQ(CurrentMusic(), "MUSIC_BEACH");
}

TEST_F(SoundFacadeMusicTests, TheCurrentMusicIsLeftAloneUnlessRetriggered) {
    _facade->PlayMusic("MUSIC_FRONTEND");
    _engine->StepFrames(10);
    // Ten frames move playback on from the start, so a restart would show. No step follows before
    // the next check, so the time must match exactly.
    const float time = Track1().GetTime();
    _facade->PlayMusic("MUSIC_FRONTEND");
    EXPECT_EQ(_facade->_pCurrentMusicState(), MusicState::TRACK1);
    EXPECT_EQ(Track1().GetTime(), time) << "not restarted";

    _facade->PlayMusic("MUSIC_FRONTEND", 0.0f, true);
    EXPECT_EQ(_facade->_pCurrentMusicState(), MusicState::TRACK2) << "restarted on the other track";
    EXPECT_TRUE(Track2().IsPlaying());
    EXPECT_FALSE(Track1().IsPlaying());

    _facade->PlayMusic("MUSIC_FRONTEND", 1.0f, true);
    EXPECT_EQ(_facade->_pCurrentMusicState(), MusicState::TRACK1) << "retriggered with a crossfade";
    EXPECT_TRUE(_facade->_pIsMusicFading());
}

TEST_F(SoundFacadeMusicTests, UnknownMusicIsReportedAndChangesNothing) {
    _facade->PlayMusic("MUSIC_FRONTEND");
    // A fade time is passed on purpose: the failed lookup must start no fade and leave both the
    // current group and the track state as they were.
    _facade->PlayMusic("MUSIC_NOPE", 0.5f);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "No Music with Group ID Key: MUSIC_NOPE"), 1u);
    EXPECT_EQ(CurrentMusic(), "MUSIC_FRONTEND");
    EXPECT_EQ(_facade->_pCurrentMusicState(), MusicState::TRACK1);
    EXPECT_FALSE(_facade->_pIsMusicFading());
}

// The levels follow the circle easings from the levels the fade started at, on unscaled time, so that a
// stopped game clock does not hold the music.
TEST_F(SoundFacadeMusicTests, ACrossfadeEasesBothTracksOnUnscaledTime) {
    _facade->PlayMusic("MUSIC_FRONTEND");
    // With the game clock stopped, only unscaled time can move the fade forward.
    engine::Time::SetTimeScale(0.0f);
    // Taken with no step before PlayMusic, so it equals the moment the fade starts.
    const double start = engine::Time::UnscaledTime();
    _facade->PlayMusic("MUSIC_BEACH", 1.0f);
    EXPECT_EQ(_facade->_pCurrentMusicState(), MusicState::TRACK2);
    EXPECT_TRUE(Track2().IsPlaying());
    EXPECT_EQ(Decibels("Music2Volume"), -80.0f) << "the incoming track waits for the fade";

    _engine->StepFrames(30);
    const auto t = static_cast<float>(engine::Time::UnscaledTime() - start);
    // The outgoing track follows the ease-in curve and the incoming one the ease-out curve.
    // Halfway, at t = 0.5, the circle curves give about 0.134 and 0.866, so both tracks stand near
    // -10.7 dB: the old one drops slowly at first while the new one rises quickly.
    const float easeIn = BraskEngine::Easing::Ease(BraskEngine::Easing::EaseType::EaseInCircle, t, 1.0f, 0.0f, 1.0f);
    const float easeOut = BraskEngine::Easing::Ease(BraskEngine::Easing::EaseType::EaseOutCircle, t, 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(Decibels("Music1Volume"), engine::Mathf::Lerp(0.0f, -80.0f, easeIn), 1e-3f);
    EXPECT_NEAR(Decibels("Music2Volume"), engine::Mathf::Lerp(-80.0f, 0.0f, easeOut), 1e-3f);
    EXPECT_TRUE(Track1().IsPlaying());

    // Together with the first 30 frames this carries the fade past its one second, after which the
    // levels must sit exactly on their end values.
    _engine->StepFrames(31);
    EXPECT_FALSE(_facade->_pIsMusicFading());
    EXPECT_EQ(Decibels("Music1Volume"), -80.0f);
    EXPECT_EQ(Decibels("Music2Volume"), 0.0f);
    EXPECT_FALSE(Track1().IsPlaying()) << "the silent track stops";
    EXPECT_TRUE(Track2().IsPlaying());
    // The scale is set through a static call and could outlast this test, so it is put back.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoundFacadeMusicTests, AFadeOutForgetsTheMusicOnlyWhenItEnds) {
    _facade->PlayMusic("MUSIC_FRONTEND");
    _facade->FadeMusicOut(0.5f);
    // The state turns to NONE as soon as the fade-out begins, but the group stays current until
    // the fade ends. That is why the PlayMusic call during the fade is ignored as a repeat of the
    // current music.
    EXPECT_EQ(_facade->_pCurrentMusicState(), MusicState::NONE);
    _engine->StepFrames(10);
    EXPECT_LT(Decibels("Music1Volume"), 0.0f);
    EXPECT_GT(Decibels("Music1Volume"), -80.0f);
    _facade->PlayMusic("MUSIC_FRONTEND");
    EXPECT_EQ(_facade->_pCurrentMusicState(), MusicState::NONE) << "the fading music is still current";

    _engine->StepSeconds(0.5);
    EXPECT_FALSE(_facade->_pIsMusicFading());
    EXPECT_EQ(CurrentMusic(), "<none>");
    EXPECT_FALSE(Track1().IsPlaying());
    EXPECT_EQ(Decibels("Music1Volume"), -80.0f);
    _facade->PlayMusic("MUSIC_FRONTEND");
    EXPECT_TRUE(Track1().IsPlaying());
}

TEST_F(SoundFacadeMusicTests, AnInstantFadeOutStopsBothTracksAndForgetsTheMusic) {
    _facade->PlayMusic("MUSIC_FRONTEND");
    // Leaves a crossfade running, so both tracks are in use when the instant fade-out arrives. It
    // has to stop both and not just the incoming one.
    _facade->PlayMusic("MUSIC_BEACH", 1.0f);
    _facade->FadeMusicOut(0.0f);
    EXPECT_FALSE(Track1().IsPlaying());
    EXPECT_FALSE(Track2().IsPlaying());
    EXPECT_EQ(Decibels("Music1Volume"), -80.0f);
    EXPECT_EQ(Decibels("Music2Volume"), -80.0f);
    EXPECT_EQ(CurrentMusic(), "<none>");
    _facade->PlayMusic("MUSIC_BEACH");
    // From NONE the next music goes to track 1, even though MUSIC_BEACH last played on track 2.
    EXPECT_EQ(_facade->_pCurrentMusicState(), MusicState::TRACK1);
    EXPECT_TRUE(Track1().IsPlaying()) << "the forgotten music plays again";
}

TEST_F(SoundFacadeMusicTests, ANegativeFadeTimeSwitchesAtOnce) {
    // A negative time takes the same instant path as zero, for starting as well as for fading out.
    _facade->PlayMusic("MUSIC_FRONTEND", -1.0f);
    EXPECT_FALSE(_facade->_pIsMusicFading());
    EXPECT_EQ(Decibels("Music1Volume"), 0.0f);
    _facade->FadeMusicOut(-1.0f);
    EXPECT_FALSE(_facade->_pIsMusicFading());
    EXPECT_FALSE(Track1().IsPlaying());
}

// Does not initialise in a constructor, because its test first adds entries to _music.
class SoundFacadeMusicClipTests : public testing_support::SoundTests {};

TEST_F(SoundFacadeMusicClipTests, MusicWithoutDirectClipsLoadsOneOfItsResources) {
    AddClip("Music/Loaded1", 30.0f);
    AddClip("Music/Loaded2", 30.0f);
    BraskEngine::SoundFacadeMusicInfo loaded;
    loaded.musicGroupName = "MUSIC_LOADED";
    loaded.resourceLoadedAudioClips = {"Music/Loaded1", "Music/Loaded2"};
    _facade->_music.push_back(loaded);
    BraskEngine::SoundFacadeMusicInfo empty;
    empty.musicGroupName = "MUSIC_EMPTY";
    _facade->_music.push_back(empty);
    InitialiseFacade();

    // The clip may differ from call to call, so several calls are made and either name is
    // accepted. The loop does not require both clips to turn up.
    for (int i = 0; i < 10; ++i) {
        const std::string name = loaded.GetClip()->Name();
        EXPECT_TRUE(name == "Music/Loaded1" || name == "Music/Loaded2") << name;
    }
    // An entry with no clips at all and one whose resource cannot be loaded both give null.
    EXPECT_EQ(empty.GetClip(), nullptr);
    BraskEngine::SoundFacadeMusicInfo missing;
    missing.resourceLoadedAudioClips = {"Music/NoSuchClip"};
    EXPECT_EQ(missing.GetClip(), nullptr);

    _facade->PlayMusic("MUSIC_EMPTY");
    EXPECT_FALSE(_facade->_pMusicSource1()->IsPlaying()) << "a track without a clip plays nothing";
    _facade->PlayMusic("MUSIC_LOADED");
    // The entry without a clip still took its turn on track 1, so the next music lands on the
    // second source.
    EXPECT_TRUE(_facade->_pMusicSource2()->IsPlaying());
}

}  // namespace
