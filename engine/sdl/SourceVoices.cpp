/*
 * Makes mixer channels follow the engine's audio sources. Each Update first ends the voices whose
 * source stopped or restarted, then starts missing ones and matches pitch, volume, pan and pause.
 * Sounds are loaded by clip name and kept, with resampled versions in a second, bounded cache. A
 * voice shares ownership of its sound, because the mixer reads the samples while the channel
 * plays. A voice whose channel is -1 is silent but stays in the map, which keeps its source from
 * being started again.
 */
#include "engine/sdl/SourceVoices.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/sdl/Resampler.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <utility>

namespace engine::sdl {

namespace {

// The format the mixer was opened with. Loaded chunks are converted to it, so their byte lengths
// are measured in it. The fields stay zero when the mixer is not open.
struct MixerFormat {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;

    static MixerFormat Query() {
        MixerFormat mixer;
        Mix_QuerySpec(&mixer.frequency, &mixer.format, &mixer.channels);
        return mixer;
    }
    // 16-bit stereo gives 2 * 2 = 4 bytes; the minimum of 1 keeps the divisions by it valid.
    int BytesPerFrame() const { return std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8)); }
    // At 44100 Hz in 16-bit stereo, 176400 bytes are 44100 frames, or one second.
    float Seconds(Uint32 bytes) const {
        return frequency > 0
                   ? static_cast<float>(bytes) / static_cast<float>(BytesPerFrame()) / static_cast<float>(frequency)
                   : 0.0f;
    }
};

// Pitches a thousandth apart share a sound.
int PitchKey(float pitch) { return static_cast<int>(std::lround(std::fabs(pitch) * 1000.0f)); }

}  // namespace

SourceVoices::SourceVoices(std::filesystem::path soundFolder) : _folder(std::move(soundFolder)) {}

SourceVoices::~SourceVoices() {
    // Halts every channel before the voices let go of the samples being played.
    Mix_HaltChannel(-1);
    _voices.clear();
}

SourceVoices::SoundPtr SourceVoices::SoundOf(const AudioClip& clip) {
    if (const auto found = _sounds.find(clip.Name()); found != _sounds.end()) return found->second;
    const std::filesystem::path file = _folder / (clip.Name() + ".wav");
    ChunkPtr chunk(Mix_LoadWAV(file.string().c_str()));
    SoundPtr sound;
    if (chunk) {
        auto loaded = std::make_shared<Sound>();
        loaded->seconds = MixerFormat::Query().Seconds(chunk->alen);
        loaded->chunk = std::move(chunk);
        sound = std::move(loaded);
    } else {
        Log::Warning("[SourceVoices] No sound for the clip " + clip.Name() + ": it plays silently");
    }
    // A missing sound is stored as null, so the file is tried and the warning logged once per
    // clip.
    return _sounds.emplace(clip.Name(), std::move(sound)).first->second;
}

// Gives the plain sound when no resampling is needed or possible. That includes pitch 0, at which
// Update pauses the channel.
SourceVoices::SoundPtr SourceVoices::SoundOf(const AudioClip& clip, float pitch) {
    SoundPtr sound = SoundOf(clip);
    const MixerFormat mixer = MixerFormat::Query();
    // Only 16-bit sound is resampled; the mixer is opened so.
    if (sound == nullptr || PitchKey(pitch) == 1000 || PitchKey(pitch) == 0 || SDL_AUDIO_BITSIZE(mixer.format) != 16) {
        return sound;
    }
    // Pitches 1.2504 and -1.25 both have the key 1250.
    const std::pair<std::string, int> key{clip.Name(), PitchKey(pitch)};
    if (const auto found = _pitched.find(key); found != _pitched.end()) return found->second;
    const std::span<const Sint16> samples(reinterpret_cast<const Sint16*>(sound->chunk->abuf),
                                          sound->chunk->alen / sizeof(Sint16));
    auto pitched = std::make_shared<Sound>();
    // Made at the key's pitch rather than the caller's, so the shared sound does not depend on who
    // asked first.
    pitched->samples = Resampler::Resample(samples, mixer.channels, static_cast<float>(key.second) / 1000.0f);
    const auto bytes = static_cast<Uint32>(pitched->samples.size() * sizeof(Sint16));
    // The chunk points at the samples without copying them, so both live in the same Sound and the
    // vector must not change afterwards.
    pitched->chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched->samples.data()), bytes));
    if (!pitched->chunk) return sound;
    pitched->seconds = mixer.Seconds(bytes);
    // Sounds no voice plays go first; while every kept one plays, the new one is not kept.
    if (_pitched.size() >= MAX_PITCHED_SOUNDS) {
        // A use count of 1 means that only the cache holds the sound.
        std::erase_if(_pitched, [](const auto& entry) { return entry.second.use_count() == 1; });
    }
    if (_pitched.size() < MAX_PITCHED_SOUNDS) _pitched.emplace(key, pitched);
    // If it was not cached, the caller's pointer alone keeps it alive.
    return pitched;
}

bool SourceVoices::PlayOn(Voice& voice, Mix_Chunk& chunk, int loops) {
    // Channel -1 takes any free one; a voice that has a channel plays on there. Loops of -1 repeat
    // without end, 0 plays once.
    const int channel = Mix_PlayChannel(voice.channel, &chunk, loops);
    if (channel < 0) return false;
    voice.channel = channel;
    // A newly started channel is not paused; Update pauses it again if its source is still held.
    voice.paused = false;
    Mix_SetPanning(channel, 255, 255);  // the channel's last voice may have been panned
    voice.pan = 0.0f;
    return true;
}

void SourceVoices::Start(AudioSource& source) {
    SoundPtr sound = source.GetClip() ? SoundOf(*source.GetClip(), source.GetPitch()) : nullptr;
    if (sound == nullptr) return;
    Voice voice;
    voice.source = &source;
    // A changed count later tells Update that the same source was played anew.
    voice.playCount = source.GetPlayCount();
    voice.pitch = source.GetPitch();
    // A sound shorter than its clip repeats to fill it: a 2 s file for a 10 s clip loops. The
    // extra millisecond keeps rounding differences from causing a repeat.
    voice.repeat = source.GetLoop() || SoundOf(*source.GetClip())->seconds + 1e-3f < source.GetClip()->Length();
    voice.sound = std::move(sound);
    if (!PlayOn(voice, *voice.sound->chunk, voice.repeat ? -1 : 0)) return;  // every voice is taken
    // A voice that played out left its channel, which now sounds for this source.
    for (auto& [other, held] : _voices) {
        // Otherwise the old voice would go on steering this channel, and its end would halt the
        // new sound.
        if (held.channel == voice.channel) held.channel = -1;
    }
    _voices[&source] = std::move(voice);
}

void SourceVoices::ChangePitch(Voice& voice, const AudioSource& source) {
    // Noted even if nothing changes below, so that Update does not try again every frame.
    voice.pitch = source.GetPitch();
    if (PitchKey(voice.pitch) == 0) return;  // held where it is (paused below)
    SoundPtr sound = SoundOf(*source.GetClip(), voice.pitch);
    if (sound == nullptr) return;
    // Go on from where the clip stands, in the sound at its new pitch.
    const float unpitched = SoundOf(*source.GetClip())->seconds;
    // The position as a share of the sound: 5 s into a repeating 2 s sound is 1 s, or 0.5. At
    // pitch 2 and 44100 Hz the new sound has 44100 frames and goes on from frame 22050.
    const float at = unpitched > 0.0f ? std::fmod(source.GetTime(), unpitched) / unpitched : 0.0f;
    const MixerFormat mixer = MixerFormat::Query();
    const auto frames = static_cast<Uint32>(sound->chunk->alen / static_cast<Uint32>(mixer.BytesPerFrame()));
    // Counted in whole frames, so that playback cannot start between two channels' samples.
    const Uint32 offset = std::min(static_cast<Uint32>(static_cast<float>(frames) * at), frames) *
                          static_cast<Uint32>(mixer.BytesPerFrame());
    const bool playing = voice.channel >= 0;
    // Halted first, as the channel still reads from the chunks replaced below.
    if (playing) Mix_HaltChannel(voice.channel);
    voice.rest.reset();
    voice.sound = std::move(sound);
    if (!playing) return;  // played out: it stays silent
    if (offset < voice.sound->chunk->alen) {
        // Points into the sound's own samples, so voice.sound has to be held while this plays.
        voice.rest.reset(Mix_QuickLoad_RAW(voice.sound->chunk->abuf + offset, voice.sound->chunk->alen - offset));
    }
    // The rest plays once, and Update then starts the repeat from the beginning. With nothing
    // left, a repeating sound starts over at once and another falls silent.
    const bool played =
        voice.rest ? PlayOn(voice, *voice.rest, 0) : voice.repeat && PlayOn(voice, *voice.sound->chunk, -1);
    if (!played) voice.channel = -1;
}

// Gives -1 both for a source without a voice and for a voice that has gone silent.
int SourceVoices::ChannelOf(const AudioSource& source) const {
    const auto found = _voices.find(&source);
    return found != _voices.end() ? found->second.channel : -1;
}

// The length at the voice's current pitch, not that of the clip.
float SourceVoices::SecondsOf(const AudioSource& source) const {
    const auto found = _voices.find(&source);
    return found != _voices.end() && found->second.sound ? found->second.sound->seconds : 0.0f;
}

void SourceVoices::Update(AudioSystem& audio) {
    std::set<const AudioSource*> playing;
    for (AudioSource* source : audio.PlayingSources()) playing.insert(source);
    for (auto it = _voices.begin(); it != _voices.end();) {
        // The source is reached through this handle, which can give null; the map's key is only
        // compared.
        AudioSource* source = it->second.source.Get();
        const bool goes =
            source == nullptr || playing.count(source) == 0 || source->GetPlayCount() != it->second.playCount;
        Voice& voice = it->second;
        if (goes && voice.channel >= 0) Mix_HaltChannel(voice.channel);
        if (!goes && voice.channel >= 0 && !voice.paused && Mix_Playing(voice.channel) == 0) {
            // The rest after a pitch change has played: a repeating sound goes on from its start. A sound that
            // played out before its source ended keeps its place, silent, until the source stops.
            const bool again = voice.rest && voice.repeat && PlayOn(voice, *voice.sound->chunk, -1);
            // Released only after PlayOn has put the channel on the full sound or found it ended.
            voice.rest.reset();
            if (!again) voice.channel = -1;
        }
        // A restarted source loses its old voice here and gets a new one in the loop below, within
        // the same update.
        it = goes ? _voices.erase(it) : std::next(it);
    }
    for (AudioSource* source : audio.PlayingSources()) {
        if (_voices.count(source) == 0) Start(*source);
        const auto found = _voices.find(source);
        if (found == _voices.end()) continue;
        Voice& voice = found->second;
        // Comes before the settings below, since it can start the channel afresh or leave the
        // voice without one.
        if (PitchKey(source->GetPitch()) != PitchKey(voice.pitch)) ChangePitch(voice, *source);
        if (voice.channel < 0) continue;
        // Set at every update, because a channel keeps the volume of its last voice. Half volume
        // is 64 of 128.
        Mix_Volume(voice.channel, static_cast<int>(std::lround(std::clamp(source->GetEffectiveVolume(), 0.0f, 1.0f) *
                                                               MIX_MAX_VOLUME)));
        if (source->GetPanStereo() != voice.pan) {
            voice.pan = source->GetPanStereo();
            // Equal loudness in the middle, one side only at either end.
            const float pan = std::clamp(voice.pan, -1.0f, 1.0f);
            // A pan of 0.5 gives 128 on the left and 255 on the right.
            Mix_SetPanning(voice.channel, static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan))),
                           static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan))));
        }
        const bool held = source->IsPaused() || PitchKey(source->GetPitch()) == 0;
        // The mixer is told only when the state changes.
        if (held != voice.paused) {
            voice.paused = held;
            if (voice.paused) {
                Mix_Pause(voice.channel);
            } else {
                Mix_Resume(voice.channel);
            }
        }
    }
}

}  // namespace engine::sdl
