#include "engine/sdl/SourceVoices.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace engine::sdl {

SourceVoices::SourceVoices(std::filesystem::path soundFolder) : _folder(std::move(soundFolder)) {}

SourceVoices::~SourceVoices() { Mix_HaltChannel(-1); }

const SourceVoices::Sound* SourceVoices::SoundOf(const AudioClip& clip) {
    if (const auto found = _sounds.find(clip.Name()); found != _sounds.end()) {
        return found->second.chunk ? &found->second : nullptr;
    }
    Sound sound;
    const std::filesystem::path file = _folder / (clip.Name() + ".wav");
    sound.chunk.reset(Mix_LoadWAV(file.string().c_str()));
    if (sound.chunk) {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        const int bytesPerFrame = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
        sound.seconds = frequency > 0 ? static_cast<float>(sound.chunk->alen) / static_cast<float>(bytesPerFrame) /
                                            static_cast<float>(frequency)
                                      : 0.0f;
    } else {
        Log::Warning("[SourceVoices] No sound for the clip " + clip.Name() + ": it plays silently");
    }
    const auto placed = _sounds.emplace(clip.Name(), std::move(sound)).first;
    return placed->second.chunk ? &placed->second : nullptr;
}

void SourceVoices::Start(AudioSource& source) {
    const Sound* sound = source.GetClip() ? SoundOf(*source.GetClip()) : nullptr;
    if (sound == nullptr) return;
    const bool repeat = source.GetLoop() || sound->seconds + 1e-3f < source.GetClip()->Length();
    const int channel = Mix_PlayChannel(-1, sound->chunk.get(), repeat ? -1 : 0);
    if (channel < 0) return;  // every voice is taken
    // A voice that played out left its channel, which now sounds for this source.
    for (auto& [other, voice] : _voices) {
        if (voice.channel == channel) voice.channel = -1;
    }
    Mix_SetPanning(channel, 255, 255);  // the channel's last voice may have been panned
    _voices[&source] = {&source, channel, source.GetPlayCount(), false, 0.0f};
}

int SourceVoices::ChannelOf(const AudioSource& source) const {
    const auto found = _voices.find(&source);
    return found != _voices.end() ? found->second.channel : -1;
}

void SourceVoices::Update(AudioSystem& audio) {
    std::set<const AudioSource*> playing;
    for (AudioSource* source : audio.PlayingSources()) playing.insert(source);
    for (auto it = _voices.begin(); it != _voices.end();) {
        AudioSource* source = it->second.source.Get();
        const bool goes =
            source == nullptr || playing.count(source) == 0 || source->GetPlayCount() != it->second.playCount;
        Voice& voice = it->second;
        if (goes && voice.channel >= 0) Mix_HaltChannel(voice.channel);
        // A sound that played out before its source ended keeps its place, silent, until the source stops.
        if (!goes && voice.channel >= 0 && !voice.paused && Mix_Playing(voice.channel) == 0) voice.channel = -1;
        it = goes ? _voices.erase(it) : std::next(it);
    }
    for (AudioSource* source : audio.PlayingSources()) {
        if (_voices.count(source) == 0) Start(*source);
        const auto found = _voices.find(source);
        if (found == _voices.end()) continue;
        Voice& voice = found->second;
        if (voice.channel < 0) continue;
        Mix_Volume(voice.channel, static_cast<int>(std::lround(std::clamp(source->GetEffectiveVolume(), 0.0f, 1.0f) *
                                                               MIX_MAX_VOLUME)));
        if (source->GetPanStereo() != voice.pan) {
            voice.pan = source->GetPanStereo();
            // Equal loudness in the middle, one side only at either end.
            const float pan = std::clamp(voice.pan, -1.0f, 1.0f);
            Mix_SetPanning(voice.channel, static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan))),
                           static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan))));
        }
        if (source->IsPaused() != voice.paused) {
            voice.paused = source->IsPaused();
            if (voice.paused) {
                Mix_Pause(voice.channel);
            } else {
                Mix_Resume(voice.channel);
            }
        }
    }
}

}  // namespace engine::sdl
