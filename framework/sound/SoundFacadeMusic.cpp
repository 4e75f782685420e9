/*
 * Plays music on two audio sources in turn, so that one piece can cross-fade into the next through
 * two mixer volume parameters. PlayMusic looks a group up by id and starts it on the track that is
 * not current; FadeMusicOut leaves neither track current. StartFade only records the starting
 * levels, time and length. The movement comes from UpdateMusicFade, which has to be run repeatedly
 * while _isMusicFading is set and which takes _currentMusicState as its target, so changing that
 * state redirects a running fade.
 */
#include "framework/sound/SoundFacade.h"

#include "utilities/math/Easing.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"

namespace BraskEngine {

// GetClip draws at random, so every start may pick another clip of the group; it gives null for a
// group without clips, and that null is handed on to the source.
void SoundFacade::StartMusic(engine::AudioSource& source, const SoundFacadeMusicInfo& music) {
    source.SetClip(music.GetClip());
    source.SetVolume(music.volume);
    source.SetPanStereo(music.pan);
    source.Play();
}

void SoundFacade::SilenceMusic(engine::AudioSource& source) {
    source.SetVolume(0.0f);
    source.Stop();
}

// The levels are read back from the mixer rather than assumed, so a fade begun in the middle of
// another carries on from the present loudness without a jump. The duration must be above 0, which
// both callers check, because UpdateMusicFade divides by it.
void SoundFacade::StartFade(float duration) {
    _music1FadeStartDB = GetMixerDecibels(MIXER_PARAM_VOL_MUSIC1);
    _music2FadeStartDB = GetMixerDecibels(MIXER_PARAM_VOL_MUSIC2);
    _musicFadeStartTime = engine::Time::UnscaledTime();
    _musicFadeDuration = duration;
    _isMusicFading = true;
}

// A time of 0 or less (or no number) switches at once.
void SoundFacade::PlayMusic(std::string_view soundGroupID, float crossFadeTime, bool allowRetrigger) {
    const auto found = _musicLookup.find(soundGroupID);
    if (found == _musicLookup.end()) {
        engine::Log::Error("No Music with Group ID Key: " + std::string(soundGroupID));
        return;
    }
    const MusicInfoPtr& music = found->second;
    if (music == _currentMusicGroup && !allowRetrigger) return;
    _currentMusicGroup = music;
    if (!_asMusic1 || !_asMusic2) return;

    // Track 2 is chosen only when track 1 is current; from TRACK2 or NONE the music goes to track
    // 1.
    const bool toTrack2 = _currentMusicState == eMusicState::TRACK1;
    engine::AudioSource& incoming = toTrack2 ? *_asMusic2 : *_asMusic1;
    engine::AudioSource& outgoing = toTrack2 ? *_asMusic1 : *_asMusic2;
    if (crossFadeTime > 0.0f) {
        StartFade(crossFadeTime);
        _currentMusicState = toTrack2 ? eMusicState::TRACK2 : eMusicState::TRACK1;
        StartMusic(incoming, *music);
        return;
    }
    // At once; a fade under way goes on towards the new state.
    incoming.SetClip(music->GetClip());
    incoming.SetVolume(music->volume);
    SilenceMusic(outgoing);
    SetMixerDecibels(MIXER_PARAM_VOL_MUSIC1, toTrack2 ? VOLUME_DB_MIN : VOLUME_DB_MAX);
    SetMixerDecibels(MIXER_PARAM_VOL_MUSIC2, toTrack2 ? VOLUME_DB_MAX : VOLUME_DB_MIN);
    _currentMusicState = toTrack2 ? eMusicState::TRACK2 : eMusicState::TRACK1;
    incoming.SetPanStereo(music->pan);
    incoming.Play();
}

void SoundFacade::FadeMusicOut(float fadeTime) {
    // The timed path only sets the target: the sources play on until UpdateMusicFade reaches the
    // end, stops them and releases the group.
    if (fadeTime > 0.0f) {
        StartFade(fadeTime);
        _currentMusicState = eMusicState::NONE;
        return;
    }
    if (_asMusic1) SilenceMusic(*_asMusic1);
    if (_asMusic2) SilenceMusic(*_asMusic2);
    SetMixerDecibels(MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MIN);
    SetMixerDecibels(MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MIN);
    _currentMusicGroup.reset();
    _currentMusicState = eMusicState::NONE;
}

// The track becoming audible rises with an ease-out-circle weight, the one becoming silent falls with an
// ease-in-circle weight; at the end the silent tracks stop.
void SoundFacade::UpdateMusicFade() {
    const float t = static_cast<float>(engine::Time::UnscaledTime() - _musicFadeStartTime);
    const bool track1Audible = _currentMusicState == eMusicState::TRACK1;
    const bool track2Audible = _currentMusicState == eMusicState::TRACK2;
    if (t / _musicFadeDuration < 1.0f) {
        // Halfway through a 2 second fade (t = 1) easeOut is about 0.87 and easeIn about 0.13, so
        // the rising track has covered most of its decibel range while the falling one has barely
        // dropped. With state NONE both tracks take the falling branch.
        const float easeIn = Easing::Ease(Easing::EaseType::EaseInCircle, t, _musicFadeDuration, 0.0f, 1.0f);
        const float easeOut = Easing::Ease(Easing::EaseType::EaseOutCircle, t, _musicFadeDuration, 0.0f, 1.0f);
        SetMixerDecibels(MIXER_PARAM_VOL_MUSIC1, track1Audible
                                                     ? engine::Mathf::Lerp(_music1FadeStartDB, VOLUME_DB_MAX, easeOut)
                                                     : engine::Mathf::Lerp(_music1FadeStartDB, VOLUME_DB_MIN, easeIn));
        SetMixerDecibels(MIXER_PARAM_VOL_MUSIC2, track2Audible
                                                     ? engine::Mathf::Lerp(_music2FadeStartDB, VOLUME_DB_MAX, easeOut)
                                                     : engine::Mathf::Lerp(_music2FadeStartDB, VOLUME_DB_MIN, easeIn));
        return;
    }
    // The last step before the end falls short of the target, so the exact end levels are set
    // here, before the silent tracks are stopped.
    SetMixerDecibels(MIXER_PARAM_VOL_MUSIC1, track1Audible ? VOLUME_DB_MAX : VOLUME_DB_MIN);
    SetMixerDecibels(MIXER_PARAM_VOL_MUSIC2, track2Audible ? VOLUME_DB_MAX : VOLUME_DB_MIN);
    if (!track1Audible && _asMusic1) _asMusic1->Stop();
    if (!track2Audible && _asMusic2) _asMusic2->Stop();
    // Once the group is released, PlayMusic accepts the same group again without allowRetrigger.
    if (_currentMusicState == eMusicState::NONE) _currentMusicGroup.reset();
    _isMusicFading = false;
}

}  // namespace BraskEngine
