#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <memory>

namespace engine {

template <class T>
class TypeBuilder;

enum class AudioRolloffMode { Logarithmic, Linear, Custom };
ENGINE_ENUM_NAMES(AudioRolloffMode, Logarithmic, Linear, Custom)

// A sound source, silent in the headless engine. Play starts its clip from the beginning (nothing
// without a clip); it is playing until the clip has played out, or until Stop. The clip advances on
// unscaled frame time times the pitch (a negative pitch by its size), from the frame after the one it
// started in: it plays out after its length divided by the pitch, pitch 0 holds it where it is, and a
// looping clip plays until stopped. A paused source keeps its place and still
// counts as playing (it has not finished) until it is stopped, or resumed and played to its end.
// Only an active and enabled source plays: Play on a source that is disabled or whose object is
// inactive does nothing and logs a warning, and disabling a playing source, or deactivating its
// object, stops it; with "play on awake" enabling it plays. The playback settings are kept for the
// game to read (values are clamped to their ranges); GetEffectiveVolume gives what would be heard.
// Data fields: "clip", "outputAudioMixerGroup" ("<mixer>/<group>"), "loop", "playOnAwake", "mute",
// "volume", "pitch", "panStereo", "spatialBlend", "dopplerLevel", "spread", "reverbZoneMix",
// "rolloffMode", "minDistance", "maxDistance".
class AudioSource : public Component {
    ENGINE_TYPE(AudioSource, Component)
public:
    AudioSource() = default;
    static void Describe(TypeBuilder<AudioSource>& type);

    const std::shared_ptr<AudioClip>& GetClip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    const std::shared_ptr<AudioMixerGroup>& GetOutputAudioMixerGroup() const { return _outputAudioMixerGroup; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _outputAudioMixerGroup = std::move(group); }
    bool GetLoop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool GetPlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    bool GetMute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    float GetVolume() const { return _volume; }
    void SetVolume(float volume);  // 0..1
    float GetPitch() const { return _pitch; }
    void SetPitch(float pitch);  // -3..3; a pitch that is not finite is refused with a warning
    float GetPanStereo() const { return _panStereo; }
    void SetPanStereo(float pan);  // -1..1
    float GetSpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);  // 0 (2D) .. 1 (3D)
    float GetDopplerLevel() const { return _dopplerLevel; }
    void SetDopplerLevel(float level);  // 0..5
    float GetSpread() const { return _spread; }
    void SetSpread(float degrees);  // 0..360
    float GetReverbZoneMix() const { return _reverbZoneMix; }
    void SetReverbZoneMix(float mix);  // 0..1.1
    AudioRolloffMode GetRolloffMode() const { return _rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { _rolloffMode = mode; }
    float GetMinDistance() const { return _minDistance; }
    void SetMinDistance(float distance);  // 0 or more
    float GetMaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance);  // 0 or more

    // The volume heard: 0 while muted, else the volume times the gain of the output group and the
    // groups above it (AudioMixerGroup::GetEffectiveGain); the volume alone without an output group.
    float GetEffectiveVolume() const;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return _playing; }
    // How many times Play has started the clip: a back end tells a new start from a voice that plays on.
    int64_t GetPlayCount() const { return _playCount; }
    bool IsPaused() const { return _paused; }
    // The position in the clip, in seconds of the clip (in the current loop for a looping clip).
    float GetTime() const { return static_cast<float>(_time); }

    // One step of unscaled frame time (the audio phase of the frame).
    void Advance(float unscaledDeltaTime);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemove() override;

private:
    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _outputAudioMixerGroup;
    bool _loop = false;
    bool _playOnAwake = true;
    bool _mute = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _panStereo = 0.0f;
    float _spatialBlend = 0.0f;
    float _dopplerLevel = 1.0f;
    float _spread = 0.0f;
    float _reverbZoneMix = 1.0f;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;

    bool _playing = false;
    bool _paused = false;
    double _time = 0.0;
    int64_t _startFrame = -1;
    int64_t _playCount = 0;
};

}  // namespace engine
