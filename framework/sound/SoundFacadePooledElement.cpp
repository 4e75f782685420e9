/*
 * Carries one voice from loading to completion. LoadAudio sets up the source and stores the
 * callbacks, tag and start time; UpdateElement starts the sound when it is due and, once the
 * source no longer plays, runs the callbacks. LateUpdateElement moves the voice along with its
 * tracked transform.
 */
#include "framework/sound/SoundFacadePooledElement.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Time.h"

#include <utility>

namespace BraskEngine {

ENGINE_REGISTER_TYPE(SoundFacadePooledElement)

bool SoundFacadePooledElement::_pIsPaused() const {
    const engine::AudioSource* source = _audioSource.Get();
    return source != nullptr && source->IsPaused();
}

engine::AudioSource* SoundFacadePooledElement::LoadAudio(
    const SoundEffectInfoPtr& src, float delay, DOnCompleted onCompleted, DOnCompletedBespoke onCompletedBespoke,
    std::optional<std::string> tagName, const std::shared_ptr<SoundSpawnBehaviourBase>& soundSpawnBehaviour,
    const engine::Vector3& position, engine::Transform* tf, bool isModified, bool isLoop) {
    // The count lets UpdateElement notice that a callback has loaded this voice again.
    ++_loadCount;
    engine::AudioSource& source = *_audioSource;
    source.SetClip(src ? src->GetClip() : nullptr);
    source.SetOutputAudioMixerGroup(src ? src->mixer : nullptr);
    source.SetLoop(isLoop);

    _spawnBehaviour = soundSpawnBehaviour;
    _onCompletedBespoke = std::move(onCompletedBespoke);
    _tag = std::move(tagName);
    _soundEffectInfo = src;
    _onCompleted = std::move(onCompleted);

    GetTransform().SetPosition(position);
    _trackableTransform = tf;
    // A transform overrides the given position.
    if (tf != nullptr) GetTransform().SetPosition(tf->GetPosition());

    // A modified load keeps the start time and playing state, unless its spawn behaviour asks for
    // a retrigger.
    const bool restarts = !isModified || (_spawnBehaviour && _spawnBehaviour->_pRetrigger());
    if (restarts) {
        _startTime = engine::Time::UnscaledTime() + static_cast<double>(delay);
        _startedPlaying = false;
        // Any delay above 0 is left to UpdateElement: loaded at time 10 with delay 0.5, the sound
        // starts at the first update from 10.5 on.
        if (delay == 0.0f) StartPlaying();
    } else if (_spawnBehaviour) {
        _spawnBehaviour->OnSoundContinue(source);
    }
    return &source;
}

void SoundFacadePooledElement::StartPlaying() {
    engine::AudioSource& source = *_audioSource;
    // Settings go on before Play so that the sound begins with them; the behaviour is told only
    // afterwards.
    if (_soundEffectInfo) _soundEffectInfo->ApplySettings(source);
    source.Play();
    _startedPlaying = true;
    if (_spawnBehaviour) _spawnBehaviour->OnSoundPlay(source);
}

void SoundFacadePooledElement::UpdateElement() {
    if (engine::Time::UnscaledTime() < _startTime) return;
    if (_startTime >= 0.0 && !_startedPlaying) {
        StartPlaying();
    } else if (_audioSource && _audioSource->IsPlaying()) {
        return;
    } else {
        // The caller's callback may play a sound that takes this voice over: the voice then stays in use.
        const DOnCompletedBespoke bespoke = std::exchange(_onCompletedBespoke, {});
        const DOnCompleted completed = std::exchange(_onCompleted, {});
        const SoundEffectInfoPtr info = _soundEffectInfo;
        // Both callbacks were emptied first, so each runs at most once per load. If the bespoke
        // one reloads the voice, the count goes from, say, 3 to 4 and the old completion is
        // skipped.
        const uint64_t load = _loadCount;
        if (bespoke && info) bespoke(*info);
        if (completed && load == _loadCount) completed(*this);
    }
}

void SoundFacadePooledElement::LateUpdateElement() {
    if (engine::Transform* tracked = _trackableTransform.Get()) GetTransform().SetPosition(tracked->GetPosition());
}

void SoundFacadePooledElement::Stop() {
    if (_audioSource) _audioSource->Stop();
    // A sound still waiting for its delay gets a negative start time, so UpdateElement skips the
    // start and goes on to completion.
    if (!_startedPlaying) _startTime = -1.0;
}

void SoundFacadePooledElement::OnHijack() {
    if (_audioSource) _audioSource->Stop();
    _startedPlaying = false;
    // The interrupted sound does not report through its bespoke callback; LoadAudio replaces
    // _onCompleted.
    _onCompletedBespoke = {};
}

}  // namespace BraskEngine
