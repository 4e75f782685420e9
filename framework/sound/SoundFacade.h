#pragma once

#include "framework/sound/SoundFacadeMusicInfo.h"
#include "framework/sound/SoundFacadePool.h"
#include "framework/sound/SoundFacadePooledElement.h"
#include "framework/sound/SoundFacadeSoundEffectInfo.h"
#include "framework/startup/InitialisationObject.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioListener;
class AudioSource;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// The application's one entry point for sound, a start-up step that lives for the whole run: the five
// volume channels of the mixer (levels 0..1 in code, 20 log10 of the level clamped to 0.0001..1 decibels in
// the mixer), music on two alternating tracks with crossfades and fades on unscaled time, and effects
// played by group id on pooled voices, shaped by named spawn behaviours. The group tables are editor
// data. Callers test _pExists() (or the instance) and skip the sound without it.
//   if (SoundFacade::_pExists()) SoundFacade::_pInstance()->PlayOneShotSFX("GUI_SELECT");
//   engine::Ref<engine::AudioSource> loop = SoundFacade::_pInstance()->PlayLoopingSFX("GAME_FIRE_LOOP");
//   SoundFacade::_pInstance()->StopLoopingAudioByAudioSource(loop);
class SoundFacade final : public InitialisationObject {
    ENGINE_TYPE(SoundFacade, InitialisationObject)
public:
    static constexpr const char* TYPE_NAME = "SoundFacade";
    static constexpr const char* FULL_TYPE_NAME = "BraskEngine::SoundFacade";

    enum class eVolumeChannels {
        MASTER = 0,
        MUSIC_MASTER = 1,
        SFX_MASTER = 2,
        SFX_GUI = 3,
        SFX_GAME = 4,
        NUM_CHANNELS = 5
    };
    enum class eMusicState { NONE = 0, TRACK1 = 1, TRACK2 = 2 };

    struct MixerGroupVolume {
        bool _mute = false;
        float _volume = 1.0f;
    };

    using DOnCompleted = SoundFacadePooledElement::DOnCompletedBespoke;

    static constexpr float VOLUME_DB_MIN = -80.0f;
    static constexpr float VOLUME_DB_MAX = 0.0f;
    static constexpr float VOLUME_SCALAR_MIN = 0.0001f;
    static constexpr float VOLUME_SCALAR_MAX = 1.0f;
    static constexpr const char* MIXER_PARAM_VOL_MUSIC1 = "Music1Volume";
    static constexpr const char* MIXER_PARAM_VOL_MUSIC2 = "Music2Volume";
    static constexpr const char* MIXER_PARAM_VOL_MUSIC_MASTER = "MusicMasterVolume";
    static constexpr const char* MIXER_PARAM_VOL_SFX_MASTER = "SFXMaster";
    static constexpr const char* MIXER_PARAM_VOL_SFX_GAME = "SFXGameVolume";
    static constexpr const char* MIXER_PARAM_VOL_SFX_GUI = "SFXGUIVolume";
    static constexpr const char* MIXER_PARAM_VOL_MASTER = "MasterVolume";
    static constexpr const char* PREFS_KEY_PREFIX_MUTE = "sfm_";
    static constexpr const char* PREFS_KEY_PREFIX_VOLUME = "sfv_";
    static constexpr const char* DEFAULT_SPAWN_BEHAVIOUR = "SoundSpawnBehaviourBase";
    static constexpr const char* ONE_SHOT_POOL_NAME = "OneShot";
    static constexpr const char* LOOPING_POOL_NAME = "Looping";
    static constexpr const char* MUSIC1_OBJECT_NAME = "Music1";
    static constexpr const char* MUSIC2_OBJECT_NAME = "Music2";
    static constexpr const char* LISTENER_OBJECT_NAME = "Listener";

    SoundFacade() = default;
    static void Describe(engine::TypeBuilder<SoundFacade>& type);

    // Editor values.
    bool _saveLevels = false;
    std::shared_ptr<engine::AudioMixer> _mixerProject;
    std::shared_ptr<engine::AudioMixerGroup> _mixerGroupMusicTrack1;
    std::shared_ptr<engine::AudioMixerGroup> _mixerGroupMusicTrack2;
    int _oneShotPoolSize = 32;
    int _loopingPoolSize = 16;
    std::vector<SoundFacadeMusicInfo> _music;
    std::vector<SoundFacadeSoundEffectInfo> _soundEffectGroups;
    bool _debugReportPoolStatus = false;

    // The facade once it has initialised; absent once its object is destroyed.
    static SoundFacade* _pInstance() { return _instance.Get(); }
    static bool _pExists();

    // Channel levels, 0..1 (clamped to 0.0001..1). Without a facade or without a mixer they do nothing and
    // the getters answer 0 and false. A muted channel keeps -80 dB in the mixer until it is unmuted.
    static void SetVolumeLevel(eVolumeChannels channel, float volume);
    static float GetVolumeLevel(eVolumeChannels channel);
    static void MuteChannel(eVolumeChannels channel, bool mute);
    static bool IsChannelMuted(eVolumeChannels channel);
    // The mixer parameter of a channel; empty for any other value.
    static std::string GetMizerGroupNameFromChannelType(eVolumeChannels channel);
    // 20 log10 of the level clamped to 0.0001..1: 0 dB for 1, -80 dB for 0.0001 and below.
    static float ToDecibels(float volume);

    // The listener copies the transform's position and rotation after every frame; none stops it.
    static void MakeAudioListenerTrackTransform(engine::Transform* followTarget);
    static engine::Transform* _pAudioListenerFollowTransform() { return _audioListenerFollowTransform.Get(); }

    // The unscaled time since start-up, in seconds.
    static double _pRealTime();

    // Effects by group id, on the one-shot pool: at the origin, at a location, or following a transform.
    // The completion callback gets the group's record when the sound has finished. Answers the voice's
    // audio source, or none (an unknown id is logged; no voice free is not).
    engine::AudioSource* PlayOneShotSFX(std::string_view soundGroupID, float delay = 0.0f,
                                        DOnCompleted onCompletedAction = {}, std::optional<std::string> tagName = {},
                                        std::string_view spawnBehaviour = DEFAULT_SPAWN_BEHAVIOUR);
    engine::AudioSource* PlayOneShotSFX(std::string_view soundGroupID, const engine::Vector3& location,
                                        float delay = 0.0f, DOnCompleted onCompletedAction = {},
                                        std::optional<std::string> tagName = {},
                                        std::string_view spawnBehaviour = DEFAULT_SPAWN_BEHAVIOUR);
    engine::AudioSource* PlayOneShotSFX(std::string_view soundGroupID,
                                        const engine::Ref<engine::Transform>& followTarget, float delay = 0.0f,
                                        DOnCompleted onCompletedAction = {}, std::optional<std::string> tagName = {},
                                        std::string_view spawnBehaviour = DEFAULT_SPAWN_BEHAVIOUR);
    // The same on the looping pool; the caller keeps the audio source to stop the loop (no voice free is
    // logged).
    engine::AudioSource* PlayLoopingSFX(std::string_view soundGroupID, float delay = 0.0f,
                                        DOnCompleted onCompletedAction = {}, std::optional<std::string> tagName = {},
                                        std::string_view spawnBehaviour = DEFAULT_SPAWN_BEHAVIOUR);
    engine::AudioSource* PlayLoopingSFX(std::string_view soundGroupID, const engine::Vector3& location,
                                        float delay = 0.0f, DOnCompleted onCompletedAction = {},
                                        std::optional<std::string> tagName = {},
                                        std::string_view spawnBehaviour = DEFAULT_SPAWN_BEHAVIOUR);
    engine::AudioSource* PlayLoopingSFX(std::string_view soundGroupID,
                                        const engine::Ref<engine::Transform>& followTarget, float delay = 0.0f,
                                        DOnCompleted onCompletedAction = {}, std::optional<std::string> tagName = {},
                                        std::string_view spawnBehaviour = DEFAULT_SPAWN_BEHAVIOUR);

    // Music on the idle track, crossfaded over `crossFadeTime` seconds of unscaled time (at once for 0 or
    // less). The music already current is left alone unless `allowRetrigger`.
    void PlayMusic(std::string_view soundGroupID, float crossFadeTime = 0.0f, bool allowRetrigger = false);
    // Fades both tracks to silence (at once for 0 or less); the music is forgotten when the fade ends.
    void FadeMusicOut(float fadeTime);

    // Stopped voices of the looping pool return to it at its next per-frame update.
    void StopAllLoopingAudio();
    void StopAllLoopingAudioByGroupName(std::string_view soundGroupID);
    void StopAllLoopingAudioByClipName(std::string_view clipName);
    void StopAllLoopingAudioByTag(std::string_view tagName);
    void StopAllLoopingAudioByTrackedTransform(const engine::Transform* followTarget);
    // Stops the sound of that audio source if it still exists; a voice whose delayed start has not come
    // yet never starts.
    void StopLoopingAudioByAudioSource(const engine::Ref<engine::AudioSource>& source);

    // The first voice in use with that tag (or playing a clip of that name), one-shot pool first.
    engine::AudioSource* GetPlayingAudioSourceByTag(std::string_view tagName) const;
    engine::AudioSource* GetPlayingAudioSourceByClipName(std::string_view clipName) const;
    // The list becomes the matches of both pools, one-shot first.
    void GetAllPlayingAudioSourcesByTag(std::string_view tagName, std::vector<engine::AudioSource*>& list) const;
    void GetAllPlayingAudioSourcesByClipName(std::string_view clipName, std::vector<engine::AudioSource*>& list) const;

    // The initialisation the start-up step runs (once).
    void Initialise();

    bool _pInitialised() const { return _initialised; }
    eMusicState _pCurrentMusicState() const { return _currentMusicState; }
    const SoundFacadeMusicInfo* _pCurrentMusicGroup() const { return _currentMusicGroup.get(); }
    bool _pIsMusicFading() const { return _isMusicFading; }
    engine::AudioSource* _pMusicSource1() const { return _asMusic1.Get(); }
    engine::AudioSource* _pMusicSource2() const { return _asMusic2.Get(); }
    engine::AudioListener* _pListener() const { return _listener.Get(); }
    SoundFacadePool* _pOneShotPool() const { return _oneShotPool.get(); }
    SoundFacadePool* _pLoopingPool() const { return _loopingPool.get(); }

protected:
    void OnCreate() override;
    void OnRemove() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void startInitialising() override;

private:
    using MusicInfoPtr = std::shared_ptr<const SoundFacadeMusicInfo>;
    using SoundEffectInfoPtr = std::shared_ptr<const SoundFacadeSoundEffectInfo>;

    engine::AudioSource* PlaySFX(SoundFacadePool* pool, bool isLoop, std::string_view soundGroupID,
                                 const engine::Vector3& location, engine::Transform* followTarget, float delay,
                                 DOnCompleted onCompletedAction, std::optional<std::string> tagName,
                                 std::string_view spawnBehaviour);
    engine::AudioSource& CreateMusicSource(const char* name, const std::shared_ptr<engine::AudioMixerGroup>& group);
    void CreateListener();
    MixerGroupVolume* Channel(eVolumeChannels channel);
    void ApplyChannel(eVolumeChannels channel);
    void SetMixerDecibels(std::string_view parameter, float decibels);
    float GetMixerDecibels(std::string_view parameter) const;
    void StartMusic(engine::AudioSource& source, const SoundFacadeMusicInfo& music);
    static void SilenceMusic(engine::AudioSource& source);
    void StartFade(float duration);
    void UpdateMusicFade();
    void LoadLevels();
    void SaveLevels();

    static inline engine::Ref<SoundFacade> _instance;
    static inline engine::Ref<engine::Transform> _audioListenerFollowTransform;

    std::map<std::string, MusicInfoPtr, std::less<>> _musicLookup;
    std::map<std::string, SoundEffectInfoPtr, std::less<>> _sfxLookup;
    std::map<eVolumeChannels, MixerGroupVolume> _volumes;
    eMusicState _currentMusicState = eMusicState::NONE;
    engine::Ref<engine::AudioSource> _asMusic1;
    engine::Ref<engine::AudioSource> _asMusic2;
    MusicInfoPtr _currentMusicGroup;
    engine::Ref<engine::AudioListener> _listener;
    bool _isMusicFading = false;
    double _musicFadeStartTime = 0.0;
    float _musicFadeDuration = 0.0f;
    float _music1FadeStartDB = VOLUME_DB_MIN;
    float _music2FadeStartDB = VOLUME_DB_MIN;
    bool _initialised = false;
    std::unique_ptr<SoundFacadePool> _oneShotPool;
    std::unique_ptr<SoundFacadePool> _loopingPool;
};

ENGINE_ENUM_NAMES(SoundFacade::eVolumeChannels, MASTER, MUSIC_MASTER, SFX_MASTER, SFX_GUI, SFX_GAME, NUM_CHANNELS)
ENGINE_ENUM_NAMES(SoundFacade::eMusicState, NONE, TRACK1, TRACK2)

}  // namespace BraskEngine
