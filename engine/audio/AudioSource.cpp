/*
 * Keeps the playback state of a sound source and moves its position without producing sound. Play,
 * Pause, UnPause and Stop change the state, and Advance moves the time and calls Stop when a clip
 * that does not loop has run out. The frame of the last start or resume is remembered so that
 * Advance skips that frame. Enabling and disabling go through Play and Stop too, so both follow
 * the same rules.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _clip);
    ENGINE_FIELD_UNPREFIXED(type, _outputAudioMixerGroup);
    ENGINE_FIELD_UNPREFIXED(type, _loop);
    ENGINE_FIELD_UNPREFIXED(type, _playOnAwake);
    ENGINE_FIELD_UNPREFIXED(type, _mute);
    ENGINE_FIELD_UNPREFIXED(type, _volume);
    ENGINE_FIELD_UNPREFIXED(type, _pitch);
    ENGINE_FIELD_UNPREFIXED(type, _panStereo);
    ENGINE_FIELD_UNPREFIXED(type, _spatialBlend);
    ENGINE_FIELD_UNPREFIXED(type, _dopplerLevel);
    ENGINE_FIELD_UNPREFIXED(type, _spread);
    ENGINE_FIELD_UNPREFIXED(type, _reverbZoneMix);
    ENGINE_FIELD_UNPREFIXED(type, _rolloffMode);
    ENGINE_FIELD_UNPREFIXED(type, _minDistance);
    ENGINE_FIELD_UNPREFIXED(type, _maxDistance);
}

ENGINE_REGISTER_TYPE(AudioSource)

void AudioSource::SetVolume(float volume) { _volume = Mathf::Clamp01(volume); }
void AudioSource::SetPitch(float pitch) {
    // A pitch that is no number would stop the clip's time from ever reaching its end.
    if (!std::isfinite(pitch)) {
        Log::Warning("[AudioSource] SetPitch: " + GetName() + " refuses a pitch that is not a finite number");
        return;
    }
    _pitch = Mathf::Clamp(pitch, -3.0f, 3.0f);
}
void AudioSource::SetPanStereo(float pan) { _panStereo = Mathf::Clamp(pan, -1.0f, 1.0f); }
void AudioSource::SetSpatialBlend(float blend) { _spatialBlend = Mathf::Clamp01(blend); }
void AudioSource::SetDopplerLevel(float level) { _dopplerLevel = Mathf::Clamp(level, 0.0f, 5.0f); }
void AudioSource::SetSpread(float degrees) { _spread = Mathf::Clamp(degrees, 0.0f, 360.0f); }
void AudioSource::SetReverbZoneMix(float mix) { _reverbZoneMix = Mathf::Clamp(mix, 0.0f, 1.1f); }
// fmax returns the other operand when one is not a number, so such a distance becomes 0.
void AudioSource::SetMinDistance(float distance) { _minDistance = std::fmax(distance, 0.0f); }
void AudioSource::SetMaxDistance(float distance) { _maxDistance = std::fmax(distance, 0.0f); }

void AudioSource::OnCreate() { Engine::Current().GetAudio().Sources().Add(*this); }

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

// Stop also resets the time, so a source enabled again does not go on from its old place.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnRemove() { Engine::Current().GetAudio().Sources().Remove(*this); }

float AudioSource::GetEffectiveVolume() const {
    if (_mute) return 0.0f;
    return _outputAudioMixerGroup ? _volume * _outputAudioMixerGroup->GetEffectiveGain() : _volume;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("[AudioSource:" + GetName() + "] Cannot play a disabled audio source");
        return;
    }
    // Returns before any state changes, so the play count stays as it was.
    if (!_clip) return;
    _playing = true;
    _paused = false;
    _time = 0.0;
    _startFrame = Time::FrameCount();
    // Play on a source already playing restarts it and counts as a new start.
    ++_playCount;
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _time = 0.0;
}

void AudioSource::Pause() {
    if (_playing) _paused = true;
}

void AudioSource::UnPause() {
    // A source that is not paused must leave here, or resetting the start frame would cost a
    // playing clip one step.
    if (!_paused) return;
    _paused = false;
    _startFrame = Time::FrameCount();  // the time paused in this frame does not count
}

void AudioSource::Advance(float unscaledDeltaTime) {
    if (!_playing || _paused || _startFrame == Time::FrameCount()) return;
    // The size of the pitch is used, so pitch -2 moves a 0.5 s step forward by 1 s.
    _time += static_cast<double>(unscaledDeltaTime) * std::fabs(_pitch);
    const double length = _clip ? _clip->Length() : 0.0;
    // A length of 0, or no clip, takes the other branch even when looping and stops at once, since
    // fmod by 0 is not a number.
    if (_loop && length > 0.0) {
        // The overshoot is carried into the next loop: 0.5 s in a 0.4 s clip becomes 0.1 s.
        _time = std::fmod(_time, length);
    } else if (_time >= length) {
        Stop();
    }
}

}  // namespace engine
