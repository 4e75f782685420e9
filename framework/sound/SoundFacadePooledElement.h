#pragma once

#include "framework/sound/SoundFacadeSoundEffectInfo.h"
#include "framework/sound/SoundSpawnBehaviourBase.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace BraskEngine {

// One voice of a sound pool: an audio source on its own scene object under the sound facade, loaded with
// an effect group's sound. It starts the sound at once or after a delay (unscaled time), follows a tracked
// transform, and completes when its source has stopped playing: the caller's callback gets the group,
// then the pool takes the voice back. A paused source still counts as playing, so a paused voice stays
// with whoever holds it until it is stopped, or resumed and played to its end.
class SoundFacadePooledElement final : public engine::Component {
    ENGINE_TYPE(SoundFacadePooledElement, engine::Component)
public:
    using DOnCompleted = engine::Delegate<void(SoundFacadePooledElement& element)>;
    using DOnCompletedBespoke = engine::Delegate<void(const SoundFacadeSoundEffectInfo& info)>;
    using SoundEffectInfoPtr = std::shared_ptr<const SoundFacadeSoundEffectInfo>;

    SoundFacadePooledElement() = default;

    engine::AudioSource* _pAudioSource() const { return _audioSource.Get(); }
    void _pAudioSource(engine::AudioSource* source) { _audioSource = source; }
    const SoundFacadeSoundEffectInfo* _pSoundEffectInfo() const { return _soundEffectInfo.get(); }
    // The loaded group's pool priority; 0 before any group was loaded.
    int _pPriority() const { return _soundEffectInfo ? _soundEffectInfo->poolPriority : 0; }
    const std::optional<std::string>& _pTag() const { return _tag; }
    engine::Transform* _pTrackableTransform() const { return _trackableTransform.Get(); }
    bool _pStartedPlaying() const { return _startedPlaying; }
    // Its source is paused: the voice stays with its holder and no other sound takes it over.
    bool _pIsPaused() const;
    double _pStartTime() const { return _startTime; }

    // Loads the group's sound. A fresh sound, or one whose behaviour retriggers, (re)starts after `delay`
    // seconds (at once for 0); a sound that modifies the voice without retriggering lets it play on and
    // tells the behaviour. Answers the voice's audio source.
    engine::AudioSource* LoadAudio(const SoundEffectInfoPtr& src, float delay, DOnCompleted onCompleted,
                                   DOnCompletedBespoke onCompletedBespoke, std::optional<std::string> tagName,
                                   const std::shared_ptr<SoundSpawnBehaviourBase>& soundSpawnBehaviour,
                                   const engine::Vector3& position, engine::Transform* tf, bool isModified,
                                   bool isLoop);

    // Every frame while the voice is in use: a due start, else completion once nothing plays.
    void UpdateElement();
    // After the frame's updates: follows the tracked transform while it exists.
    void LateUpdateElement();
    // Stops the source; a sound that has not started yet completes at the next update without playing.
    void Stop();
    // The voice is taken over by a sound of higher priority: its sound stops unfinished and its caller is
    // never told.
    void OnHijack();

private:
    void StartPlaying();

    engine::Ref<engine::AudioSource> _audioSource;
    SoundEffectInfoPtr _soundEffectInfo;
    DOnCompleted _onCompleted;
    DOnCompletedBespoke _onCompletedBespoke;
    std::optional<std::string> _tag;
    // Unscaled seconds at which the sound is to start; -1 after a stop before the start.
    double _startTime = 0.0;
    bool _startedPlaying = false;
    engine::Ref<engine::Transform> _trackableTransform;
    std::shared_ptr<SoundSpawnBehaviourBase> _spawnBehaviour;
    // Counts the loads, so that a completion can tell whether its callback loaded the voice again.
    uint64_t _loadCount = 0;
};

}  // namespace BraskEngine
