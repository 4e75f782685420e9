/*
 * Sets up the sound facade, does its per-frame work, and plays, stops and finds pooled effects.
 * Initialise builds the pools, music sources, listener and lookup tables, then sets _initialised,
 * which OnFrame and the pool part of OnLateFrame wait for. A play call goes through PlaySFX, which
 * looks up the group, lets the spawn behaviour decide between a free and an existing voice, and
 * hands the record to that voice's LoadAudio. OnFrame then advances the music fade and the voices
 * in use, and OnLateFrame moves the listener to its follow target.
 */
#include "framework/sound/SoundFacade.h"

#include "framework/sound/SoundSpawnBehaviourBase.h"
#include "framework/sound/SoundSpawnBehaviourRegistrar.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Time.h"

#include <utility>

namespace BraskEngine {

ENGINE_REGISTER_TYPE(SoundFacade)

void SoundFacade::Describe(engine::TypeBuilder<SoundFacade>& type) {
    // Describes the members listed under "Editor values" in the header; a new editor value needs
    // its line here too.
    ENGINE_FIELD(type, _saveLevels);
    ENGINE_FIELD(type, _mixerProject);
    ENGINE_FIELD(type, _mixerGroupMusicTrack1);
    ENGINE_FIELD(type, _mixerGroupMusicTrack2);
    ENGINE_FIELD(type, _oneShotPoolSize);
    ENGINE_FIELD(type, _loopingPoolSize);
    ENGINE_FIELD(type, _music);
    ENGINE_FIELD(type, _soundEffectGroups);
    ENGINE_FIELD(type, _debugReportPoolStatus);
}

// The instance is set at the start of Initialise and the flag at its end, so while initialisation
// runs this still answers false although _pInstance() already answers the facade.
bool SoundFacade::_pExists() {
    const SoundFacade* facade = _instance.Get();
    return facade != nullptr && facade->_initialised;
}

// Unscaled time runs on when the game's time scale is 0, so fades measured on this clock continue
// through a pause.
double SoundFacade::_pRealTime() { return engine::Time::UnscaledTime(); }

// The target is static and held as a Ref, so it outlasts any one facade, and OnLateFrame sees none
// once the transform is destroyed.
void SoundFacade::MakeAudioListenerTrackTransform(engine::Transform* followTarget) {
    _audioListenerFollowTransform = followTarget;
}

void SoundFacade::OnCreate() {
    InitialisationObject::OnCreate();
    // Gives each channel an entry, unmuted at level 1. NUM_CHANNELS is only the bound, so the loop
    // covers 0 to 4, MASTER to SFX_GAME.
    for (int channel = 0; channel < static_cast<int>(eVolumeChannels::NUM_CHANNELS); ++channel) {
        _volumes[static_cast<eVolumeChannels>(channel)] = MixerGroupVolume{};
    }
    engine::DontDestroyOnLoad(&GetGameObject());
}

void SoundFacade::OnRemove() {
    InitialisationObject::OnRemove();
    // Levels are saved only once they were loaded: a facade gone before its start would overwrite the
    // player's levels with the defaults.
    if (_saveLevels && _initialised) SaveLevels();
}

// Only the waiting state starts the work, so a repeated call does nothing. All the work happens
// inside this one call, which is why FINISHED can follow as soon as Initialise returns.
void SoundFacade::startInitialising() {
    if (_currentState != InitialisationState::WAITING_TO_START) return;
    _currentState = InitialisationState::INITIALISING;
    Initialise();
    _currentState = InitialisationState::FINISHED;
}

void SoundFacade::Initialise() {
    // Initialise is public, so it can be reached without the start-up step; a second run would
    // replace the pools and add another pair of music sources.
    if (_initialised) return;
    engine::Log::Info("Initialising Sound Facade");
    _instance = this;

    // PlaySFX looks spawn behaviours up by name, so they are registered before the facade reports
    // itself ready.
    SoundSpawnBehaviourRegistrar::Register();

    _oneShotPool = std::make_unique<SoundFacadePool>(&GetGameObject(), _oneShotPoolSize, ONE_SHOT_POOL_NAME);
    _loopingPool = std::make_unique<SoundFacadePool>(&GetGameObject(), _loopingPoolSize, LOOPING_POOL_NAME);

    _asMusic1 = &CreateMusicSource(MUSIC1_OBJECT_NAME, _mixerGroupMusicTrack1);
    _asMusic2 = &CreateMusicSource(MUSIC2_OBJECT_NAME, _mixerGroupMusicTrack2);
    CreateListener();

    // A missing mixer group is only logged: the sources above already exist and initialisation
    // carries on.
    if (!_mixerGroupMusicTrack1) engine::Log::Error("mixerMusicTrack1 has not been set on SoundFacade");
    if (!_mixerGroupMusicTrack2) engine::Log::Error("mixerMusicTrack2 has not been set on SoundFacade");

    // Copies the editor records into shared constant ones keyed by group name, so other holders
    // can keep a record by pointer. Where two records have the same name, the later one replaces
    // the earlier. The effects below are handled alike.
    for (const SoundFacadeMusicInfo& music : _music) {
        _musicLookup[music.musicGroupName] = std::make_shared<const SoundFacadeMusicInfo>(music);
    }
    for (const SoundFacadeSoundEffectInfo& effect : _soundEffectGroups) {
        _sfxLookup[effect.soundGroupName] = std::make_shared<const SoundFacadeSoundEffectInfo>(effect);
    }

    // Both tracks start at -80 dB, the bottom of the range, which agrees with the fade start
    // levels the members begin with.
    SetMixerDecibels(MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MIN);
    SetMixerDecibels(MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MIN);

    if (_saveLevels) LoadLevels();
    // Set last, because it tells OnRemove that the levels were loaded and OnFrame that the pools
    // exist.
    _initialised = true;
}

// Makes a child object under the facade for one music track. Its source loops, has a spatial blend
// of 0 so that the listener's place does not matter, and has play-on-awake turned off, since music
// is to start only on request.
engine::AudioSource& SoundFacade::CreateMusicSource(const char* name,
                                                    const std::shared_ptr<engine::AudioMixerGroup>& group) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetParent(&GetGameObject(), false);
    auto* source = object.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(0.0f);
    source->SetLoop(true);
    source->SetOutputAudioMixerGroup(group);
    return *source;
}

// Uses a child named "Listener" and its AudioListener if they are already there and creates
// whichever is missing, so a listener set up in the editor is kept and not doubled.
void SoundFacade::CreateListener() {
    engine::GameObject* object = GetGameObject().FindChild(LISTENER_OBJECT_NAME);
    if (object == nullptr) {
        object = &engine::GameObject::Create(LISTENER_OBJECT_NAME);
        object->SetParent(&GetGameObject(), false);
    }
    auto* listener = object->GetComponent<engine::AudioListener>();
    if (listener == nullptr) listener = object->AddComponent<engine::AudioListener>();
    _listener = listener;
}

void SoundFacade::OnFrame() {
    // The pools are null until Initialise has built them, so nothing below may run earlier.
    if (!_initialised) return;
    if (_isMusicFading) UpdateMusicFade();
    _oneShotPool->UpdateUsedElements();
    _loopingPool->UpdateUsedElements();
    // Works as a single request: once set, it logs one report and clears itself, so the log is not
    // filled every frame.
    if (_debugReportPoolStatus) {
        _debugReportPoolStatus = false;
        engine::Log::Info(_oneShotPool->ReportPools());
    }
}

void SoundFacade::OnLateFrame() {
    if (_initialised) {
        _oneShotPool->LateUpdateUsedElements();
        _loopingPool->LateUpdateUsedElements();
    }
    // This part needs only the two refs and not the pools, so it stands outside the check above.
    // With no follow target the listener keeps its last position and rotation.
    const engine::Transform* follow = _audioListenerFollowTransform.Get();
    engine::AudioListener* listener = _listener.Get();
    if (follow != nullptr && listener != nullptr) {
        listener->GetTransform().SetPosition(follow->GetPosition());
        listener->GetTransform().SetRotation(follow->GetRotation());
    }
}

// ---- Effects ---------------------------------------------------------------------------------------------

engine::AudioSource* SoundFacade::PlayOneShotSFX(std::string_view soundGroupID, float delay,
                                                 DOnCompleted onCompletedAction, std::optional<std::string> tagName,
                                                 std::string_view spawnBehaviour) {
    // The six play overloads differ only in pool, loop flag and placement; this one passes the
    // origin and no follow target.
    return PlaySFX(_oneShotPool.get(), false, soundGroupID, engine::Vector3::ZERO, nullptr, delay,
                   std::move(onCompletedAction), std::move(tagName), spawnBehaviour);
}

engine::AudioSource* SoundFacade::PlayOneShotSFX(std::string_view soundGroupID, const engine::Vector3& location,
                                                 float delay, DOnCompleted onCompletedAction,
                                                 std::optional<std::string> tagName, std::string_view spawnBehaviour) {
    return PlaySFX(_oneShotPool.get(), false, soundGroupID, location, nullptr, delay, std::move(onCompletedAction),
                   std::move(tagName), spawnBehaviour);
}

engine::AudioSource* SoundFacade::PlayOneShotSFX(std::string_view soundGroupID,
                                                 const engine::Ref<engine::Transform>& followTarget, float delay,
                                                 DOnCompleted onCompletedAction, std::optional<std::string> tagName,
                                                 std::string_view spawnBehaviour) {
    // The Ref is resolved at the call: if the transform is already gone, null is passed and the
    // call equals the plain one at the origin.
    return PlaySFX(_oneShotPool.get(), false, soundGroupID, engine::Vector3::ZERO, followTarget.Get(), delay,
                   std::move(onCompletedAction), std::move(tagName), spawnBehaviour);
}

engine::AudioSource* SoundFacade::PlayLoopingSFX(std::string_view soundGroupID, float delay,
                                                 DOnCompleted onCompletedAction, std::optional<std::string> tagName,
                                                 std::string_view spawnBehaviour) {
    // The loop flag goes with the looping pool; besides reaching LoadAudio, it makes PlaySFX log
    // an error when no voice is found.
    return PlaySFX(_loopingPool.get(), true, soundGroupID, engine::Vector3::ZERO, nullptr, delay,
                   std::move(onCompletedAction), std::move(tagName), spawnBehaviour);
}

engine::AudioSource* SoundFacade::PlayLoopingSFX(std::string_view soundGroupID, const engine::Vector3& location,
                                                 float delay, DOnCompleted onCompletedAction,
                                                 std::optional<std::string> tagName, std::string_view spawnBehaviour) {
    return PlaySFX(_loopingPool.get(), true, soundGroupID, location, nullptr, delay, std::move(onCompletedAction),
                   std::move(tagName), spawnBehaviour);
}

engine::AudioSource* SoundFacade::PlayLoopingSFX(std::string_view soundGroupID,
                                                 const engine::Ref<engine::Transform>& followTarget, float delay,
                                                 DOnCompleted onCompletedAction, std::optional<std::string> tagName,
                                                 std::string_view spawnBehaviour) {
    return PlaySFX(_loopingPool.get(), true, soundGroupID, engine::Vector3::ZERO, followTarget.Get(), delay,
                   std::move(onCompletedAction), std::move(tagName), spawnBehaviour);
}

// Answers null on two paths: an unknown group id, and no voice to use. On both, the completion
// callback is dropped without being called, so callers must not wait for it after a null result.
// Before initialisation the lookup table is empty, so any id takes the first path.
engine::AudioSource* SoundFacade::PlaySFX(SoundFacadePool* pool, bool isLoop, std::string_view soundGroupID,
                                          const engine::Vector3& location, engine::Transform* followTarget, float delay,
                                          DOnCompleted onCompletedAction, std::optional<std::string> tagName,
                                          std::string_view spawnBehaviour) {
    // The map's std::less<> comparator allows a search by string_view without building a
    // std::string.
    const auto found = _sfxLookup.find(soundGroupID);
    if (found == _sfxLookup.end()) {
        engine::Log::Error("No SFX with Group ID Key: " + std::string(soundGroupID));
        return nullptr;
    }
    const SoundEffectInfoPtr& info = found->second;
    const std::shared_ptr<SoundSpawnBehaviourBase> behaviour = SoundSpawnBehaviourBase::Find(spawnBehaviour);

    SoundFacadePooledElement* element = nullptr;
    bool isModified = false;
    switch (behaviour->_pCreationBehaviour()) {
        case SoundSpawnBehaviourBase::CREATION_BEHAVIOUR::CREATE_NEW:
            element = pool != nullptr ? pool->GetFreeElement(info->poolPriority) : nullptr;
            break;
        // Prefers an existing voice of this group and takes a free one only if there is none.
        // isModified is fixed between the two searches, so LoadAudio can tell a reused voice from
        // a fresh one.
        case SoundSpawnBehaviourBase::CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST:
            element = pool != nullptr ? pool->GetExistingElementByGroupName(info->soundGroupName) : nullptr;
            isModified = element != nullptr;
            if (element == nullptr && pool != nullptr) element = pool->GetFreeElement(info->poolPriority);
            break;
        // Takes no free voice: if the group has no existing one, element stays null and nothing is
        // played.
        case SoundSpawnBehaviourBase::CREATION_BEHAVIOUR::ALWAYS_MODIFY:
            element = pool != nullptr ? pool->GetExistingElementByGroupName(info->soundGroupName) : nullptr;
            isModified = element != nullptr;
            break;
    }
    if (element == nullptr) {
        if (isLoop) engine::Log::Error("No free elements!");
        return nullptr;
    }
    // The braced pair binds ReturnToPool to the pool this voice came from, so that the voice can
    // be handed back to the right one.
    return element->LoadAudio(info, delay, {pool, &SoundFacadePool::ReturnToPool}, std::move(onCompletedAction),
                              std::move(tagName), behaviour, location, followTarget, isModified, isLoop);
}

// The looping pool is null until Initialise builds it, so an earlier stop does nothing; the four
// methods below guard in the same way.
void SoundFacade::StopAllLoopingAudio() {
    if (_loopingPool) _loopingPool->StopAll();
}

void SoundFacade::StopAllLoopingAudioByGroupName(std::string_view soundGroupID) {
    if (_loopingPool) _loopingPool->StopAllByGroupName(soundGroupID);
}

void SoundFacade::StopAllLoopingAudioByClipName(std::string_view clipName) {
    if (_loopingPool) _loopingPool->StopAllByClipName(clipName);
}

void SoundFacade::StopAllLoopingAudioByTag(std::string_view tagName) {
    if (_loopingPool) _loopingPool->StopAllByTag(tagName);
}

void SoundFacade::StopAllLoopingAudioByTrackedTransform(const engine::Transform* followTarget) {
    if (_loopingPool) _loopingPool->StopAllByTransform(followTarget);
}

void SoundFacade::StopLoopingAudioByAudioSource(const engine::Ref<engine::AudioSource>& source) {
    engine::AudioSource* audio = source.Get();
    if (audio == nullptr) return;
    // A voice of a pool stops as a voice, so that a sound still waiting for its delay never starts.
    if (auto* element = audio->GetComponent<SoundFacadePooledElement>()) {
        element->Stop();
    } else {
        // A source without a pool element, such as either music source, is stopped directly.
        audio->Stop();
    }
}

// The looping pool is asked only when the one-shot pool has no match, so a one-shot voice hides a
// looping one with the same tag. The result is null if neither matches or the pools are not built
// yet.
engine::AudioSource* SoundFacade::GetPlayingAudioSourceByTag(std::string_view tagName) const {
    engine::AudioSource* found = _oneShotPool ? _oneShotPool->FindActiveAudioSourceByTag(tagName) : nullptr;
    if (found == nullptr && _loopingPool) found = _loopingPool->FindActiveAudioSourceByTag(tagName);
    return found;
}

engine::AudioSource* SoundFacade::GetPlayingAudioSourceByClipName(std::string_view clipName) const {
    engine::AudioSource* found = _oneShotPool ? _oneShotPool->FindActiveAudioSource(clipName) : nullptr;
    if (found == nullptr && _loopingPool) found = _loopingPool->FindActiveAudioSource(clipName);
    return found;
}

// The list is emptied first: a pool with no voice in use leaves a list as it was.
void SoundFacade::GetAllPlayingAudioSourcesByTag(std::string_view tagName,
                                                 std::vector<engine::AudioSource*>& list) const {
    list.clear();
    // Only the first call passes true, so that the looping pool's matches are added after the
    // one-shot ones and do not replace them.
    if (_oneShotPool) _oneShotPool->FindActiveAudioSourcesByTag(tagName, list, true);
    if (_loopingPool) _loopingPool->FindActiveAudioSourcesByTag(tagName, list, false);
}

void SoundFacade::GetAllPlayingAudioSourcesByClipName(std::string_view clipName,
                                                      std::vector<engine::AudioSource*>& list) const {
    // Emptying the list here also covers a call before initialisation, when neither pool exists
    // and the caller's old entries would otherwise remain.
    list.clear();
    if (_oneShotPool) _oneShotPool->FindActiveAudioSources(clipName, list, true);
    if (_loopingPool) _loopingPool->FindActiveAudioSources(clipName, list, false);
}

}  // namespace BraskEngine
