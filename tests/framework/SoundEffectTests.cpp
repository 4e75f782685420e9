/*
 * Checks how the sound facade turns a request for a named group into a playing voice, and how
 * voices are shared out, taken over and given back. A request draws a voice from the one-shot or
 * the looping pool; a later pool update notices that the voice has finished or was stopped,
 * returns it and runs the caller's callback. Effects and pool sizes are therefore set before the
 * facade is initialised, and a frame is stepped before voices are expected back. The last group of
 * tests works on pools of its own, beside those of the facade.
 */
#include "framework/sound/SoundFacade.h"
#include "framework/sound/SoundFacadePool.h"
#include "framework/sound/SoundFacadePooledElement.h"
#include "framework/sound/SoundSpawnBehaviourBase.h"

#include "tests/framework/SoundTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using BraskEngine::SoundFacade;
using BraskEngine::SoundFacadePool;
using BraskEngine::SoundFacadePooledElement;
using BraskEngine::SoundFacadeSoundEffectInfo;

namespace {

// Adds a record of completed sounds, in order of completion, and a count of the voices in use over
// both pools. The helpers that look at the pools are for use after InitialiseFacade.
class SoundEffectTests : public testing_support::SoundTests {
protected:
    // Steps until the one-shot and the looping pools have no voice in use, at most `frames` frames.
    void StepUntilIdle(int frames = 120) {
        // A voice that does not come back ends the loop at the limit instead of hanging the test.
        // Nothing is reported then, so callers check the count or the callbacks afterwards.
        for (int i = 0; i < frames && UsedVoices() > 0; ++i) _engine->Step();
    }
    int UsedVoices() const { return _facade->_pOneShotPool()->_pUsedCount() + _facade->_pLoopingPool()->_pUsedCount(); }
    std::vector<std::string> Completed() const { return _completed; }
    // The callback holds a pointer to the fixture, so it must not run after the test has ended.
    SoundFacade::DOnCompleted Recorder() {
        return [this](const SoundFacadeSoundEffectInfo& info) { _completed.push_back(info.soundGroupName); };
    }

    std::vector<std::string> _completed;
};

TEST_F(SoundEffectTests, AnUnknownGroupIsReportedAndPlaysNothing) {
    InitialiseFacade();
    EXPECT_EQ(_facade->PlayOneShotSFX("GUI_NOPE"), nullptr);
    EXPECT_EQ(_facade->PlayLoopingSFX("GAME_NOPE_LOOP"), nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "No SFX with Group ID Key: GUI_NOPE"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "No SFX with Group ID Key: GAME_NOPE_LOOP"), 1u);
    EXPECT_EQ(UsedVoices(), 0);
}

TEST_F(SoundEffectTests, AOneShotPlaysWithItsGroupsSettingsAndReportsItsEnd) {
    // AddEffect returns a reference to the stored group, so what is written here is what the
    // facade plays.
    SoundFacadeSoundEffectInfo& select = AddEffect("GUI_SELECT", 0.25f);
    select.volume = 0.5f;
    select.pitch = 1.5f;
    select.pan = 0.25f;
    select.space = 1.0f;
    select.dopplerLevel = 2.0f;
    select.spread = 90.0f;
    select.reverbZoneMix = 0.5f;
    select.rolloffMode = engine::AudioRolloffMode::Linear;
    select.minDistance = 2.0f;
    select.maxDistance = 20.0f;
    select.mixer = Group("SFXGUI");
    InitialiseFacade();

    engine::AudioSource* source = _facade->PlayOneShotSFX("GUI_SELECT", 0.0f, Recorder());
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->GetLoop());
    EXPECT_EQ(source->GetClip()->Name(), "GUI_SELECT");
    EXPECT_EQ(source->GetOutputAudioMixerGroup(), Group("SFXGUI"));
    EXPECT_EQ(source->GetVolume(), 0.5f);
    EXPECT_EQ(source->GetPitch(), 1.5f);
    EXPECT_EQ(source->GetPanStereo(), 0.25f);
    EXPECT_EQ(source->GetSpatialBlend(), 1.0f);
    EXPECT_EQ(source->GetDopplerLevel(), 2.0f);
    EXPECT_EQ(source->GetSpread(), 90.0f);
    EXPECT_EQ(source->GetReverbZoneMix(), 0.5f);
    EXPECT_EQ(source->GetRolloffMode(), engine::AudioRolloffMode::Linear);
    EXPECT_EQ(source->GetMinDistance(), 2.0f);
    EXPECT_EQ(source->GetMaxDistance(), 20.0f);
    // The pool has 32 voices, numbered from 0, and the last one is handed out first.
    EXPECT_EQ(source->GetGameObject().GetName(), "OneShotSFXPool31") << "the top of the free stack";
    EXPECT_EQ(UsedVoices(), 1);

    // Five frames of 1/60 s make about 0.083 s, which is short of the 0.25 s clip even at a pitch
    // of 1.5.
    _engine->StepFrames(5);
    EXPECT_TRUE(Completed().empty());
    StepUntilIdle();
    EXPECT_EQ(Completed(), (std::vector<std::string>{"GUI_SELECT"}));
    EXPECT_EQ(UsedVoices(), 0);
    EXPECT_EQ(_facade->PlayOneShotSFX("GUI_SELECT"), source) << "the voice freed last is reused first";
}

TEST_F(SoundEffectTests, AGroupWithoutClipsCompletesAtOnceWithoutPlaying) {
    AddEffect("GAME_SILENT").audioClips.clear();
    InitialiseFacade();
    engine::AudioSource* source = _facade->PlayOneShotSFX("GAME_SILENT", 0.0f, Recorder());
    // The caller still gets a source: a voice is taken although there is nothing to play, and the
    // callback waits for the next frame.
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->IsPlaying());
    _engine->Step();
    EXPECT_EQ(Completed(), (std::vector<std::string>{"GAME_SILENT"}));
}

TEST_F(SoundEffectTests, ThePoolReportIsLoggedOnceWhenAsked) {
    AddEffect("GUI_SELECT", 5.0f);
    // Set before InitialiseFacade, which makes the pools. With two voices the whole report can be
    // compared as one string; the sound holds number 1, the top of the stack.
    _facade->_oneShotPoolSize = 2;
    InitialiseFacade();
    _facade->PlayOneShotSFX("GUI_SELECT");
    _facade->_debugReportPoolStatus = true;
    // The flag clears itself after the first report, so three frames still log only one.
    _engine->StepFrames(3);
    EXPECT_EQ(
        _log.Count(engine::LogType::Log, "Unused Elements\nOneShotSFXPool0\n\n\nUsed Elements\nOneShotSFXPool1\n"), 1u);
    EXPECT_FALSE(_facade->_debugReportPoolStatus);
}

// Delays run on unscaled time: a stopped game clock does not hold a sound back.
TEST_F(SoundEffectTests, ADelayedSoundStartsWhenItsDelayHasPassed) {
    AddEffect("GAME_MADEHAND");
    InitialiseFacade();
    engine::Time::SetTimeScale(0.0f);
    engine::AudioSource* source = _facade->PlayOneShotSFX("GAME_MADEHAND", 0.15f);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->IsPlaying());
    // Eight frames of 1/60 s make 0.133 s, less than the delay of 0.15 s.
    _engine->StepFrames(8);
    EXPECT_FALSE(source->IsPlaying()) << "0.133 s";
    // Ten frames make 0.167 s, so the delay is over.
    _engine->StepFrames(2);
    EXPECT_TRUE(source->IsPlaying());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoundEffectTests, TheLocationAndFollowFormsPlaceTheVoice) {
    AddEffect("GAME_BOMBEXPLOSION");
    AddEffect("GAME_FIRE_LOOP");
    InitialiseFacade();
    // The type of the second argument chooses the form: a number is a delay, a vector a fixed
    // place, and a transform reference something to follow.
    engine::AudioSource* atPoint = _facade->PlayOneShotSFX("GAME_BOMBEXPLOSION", engine::Vector3{1.0f, 2.0f, 3.0f});
    ASSERT_NE(atPoint, nullptr);
    EXPECT_EQ(atPoint->GetTransform().GetPosition(), (engine::Vector3{1.0f, 2.0f, 3.0f}));

    engine::GameObject& card = engine::GameObject::Create("Card");
    card.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    engine::AudioSource* following = _facade->PlayLoopingSFX("GAME_FIRE_LOOP", engine::Ref(&card.GetTransform()));
    ASSERT_NE(following, nullptr);
    EXPECT_TRUE(following->GetLoop());
    // The voice is already in place when the call returns, before a frame has run.
    EXPECT_EQ(following->GetTransform().GetPosition(), (engine::Vector3{4.0f, 0.0f, 0.0f}));
    card.GetTransform().SetPosition({5.0f, 1.0f, 0.0f});
    // Following happens during the frame, so the card's new position reaches the voice only now.
    _engine->Step();
    EXPECT_EQ(following->GetTransform().GetPosition(), (engine::Vector3{5.0f, 1.0f, 0.0f})) << "after the frame";

    // Stops the loop by the transform it follows. The one-shot is not affected and has to play out
    // within the frames that StepUntilIdle allows.
    _facade->StopAllLoopingAudioByTrackedTransform(&card.GetTransform());
    StepUntilIdle();
    EXPECT_EQ(UsedVoices(), 0);
}

TEST_F(SoundEffectTests, WithEveryVoiceBusyAnEqualPriorityGetsNoneSilently) {
    AddEffect("GUI_SELECT", 5.0f);
    InitialiseFacade();
    // Fills the one-shot pool. No frame is stepped in between, so no voice can come back before
    // the next request.
    for (int i = 0; i < 32; ++i) ASSERT_NE(_facade->PlayOneShotSFX("GUI_SELECT"), nullptr) << i;
    // Leaves only the messages of the refused request to be counted.
    _log.Clear();
    EXPECT_EQ(_facade->PlayOneShotSFX("GUI_SELECT"), nullptr);
    EXPECT_EQ(_log.Messages().size(), 0u) << "a one-shot without a voice logs nothing";
}

TEST_F(SoundEffectTests, AHigherPriorityTakesOverTheLowestVoiceInUse) {
    AddEffect("GAME_LOW", 5.0f, 0);
    AddEffect("GAME_MID", 5.0f, 1);
    AddEffect("GAME_HIGH", 5.0f, 2);
    _facade->_oneShotPoolSize = 3;
    _facade->_loopingPoolSize = 1;
    InitialiseFacade();

    // The middle priority starts first, so a takeover of simply the oldest voice would pick `mid`
    // and fail below.
    engine::AudioSource* mid = _facade->PlayOneShotSFX("GAME_MID", 0.0f, Recorder());
    engine::AudioSource* low1 = _facade->PlayOneShotSFX("GAME_LOW", 0.0f, Recorder());
    engine::AudioSource* low2 = _facade->PlayOneShotSFX("GAME_LOW", 0.0f, Recorder());
    ASSERT_NE(low2, nullptr);
    // The pool is full and its lowest voices have the same priority, 0; a takeover needs a
    // strictly higher one.
    EXPECT_EQ(_facade->PlayOneShotSFX("GAME_LOW"), nullptr);

    engine::AudioSource* high = _facade->PlayOneShotSFX("GAME_HIGH", 0.0f, Recorder());
    EXPECT_EQ(high, low1) << "the earliest of the lowest";
    EXPECT_EQ(high->GetClip()->Name(), "GAME_HIGH");
    // Priority 1 beats the remaining 0. The voices in use then have priorities 1, 2 and 1, so the
    // next request of priority 1 finds nothing below it.
    EXPECT_EQ(_facade->PlayOneShotSFX("GAME_MID"), low2);
    EXPECT_EQ(_facade->PlayOneShotSFX("GAME_MID"), nullptr) << "nothing strictly lower is left";
    EXPECT_NE(mid, nullptr);

    // The pool asked decides whether a sound loops, not the group: the same group played as a
    // one-shot above.
    EXPECT_EQ(_facade->PlayLoopingSFX("GAME_LOW"), _facade->_pLoopingPool()->_pElement(0)->_pAudioSource());
    EXPECT_EQ(_facade->PlayLoopingSFX("GAME_LOW"), nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "No free elements!"), 1u) << "a loop without a voice is reported";

    _facade->_pOneShotPool()->StopAll();
    // When a voice leaves the list of used ones, the next moves up into its place and is looked at
    // only in the following frame, so stopping three voices takes more than one frame to finish.
    StepUntilIdle(3);
    EXPECT_EQ(Completed(), (std::vector<std::string>{"GAME_MID", "GAME_HIGH"}))
        << "the callbacks of the sounds taken over never run; the one moving up completes a frame later";
}

TEST_F(SoundEffectTests, StoppingADelayedSoundCompletesItWithoutPlaying) {
    AddEffect("GAME_TIMERBLIP");
    InitialiseFacade();
    engine::AudioSource* source = _facade->PlayOneShotSFX("GAME_TIMERBLIP", 1.0f, Recorder());
    ASSERT_NE(source, nullptr);
    // Stopped while still waiting for its delay: the callback must run although the sound was not
    // heard.
    _facade->_pOneShotPool()->StopAll();
    _engine->Step();
    EXPECT_EQ(Completed(), (std::vector<std::string>{"GAME_TIMERBLIP"}));
    EXPECT_EQ(UsedVoices(), 0);
    // Goes past the 1 s at which the sound would have started, to show that the pending start is
    // gone.
    _engine->StepSeconds(1.5);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundEffectTests, ALoopPlaysUntilStoppedAndIsFreeAfterThePoolsNextUpdate) {
    AddEffect("GAME_CONVEYORHOLD_LOOP", 0.2f);
    InitialiseFacade();
    engine::Ref<engine::AudioSource> loop = _facade->PlayLoopingSFX("GAME_CONVEYORHOLD_LOOP", 0.0f, Recorder());
    ASSERT_TRUE(loop);
    // Ten times the length of the clip, so a voice that did not loop would have ended and been
    // returned.
    _engine->StepSeconds(2.0);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_EQ(_facade->_pLoopingPool()->_pUsedCount(), 1);

    _facade->StopLoopingAudioByAudioSource(loop);
    // Stopping only marks the voice as finished. It stays counted, and its callback has not run,
    // until the pool is updated.
    EXPECT_EQ(_facade->_pLoopingPool()->_pUsedCount(), 1) << "returned at the pool's next update";
    _engine->Step();
    EXPECT_EQ(_facade->_pLoopingPool()->_pUsedCount(), 0);
    EXPECT_EQ(Completed(), (std::vector<std::string>{"GAME_CONVEYORHOLD_LOOP"}));
    // A holder may pass on a reference it has not filled, so null has to be accepted.
    _facade->StopLoopingAudioByAudioSource(nullptr);
}

// A loop whose start is still delayed when its holder stops it never starts.
TEST_F(SoundEffectTests, StoppingADelayedLoopByItsSourceKeepsItFromStarting) {
    AddEffect("GAME_BOOSTFRENZY_LOOP", 0.2f);
    InitialiseFacade();
    engine::Ref<engine::AudioSource> loop = _facade->PlayLoopingSFX("GAME_BOOSTFRENZY_LOOP", 0.5f);
    _facade->StopLoopingAudioByAudioSource(loop);
    // Twice the delay, so a start that was still pending would have happened by now.
    _engine->StepSeconds(1.0);
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_EQ(_facade->_pLoopingPool()->_pUsedCount(), 0);
}

// A paused voice is not finished: it stays with its holder across frames, is not handed to another sound,
// and returns to its pool only when stopped, or when it has played to its end after being resumed.
TEST_F(SoundEffectTests, APausedVoiceStaysWithItsHolder) {
    AddEffect("GAME_FIRE_LOOP", 0.2f);
    AddEffect("GAME_CARDPLACED", 0.2f);
    // With one voice in each pool, a paused voice that was given up would be handed to the very
    // next request.
    _facade->_oneShotPoolSize = 1;
    _facade->_loopingPoolSize = 1;
    InitialiseFacade();

    engine::Ref<engine::AudioSource> loop = _facade->PlayLoopingSFX("GAME_FIRE_LOOP");
    engine::Ref<engine::AudioSource> shot = _facade->PlayOneShotSFX("GAME_CARDPLACED", 0.0f, Recorder());
    // Lets both voices play for a frame, so that they are paused in the middle of the clip.
    _engine->Step();
    loop->Pause();
    shot->Pause();
    // Five times the clip length: neither the passing time nor a source that is not playing may
    // count as the end.
    _engine->StepSeconds(1.0);
    EXPECT_EQ(UsedVoices(), 2) << "paused voices stay in use";
    EXPECT_EQ(_facade->PlayLoopingSFX("GAME_FIRE_LOOP"), nullptr);
    EXPECT_EQ(_facade->PlayOneShotSFX("GAME_CARDPLACED"), nullptr);
    EXPECT_TRUE(Completed().empty());

    loop->UnPause();
    shot->UnPause();
    _engine->StepSeconds(1.0);
    EXPECT_TRUE(loop->IsPlaying()) << "the loop plays on";
    EXPECT_EQ(Completed(), (std::vector<std::string>{"GAME_CARDPLACED"})) << "the one-shot played to its end";
    EXPECT_EQ(_facade->_pOneShotPool()->_pUsedCount(), 0);

    // Stopping has to work from the paused state too, or the pool's only voice would stay taken.
    loop->Pause();
    _facade->StopLoopingAudioByAudioSource(loop);
    _engine->Step();
    EXPECT_EQ(_facade->_pLoopingPool()->_pUsedCount(), 0) << "a stopped paused loop is free again";
}

TEST_F(SoundEffectTests, AHigherPriorityPassesOverAPausedVoice) {
    AddEffect("GAME_LOW", 5.0f, 0);
    AddEffect("GAME_HIGH", 5.0f, 2);
    _facade->_oneShotPoolSize = 2;
    _facade->_loopingPoolSize = 1;
    InitialiseFacade();

    // The voice to be paused is the older of two with equal priority, which makes it the one a
    // takeover would otherwise choose first.
    engine::Ref<engine::AudioSource> paused = _facade->PlayOneShotSFX("GAME_LOW", 0.0f, Recorder());
    engine::Ref<engine::AudioSource> playing = _facade->PlayOneShotSFX("GAME_LOW", 0.0f, Recorder());
    _engine->Step();
    paused->Pause();
    EXPECT_EQ(_facade->PlayOneShotSFX("GAME_HIGH"), playing.Get()) << "the playing voice is taken over";
    // The paused voice is now the only one of lower priority, and the request gets nothing rather
    // than take it.
    EXPECT_EQ(_facade->PlayOneShotSFX("GAME_HIGH"), nullptr) << "the paused one is not";
    EXPECT_EQ(paused->GetClip()->Name(), "GAME_LOW");
    paused->UnPause();
    // Enough for the resumed 5 s clip to end. The sound that was taken over had the same recorder,
    // so a single entry shows that its callback was dropped.
    _engine->StepSeconds(6.0);
    EXPECT_EQ(Completed(), (std::vector<std::string>{"GAME_LOW"})) << "its holder hears its end";
}

TEST_F(SoundEffectTests, StopAllLoopsByGroupClipAndTag) {
    AddEffect("GAME_FIRE_LOOP", 0.2f);
    AddEffect("GAME_UFO_MOVE", 0.2f);
    AddEffect("GAME_BOOSTFRENZY_LOOP", 0.2f);
    InitialiseFacade();
    struct Case {
        const char* name;
        // Wraps the three stop calls in one shape, so that the rows differ only in what they
        // search by.
        std::function<void(SoundFacade&, std::string_view)> stop;
        const char* argument;
        std::vector<std::string> left;
    };
    // AddEffect names a clip after its group, which is why a group's name also works as the clip
    // to look for. `left` is in the order in which the voices were started.
    const Case cases[] = {
        {"group",
         [](SoundFacade& facade, std::string_view id) { facade.StopAllLoopingAudioByGroupName(id); },
         "GAME_FIRE_LOOP",
         {"GAME_UFO_MOVE", "GAME_BOOSTFRENZY_LOOP"}},
        {"clip",
         [](SoundFacade& facade, std::string_view clip) { facade.StopAllLoopingAudioByClipName(clip); },
         "GAME_UFO_MOVE",
         {"GAME_FIRE_LOOP", "GAME_BOOSTFRENZY_LOOP"}},
        {"tag",
         [](SoundFacade& facade, std::string_view tag) { facade.StopAllLoopingAudioByTag(tag); },
         "frenzy",
         {"GAME_FIRE_LOOP", "GAME_UFO_MOVE"}},
    };
    // The rows share one facade and its looping pool, so each round has to leave the pool empty
    // for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _facade->PlayLoopingSFX("GAME_FIRE_LOOP");
        _facade->PlayLoopingSFX("GAME_UFO_MOVE");
        _facade->PlayLoopingSFX("GAME_BOOSTFRENZY_LOOP", 0.0f, {}, "frenzy");
        c.stop(*_facade, c.argument);
        _engine->Step();
        std::vector<std::string> left;
        for (SoundFacadePooledElement* element : _facade->_pLoopingPool()->_pUsedElements()) {
            left.push_back(element->_pSoundEffectInfo()->soundGroupName);
        }
        EXPECT_EQ(left, c.left);
        _facade->StopAllLoopingAudio();
        // Two voices are left: the first is freed in one frame and the second, having moved up, in
        // the next.
        _engine->StepFrames(2);
        EXPECT_EQ(_facade->_pLoopingPool()->_pUsedCount(), 0) << "a voice moving up is freed a frame later";
    }
}

TEST_F(SoundEffectTests, SearchesByTagAndClipLookAtTheOneShotPoolFirst) {
    AddEffect("GUI_SELECT", 5.0f);
    AddEffect("GAME_FIRE_LOOP", 5.0f);
    InitialiseFacade();
    engine::AudioSource* stale = _facade->_pMusicSource1();
    // The list starts with a source that matches nothing, to show that the facade empties it
    // before searching.
    std::vector<engine::AudioSource*> list = {stale};
    _facade->GetAllPlayingAudioSourcesByTag("hud", list);
    EXPECT_TRUE(list.empty()) << "the list holds the matches only, with both pools idle too";

    engine::AudioSource* loop = _facade->PlayLoopingSFX("GAME_FIRE_LOOP", 0.0f, {}, "hud");
    EXPECT_EQ(_facade->GetPlayingAudioSourceByTag("hud"), loop);
    // Started after the loop, yet found before it: the order of the pools counts, not the order of
    // starting.
    engine::AudioSource* shot = _facade->PlayOneShotSFX("GUI_SELECT", 0.0f, {}, "hud");
    EXPECT_EQ(_facade->GetPlayingAudioSourceByTag("hud"), shot);
    EXPECT_EQ(_facade->GetPlayingAudioSourceByTag("other"), nullptr);
    EXPECT_EQ(_facade->GetPlayingAudioSourceByClipName("GAME_FIRE_LOOP"), loop);

    list = {stale};
    _facade->GetAllPlayingAudioSourcesByTag("hud", list);
    EXPECT_EQ(list, (std::vector<engine::AudioSource*>{shot, loop}));
    list = {stale};
    _facade->GetAllPlayingAudioSourcesByClipName("GAME_FIRE_LOOP", list);
    EXPECT_EQ(list, (std::vector<engine::AudioSource*>{loop}));

    // The pool's own searches leave the list alone while nothing is in use.
    SoundFacadePool idle(&_facade->GetGameObject(), 2, "Idle");
    list = {stale};
    idle.FindActiveAudioSourcesByTag("hud", list, true);
    idle.FindActiveAudioSources("GUI_SELECT", list);
    EXPECT_EQ(list, (std::vector<engine::AudioSource*>{stale}));
}

// ---- Spawn behaviours ---------------------------------------------------------------------------------------

TEST_F(SoundEffectTests, IncreaseExistingVolumeRaisesTheVoiceAlreadyPlaying) {
    AddEffect("GAME_TIMERBONUS", 2.0f).volume = 0.5f;
    InitialiseFacade();
    engine::AudioSource* first =
        _facade->PlayOneShotSFX("GAME_TIMERBONUS", 0.0f, {}, {}, "SoundSpawnBehaviourIncreaseExistingVolume");
    // Moves the playing position off 0, so that a restart by the second request would show in the
    // time.
    _engine->StepFrames(3);
    const float time = first->GetTime();
    engine::AudioSource* second =
        _facade->PlayOneShotSFX("GAME_TIMERBONUS", 0.0f, {}, "again", "SoundSpawnBehaviourIncreaseExistingVolume");
    EXPECT_EQ(second, first);
    EXPECT_EQ(UsedVoices(), 1);
    EXPECT_NEAR(first->GetVolume(), 0.6f, 1e-6f);
    EXPECT_EQ(first->GetTime(), time) << "it plays on";
    // The first request gave no tag, so the voice can be found by this one only if the second
    // request replaced it.
    EXPECT_EQ(_facade->GetPlayingAudioSourceByTag("again"), first) << "the new request's tag";
}

TEST_F(SoundEffectTests, IncreasePitchRaisesThePitchOfTheVoiceAlreadyPlaying) {
    AddEffect("GAME_MULTIPLIERUP", 2.0f);
    InitialiseFacade();
    engine::AudioSource* first =
        _facade->PlayOneShotSFX("GAME_MULTIPLIERUP", 0.0f, {}, {}, "SoundSpawnBehaviourIncreasePitch");
    // The first request found no voice of the group and only started one, so the pitch has been
    // raised once.
    _facade->PlayOneShotSFX("GAME_MULTIPLIERUP", 0.0f, {}, {}, "SoundSpawnBehaviourIncreasePitch");
    EXPECT_EQ(UsedVoices(), 1);
    EXPECT_NEAR(first->GetPitch(), 1.1f, 1e-6f);
}

TEST_F(SoundEffectTests, RetriggerRestartsTheVoiceInsteadOfStartingAnother) {
    AddEffect("GAME_SHUFFLESWOOSH", 2.0f);
    InitialiseFacade();
    engine::AudioSource* first =
        _facade->PlayOneShotSFX("GAME_SHUFFLESWOOSH", 0.0f, {}, {}, "SoundSpawnBehaviourRetrigger");
    // Gets the voice away from its beginning, without which the restart could not be seen.
    _engine->StepFrames(10);
    EXPECT_GT(first->GetTime(), 0.0f);
    EXPECT_EQ(_facade->PlayOneShotSFX("GAME_SHUFFLESWOOSH", 0.0f, {}, {}, "SoundSpawnBehaviourRetrigger"), first);
    EXPECT_EQ(first->GetTime(), 0.0f) << "from the beginning";
    EXPECT_EQ(UsedVoices(), 1);

    // Without a delay's end it plays on until then.
    _engine->StepFrames(10);
    // The delay applies to the restart: until it is over, the voice goes on from where it is.
    _facade->PlayOneShotSFX("GAME_SHUFFLESWOOSH", 0.5f, {}, {}, "SoundSpawnBehaviourRetrigger");
    EXPECT_GT(first->GetTime(), 0.0f);
    // The restart comes at 0.5 s, so the clip is about 0.05 s in. Without it the position would be
    // near 0.72 s.
    _engine->StepSeconds(0.55);
    EXPECT_LT(first->GetTime(), 0.1f) << "restarted once the delay had passed";

    // Without a behaviour name the request does not look for a voice already playing the group.
    _facade->PlayOneShotSFX("GAME_SHUFFLESWOOSH");
    EXPECT_EQ(UsedVoices(), 2) << "the base behaviour takes a voice of its own";
}

// A behaviour that only ever modifies the voice already playing its group.
class ModifyOnly final : public BraskEngine::SoundSpawnBehaviourBase {
public:
    // Requests choose a behaviour by this string, so it has to match the name they pass.
    std::string _pBehaviourName() const override { return "ModifyOnly"; }
    CREATION_BEHAVIOUR _pCreationBehaviour() const override { return CREATION_BEHAVIOUR::ALWAYS_MODIFY; }
    bool _pRetrigger() const override { return false; }
    // Sets a value the effect does not have by itself, so the test can tell that the hook ran on
    // the playing voice.
    void OnSoundContinue(engine::AudioSource& source) override { source.SetVolume(0.25f); }
    // Has to run before a request names the behaviour, because an unknown name throws.
    static void Register() { RegisterBehaviour<ModifyOnly>(); }
};

TEST_F(SoundEffectTests, AlwaysModifyNeedsAVoiceAlreadyPlayingTheGroup) {
    AddEffect("GAME_UFO_ZAP", 2.0f);
    InitialiseFacade();
    ModifyOnly::Register();
    // Nothing plays the group yet and this behaviour does not start a voice, so the request comes
    // back empty and takes none.
    EXPECT_EQ(_facade->PlayOneShotSFX("GAME_UFO_ZAP", 0.0f, {}, {}, "ModifyOnly"), nullptr);
    EXPECT_EQ(UsedVoices(), 0);
    // Started with the base behaviour, to give the next request a voice to modify.
    engine::AudioSource* playing = _facade->PlayOneShotSFX("GAME_UFO_ZAP");
    EXPECT_EQ(_facade->PlayOneShotSFX("GAME_UFO_ZAP", 0.0f, {}, {}, "ModifyOnly"), playing);
    EXPECT_EQ(playing->GetVolume(), 0.25f);
    EXPECT_EQ(UsedVoices(), 1);
}

TEST_F(SoundEffectTests, AnUnregisteredBehaviourIsTheCallersError) {
    AddEffect("GUI_SELECT");
    InitialiseFacade();
    // Unlike an unknown group, which is logged and answered with null, an unknown behaviour
    // throws, and it must do so without leaving a voice in use.
    EXPECT_THROW(_facade->PlayOneShotSFX("GUI_SELECT", 0.0f, {}, {}, "NoSuchBehaviour"), engine::ArgumentError);
    EXPECT_EQ(UsedVoices(), 0);
}

// ---- The pool on its own ------------------------------------------------------------------------------------

class SoundFacadePoolTests : public testing_support::SoundTests {
protected:
    // Brings the facade up before each test, since a pool made without a parent object places
    // itself under it. The pools made in the tests are not the facade's own.
    SoundFacadePoolTests() { InitialiseFacade(); }
};

TEST_F(SoundFacadePoolTests, ANewPoolReportsEveryVoiceAsUnused) {
    SoundFacadePool pool(3, "Test");
    // Voices are named after the pool, then "SFXPool", then their index, and the report lists the
    // free ones from the bottom of the stack up.
    EXPECT_EQ(pool.ReportPools(), "Unused Elements\nTestSFXPool0\nTestSFXPool1\nTestSFXPool2\n\n\nUsed Elements\n");
    EXPECT_EQ(&pool._pElement(0)->GetGameObject().GetParent()->GetTransform(), &_facade->GetTransform())
        << "under the facade";
    SoundFacadePooledElement* taken = pool.GetFreeElement(0);
    EXPECT_EQ(taken, pool._pElement(2));
    EXPECT_EQ(pool.ReportPools(), "Unused Elements\nTestSFXPool0\nTestSFXPool1\n\n\nUsed Elements\nTestSFXPool2\n");
    pool.ReturnToPool(*taken);
    // A second return must not put the voice on the free stack twice, which would make the count 4
    // and let two sounds share one voice.
    pool.ReturnToPool(*taken);
    EXPECT_EQ(pool._pUnusedCount(), 3) << "a voice not in use is ignored";
}

TEST_F(SoundFacadePoolTests, APoolOfOneServesOneSoundAtATime) {
    SoundFacadePool pool(&_facade->GetGameObject(), 1, "One");
    SoundFacadePooledElement* first = pool.GetFreeElement(0);
    ASSERT_NE(first, nullptr);
    // The only voice is in use at priority 0: neither an equal nor a lower request gets it, and 1
    // does.
    EXPECT_EQ(pool.GetFreeElement(0), nullptr);
    EXPECT_EQ(pool.GetFreeElement(-1), nullptr);
    EXPECT_EQ(pool.GetFreeElement(1), first) << "taken over";
    // A takeover replaces the sound but does not add an entry to the used voices.
    EXPECT_EQ(pool._pUsedCount(), 1);
}

TEST_F(SoundFacadePoolTests, ASizeFromDataOutsideItsRangeIsRefused) {
    SoundFacadePool negative(&_facade->GetGameObject(), -4, "Negative");
    EXPECT_EQ(negative._pPoolSize(), 0);
    // With no voices there is nothing to take over either, however high the priority.
    EXPECT_EQ(negative.GetFreeElement(100), nullptr);
    SoundFacadePool huge(&_facade->GetGameObject(), 1000000, "Huge");
    EXPECT_EQ(huge._pPoolSize(), SoundFacadePool::MAX_POOL_SIZE);
    EXPECT_EQ(_log.CountContaining("[SoundFacadePool] Pool 'Negative': size -4 is negative"), 1u);
    EXPECT_EQ(_log.CountContaining("[SoundFacadePool] Pool 'Huge': size 1000000 is above 256"), 1u);
}

// A caller's callback that plays a sound taking the finishing voice over keeps that voice in use.
TEST_F(SoundFacadePoolTests, ACompletionCallbackMayReuseItsVoice) {
    SoundTests::AddEffect("GAME_START_READY", 0.1f, 0);
    // Needs a higher priority than the first sound. The voice still counts as in use while its
    // callback runs, so the callback gets it only by taking it over.
    SoundTests::AddEffect("GAME_START_GO", 0.1f, 1);
    // Copies of the stored groups in shared ownership, since the voice is loaded directly here and
    // not through the facade.
    auto ready = std::make_shared<const SoundFacadeSoundEffectInfo>(_facade->_soundEffectGroups[0]);
    auto go = std::make_shared<const SoundFacadeSoundEffectInfo>(_facade->_soundEffectGroups[1]);
    SoundFacadePool pool(&_facade->GetGameObject(), 1, "Chain");
    auto behaviour = std::make_shared<BraskEngine::SoundSpawnBehaviourBase>();
    SoundFacadePooledElement* voice = pool.GetFreeElement(0);
    voice->LoadAudio(
        ready, 0.0f, {&pool, &SoundFacadePool::ReturnToPool},
        [&](const SoundFacadeSoundEffectInfo&) {
            SoundFacadePooledElement* next = pool.GetFreeElement(go->poolPriority);
            // ASSERT_EQ returns from the enclosing function without a value, so it works here
            // because the lambda returns nothing.
            ASSERT_EQ(next, voice);
            next->LoadAudio(go, 0.0f, {&pool, &SoundFacadePool::ReturnToPool}, {}, {}, behaviour, engine::Vector3::ZERO,
                            nullptr, false, false);
        },
        {}, behaviour, engine::Vector3::ZERO, nullptr, false, false);
    // This pool does not belong to the facade, so the test has to update it by hand in every
    // frame. Twenty frames are about 0.33 s, enough for two sounds of 0.1 s one after the other.
    for (int i = 0; i < 20; ++i) {
        pool.UpdateUsedElements();
        _engine->Step();
    }
    // Had the first sound's end returned the voice after its callback, the pool would have dropped
    // it from its updates while the second sound was playing.
    EXPECT_EQ(pool._pUsedCount(), 0) << "the second sound completed too";
    EXPECT_EQ(voice->_pSoundEffectInfo()->soundGroupName, "GAME_START_GO");
}

}  // namespace
