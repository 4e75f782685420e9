/*
 * Holds the music and effects volumes in memory and pushes them to the sound facade every frame;
 * the setters change memory and save data but never the facade. The volumes are read at creation
 * and again when initialisation starts, which also writes them back. Mute requests go to a
 * BooleanStateRequests object, which reads and changes the muted state through the two delegates
 * given to it in OnCreate.
 */
#include "framework/sound/SoundVolumeHandler.h"

#include "framework/services/SaveDataService.h"
#include "framework/sound/SoundFacade.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/text/InvariantText.h"

#include <cmath>
#include <string>

namespace BraskEngine {

ENGINE_REGISTER_TYPE(SoundVolumeHandler)

namespace {

float ClampToRange(float volume, float maxVolume) {
    if (!(volume >= 0.0f)) return 0.0f;
    return volume > maxVolume ? maxVolume : volume;
}

// A saved volume outside 0..max (or no number) is outside input: logged and brought into the range.
float ReadSavedVolume(const char* key, float defaultValue, float maxVolume) {
    const SaveDataService::GroupPtr global = SaveDataService::GlobalSaveDataGroup();
    const float saved = global ? global->GetFloat(key, defaultValue) : defaultValue;
    const float clamped = ClampToRange(saved, maxVolume);
    // NaN differs from every number, so a saved NaN is logged here just like a value such as 1.5,
    // which is taken as 1.
    if (clamped != saved) {
        engine::Log::Warning(std::string(SoundVolumeHandler::DEBUG_LOG_PREFIX) + "The saved volume " + key +
                             " is outside 0.." + engine::text::FormatFloat(maxVolume) + "; it is taken as " +
                             engine::text::FormatFloat(clamped));
    }
    return clamped;
}

// Without save data the volume lasts for the run only.
void SaveVolume(const char* key, float volume) {
    if (const SaveDataService::GroupPtr global = SaveDataService::GlobalSaveDataGroup()) global->SetFloat(key, volume);
}

}  // namespace

void SoundVolumeHandler::_pMusicRelativeVolume(float relativeVolume) {
    // Sets only the target; OnFrame moves the factor towards it.
    if (SoundVolumeHandler* handler = _instance.Get()) handler->_musicDestRelativeVolume = relativeVolume;
}

void SoundVolumeHandler::OnCreate() {
    // While the first handler exists a later one does not replace it, and removing the later one
    // leaves the instance alone.
    if (!_instance) _instance = this;
    _muteRequests = std::make_unique<BooleanStateRequests>(
        BooleanStateRequests::DSetState(this, &SoundVolumeHandler::SetMutedByRequest),
        BooleanStateRequests::DGetState(this, &SoundVolumeHandler::IsMutedByRequest), false);
    ReadSavedVolumes();
    _musicRelativeVolume = 1.0f;
    _musicDestRelativeVolume = 1.0f;
}

void SoundVolumeHandler::OnRemove() {
    if (_instance.Get() == this) _instance.Reset();
}

void SoundVolumeHandler::ReadSavedVolumes() {
    _musicVolume = ReadSavedVolume(SAVE_KEY_MUSVOL, DEFAULT_MUSIC_VOLUME, MUSIC_MAX_VOLUME);
    _sfxVolume = ReadSavedVolume(SAVE_KEY_SFXVOL, DEFAULT_SFX_VOLUME, SFX_MAX_VOLUME);
}

void SoundVolumeHandler::OnStartInitialising() {
    _initialisationState = InitialisationState::INITIALISING;
    // Read again because the save data may not have been there at creation, when the defaults were
    // used. The setters below then store the clamped values, so a missing key gets its default
    // written if there is save data.
    ReadSavedVolumes();
    SetMusicVolume(_musicVolume);
    SetSFXVolume(_sfxVolume);
    _initialisationState = InitialisationState::FINISHED;
}

void SoundVolumeHandler::OnFrame() {
    if (!SoundFacade::_pExists()) return;
    // The step is 0.8 times the frame time: at 0.05 s a frame it is 0.04, so going from 1 to 0.2
    // takes 20 frames, or one second.
    _musicRelativeVolume = engine::Mathf::MoveTowards(_musicRelativeVolume, _musicDestRelativeVolume,
                                                      RELATIVE_VOLUME_SPEED * engine::Time::DeltaTime());
    // With a factor of 0.5 and a volume of 0.5 the channel gets 0.25.
    SoundFacade::SetVolumeLevel(SoundFacade::eVolumeChannels::MUSIC_MASTER, _musicRelativeVolume * _musicVolume);
    SoundFacade::SetVolumeLevel(SoundFacade::eVolumeChannels::SFX_MASTER, _sfxVolume);
}

void SoundVolumeHandler::GetVolumeSliderValues(float& musicVolume, float& sfxVolume) const {
    musicVolume = _musicVolume;
    sfxVolume = _sfxVolume;
}

void SoundVolumeHandler::SetMusicVolume(float volume) {
    _musicVolume = ClampToRange(volume, MUSIC_MAX_VOLUME);
    SaveVolume(SAVE_KEY_MUSVOL, _musicVolume);
}

void SoundVolumeHandler::SetSFXVolume(float volume) {
    _sfxVolume = ClampToRange(volume, SFX_MAX_VOLUME);
    SaveVolume(SAVE_KEY_SFXVOL, _sfxVolume);
}

// While muted the volumes are 0 in memory only; the saved ones stay the player's.
void SoundVolumeHandler::SetMutedByRequest(bool wantMuted) {
    // A repeated mute must stop here: it would cache the zeros set below, and the player's volumes
    // would be lost on unmuting.
    if (wantMuted == _isMutedByRequest) return;
    if (wantMuted) {
        _cachedMusicVolume = _musicVolume;
        _cachedSfxVolume = _sfxVolume;
        // Assigned directly, since the setters would write the 0 to the save data.
        _musicVolume = 0.0f;
        _sfxVolume = 0.0f;
    } else {
        SetMusicVolume(_cachedMusicVolume);
        SetSFXVolume(_cachedSfxVolume);
    }
    _isMutedByRequest = wantMuted;
}

// Before OnCreate there is no requests object, so the call is dropped with a warning.
void SoundVolumeHandler::RequestMute(const RequestSource& requester) {
    if (!_muteRequests) {
        engine::Log::Warning(std::string(DEBUG_LOG_PREFIX) + "RequestMuted: Can't request atm");
        return;
    }
    _muteRequests->RequestState(true, requester, BooleanStateRequests::DEFAULT_PRIORITY, true);
}

void SoundVolumeHandler::RequestUnmute(const RequestSource& requester) {
    if (!_muteRequests) {
        engine::Log::Warning(std::string(DEBUG_LOG_PREFIX) + "RequestUnmute: Can't request atm");
        return;
    }
    _muteRequests->RequestState(false, requester, BooleanStateRequests::DEFAULT_PRIORITY, true);
}

bool SoundVolumeHandler::IsSoundFacadeValid() const {
    if (SoundFacade::_pExists()) return true;
    engine::Log::Error("Sound Facade instance not set.");
    return false;
}

}  // namespace BraskEngine
