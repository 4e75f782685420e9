#pragma once

#include "framework/core/BooleanStateRequests.h"
#include "framework/core/RequestSource.h"
#include "framework/startup/InitialisationProxy.h"
#include "framework/startup/InitialisationState.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <memory>

namespace BraskEngine {

// The player's music and effects volumes (0..1), kept in the save data's global group ("SOUND_MUSVOL",
// default 0.5, and "SOUND_SFXVOL", default 1) and applied every frame to the sound facade's MUSIC_MASTER
// and SFX_MASTER channels. The music level is multiplied by a relative factor that glides towards its
// target at 0.8 per second of game time (ducking). Sound is muted while any source requests it; the
// player's saved volumes stay as they were during a mute. A start-up target (through an
// InitialisationProxy) that finishes as soon as it starts.
//   SoundVolumeHandler::_pInstance()->SetMusicVolume(slider.GetValue());
//   SoundVolumeHandler::_pInstance()->RequestMute(this);   // and RequestUnmute(this)
class SoundVolumeHandler final : public engine::Component, public InitialisationProxy::ITarget {
    ENGINE_TYPE(SoundVolumeHandler, engine::Component)
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[SoundVolumeHandler] ";
    static constexpr const char* SAVE_KEY_MUSVOL = "SOUND_MUSVOL";
    static constexpr const char* SAVE_KEY_SFXVOL = "SOUND_SFXVOL";
    static constexpr float MUSIC_MAX_VOLUME = 1.0f;
    static constexpr float SFX_MAX_VOLUME = 1.0f;
    static constexpr float DEFAULT_MUSIC_VOLUME = 0.5f;
    static constexpr float DEFAULT_SFX_VOLUME = 1.0f;
    // How fast the music's relative factor moves, per second of game time.
    static constexpr float RELATIVE_VOLUME_SPEED = 0.8f;

    SoundVolumeHandler() = default;

    // The first handler created, while it exists.
    static SoundVolumeHandler* _pInstance() { return _instance.Get(); }
    // The target of the music's relative factor; nothing without a handler.
    static void _pMusicRelativeVolume(float relativeVolume);

    float _pMusicMaxVolume() const { return MUSIC_MAX_VOLUME; }
    float _pSfxMaxVolume() const { return SFX_MAX_VOLUME; }
    float _pMusicRelativeVolumeNow() const { return _musicRelativeVolume; }
    bool _pIsMutedByRequest() const { return _isMutedByRequest; }

    void GetVolumeSliderValues(float& musicVolume, float& sfxVolume) const;
    // Clamped to 0..1 (a value that is no number gives 0), kept and written to the save data.
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);
    void RequestMute(const RequestSource& requester);
    void RequestUnmute(const RequestSource& requester);
    // Whether the sound facade exists; logs an error when it does not.
    bool IsSoundFacadeValid() const;

    InitialisationState _pInitialisationState() const override { return _initialisationState; }
    void _pInitialisationState(InitialisationState state) override { _initialisationState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initialisationState; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnRemove() override;

private:
    void ReadSavedVolumes();
    void SetMutedByRequest(bool wantMuted);
    bool IsMutedByRequest() const { return _isMutedByRequest; }

    static inline engine::Ref<SoundVolumeHandler> _instance;

    float _musicVolume = 1.0f;
    float _sfxVolume = 1.0f;
    bool _isMutedByRequest = false;
    std::unique_ptr<BooleanStateRequests> _muteRequests;
    float _cachedMusicVolume = 1.0f;
    float _cachedSfxVolume = 1.0f;
    float _musicRelativeVolume = 1.0f;
    float _musicDestRelativeVolume = 1.0f;
    InitialisationState _initialisationState = InitialisationState::WAITING_TO_START;
};

}  // namespace BraskEngine
