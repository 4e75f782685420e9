/*
 * Keeps a level and a mute flag per volume channel and turns them into decibels on the project
 * mixer's parameters. The setters change the channel's record first and ApplyChannel derives the
 * mixer value from it, so a mute never overwrites the level. Setters and getters reach the facade
 * through its instance, which must hold a mixer by then; LoadLevels relies on those setters, while
 * SaveLevels reads the records directly.
 */
#include "framework/sound/SoundFacade.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/store/KeyValueStore.h"

#include <cmath>
#include <string>

namespace BraskEngine {

namespace {

// Into the scalar range; a value that is no number counts as silence.
float ClampVolume(float volume) {
    // The test is negated because comparisons with NaN are false: NaN takes this branch, where a
    // plain less-than test would let it through.
    if (!(volume >= SoundFacade::VOLUME_SCALAR_MIN)) return SoundFacade::VOLUME_SCALAR_MIN;
    return volume > SoundFacade::VOLUME_SCALAR_MAX ? SoundFacade::VOLUME_SCALAR_MAX : volume;
}

// Null when there is no facade or it has no mixer; setters then do nothing and getters answer 0 or
// not muted.
SoundFacade* FacadeWithMixer() {
    SoundFacade* facade = SoundFacade::_pInstance();
    return facade != nullptr && facade->_mixerProject ? facade : nullptr;
}

}  // namespace

float SoundFacade::ToDecibels(float volume) { return 20.0f * std::log10(ClampVolume(volume)); }

std::string SoundFacade::GetMizerGroupNameFromChannelType(eVolumeChannels channel) {
    switch (channel) {
        case eVolumeChannels::MASTER: return MIXER_PARAM_VOL_MASTER;
        case eVolumeChannels::MUSIC_MASTER: return MIXER_PARAM_VOL_MUSIC_MASTER;
        case eVolumeChannels::SFX_MASTER: return MIXER_PARAM_VOL_SFX_MASTER;
        case eVolumeChannels::SFX_GUI: return MIXER_PARAM_VOL_SFX_GUI;
        case eVolumeChannels::SFX_GAME: return MIXER_PARAM_VOL_SFX_GAME;
        default: return {};
    }
}

SoundFacade::MixerGroupVolume* SoundFacade::Channel(eVolumeChannels channel) {
    const auto found = _volumes.find(channel);
    if (found != _volumes.end()) return &found->second;
    engine::Log::Error("[SoundFacade] No volume channel " + std::to_string(static_cast<int>(channel)));
    return nullptr;
}

void SoundFacade::SetMixerDecibels(std::string_view parameter, float decibels) {
    if (_mixerProject) _mixerProject->SetFloat(parameter, decibels);
}

// A missing mixer or parameter reads as the lowest level.
float SoundFacade::GetMixerDecibels(std::string_view parameter) const {
    if (!_mixerProject) return VOLUME_DB_MIN;
    return _mixerProject->GetFloat(parameter).value_or(VOLUME_DB_MIN);
}

void SoundFacade::ApplyChannel(eVolumeChannels channel) {
    const MixerGroupVolume* record = Channel(channel);
    if (record == nullptr) return;
    SetMixerDecibels(GetMizerGroupNameFromChannelType(channel),
                     record->_mute ? VOLUME_DB_MIN : ToDecibels(record->_volume));
}

void SoundFacade::SetVolumeLevel(eVolumeChannels channel, float volume) {
    SoundFacade* facade = FacadeWithMixer();
    if (facade == nullptr) return;
    MixerGroupVolume* record = facade->Channel(channel);
    if (record == nullptr) return;
    record->_volume = ClampVolume(volume);
    // While muted only the record changes. A channel muted and then set to 0.5 stays at
    // VOLUME_DB_MIN until MuteChannel unmutes it, and then goes to about -6 dB.
    if (!record->_mute) facade->ApplyChannel(channel);
}

float SoundFacade::GetVolumeLevel(eVolumeChannels channel) {
    SoundFacade* facade = FacadeWithMixer();
    const MixerGroupVolume* record = facade != nullptr ? facade->Channel(channel) : nullptr;
    return record != nullptr ? record->_volume : 0.0f;
}

void SoundFacade::MuteChannel(eVolumeChannels channel, bool mute) {
    SoundFacade* facade = FacadeWithMixer();
    if (facade == nullptr) return;
    MixerGroupVolume* record = facade->Channel(channel);
    if (record == nullptr) return;
    record->_mute = mute;
    facade->ApplyChannel(channel);
}

bool SoundFacade::IsChannelMuted(eVolumeChannels channel) {
    SoundFacade* facade = FacadeWithMixer();
    const MixerGroupVolume* record = facade != nullptr ? facade->Channel(channel) : nullptr;
    return record != nullptr && record->_mute;
}

// The device store holds "sfm_<n>" (1 muted, 0 not) and "sfv_<n>" (the level) per channel.
void SoundFacade::LoadLevels() {
    const engine::KeyValueStore& store = engine::Engine::Current().GetStore();
    for (int n = 0; n < static_cast<int>(eVolumeChannels::NUM_CHANNELS); ++n) {
        const auto channel = static_cast<eVolumeChannels>(n);
        const std::string muteKey = PREFS_KEY_PREFIX_MUTE + std::to_string(n);
        const std::string volumeKey = PREFS_KEY_PREFIX_VOLUME + std::to_string(n);
        // The mute goes first so that SetVolumeLevel sees it and leaves a muted channel's mixer
        // value alone; the other order would first write the audible level.
        if (store.HasKey(muteKey)) MuteChannel(channel, store.GetInt(muteKey, 0) > 0);
        if (!store.HasKey(volumeKey)) continue;
        const float level = store.GetFloat(volumeKey, VOLUME_SCALAR_MAX);
        // Clamping would turn NaN into the lowest level and an infinity into one end of the range,
        // so neither is passed on and the channel keeps its current level.
        if (!std::isfinite(level)) {
            engine::Log::Warning("[SoundFacade] The saved level of channel " + std::to_string(n) +
                                 " is not a number; it is ignored");
            continue;
        }
        SetVolumeLevel(channel, level);
    }
}

void SoundFacade::SaveLevels() {
    engine::KeyValueStore& store = engine::Engine::Current().GetStore();
    for (const auto& [channel, record] : _volumes) {
        // The key uses the enumerator's number, so renumbering the channels would give saved
        // levels to other channels.
        const std::string n = std::to_string(static_cast<int>(channel));
        store.SetInt(PREFS_KEY_PREFIX_MUTE + n, record._mute ? 1 : 0);
        store.SetFloat(PREFS_KEY_PREFIX_VOLUME + n, record._volume);
    }
}

}  // namespace BraskEngine
