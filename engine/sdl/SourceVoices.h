#pragma once

#include "engine/core/Ref.h"

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class AudioSystem;
}  // namespace engine

namespace engine::sdl {

// The speaker of the desktop back end: every audio source that plays gets a voice of the mixer (a channel
// of SDL_mixer) with its clip's sound, "<clip name>.wav" of the sound folder, at the source's effective
// volume (its own volume through its mixer groups' levels, the saved volumes among them), stereo pan and
// pitch. The mixer does not resample, so a pitched voice plays its sound resampled (Resampler), made once
// per clip and pitch (to a thousandth) and kept while it is used or until MAX_PITCHED_SOUNDS are kept; a
// pitch that changes while the voice plays goes on from where the source's clip stands, and pitch 0 holds
// the voice. A paused source pauses its voice, a source that stops or starts again stops its voice (and
// starts a new one), and a sound shorter than its clip repeats until its source stops. A clip without a
// sound file plays silently (logged once). Needs an open mixer (Mix_OpenAudio).
class SourceVoices {
public:
    static constexpr size_t MAX_PITCHED_SOUNDS = 64;

    explicit SourceVoices(std::filesystem::path soundFolder);
    SourceVoices(const SourceVoices&) = delete;
    SourceVoices& operator=(const SourceVoices&) = delete;
    // Stops every voice.
    ~SourceVoices();

    // Brings the voices up to date with the sources, after the frame's audio phase.
    void Update(AudioSystem& audio);

    // Sources with a voice (paused ones and those whose sound played out included).
    int Count() const { return static_cast<int>(_voices.size()); }
    // The mixer's channel of a source's voice, or -1.
    int ChannelOf(const AudioSource& source) const;
    // How long the sound of a source's voice lasts, at its pitch, in seconds; 0 without a voice.
    float SecondsOf(const AudioSource& source) const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    struct Sound {
        std::vector<Sint16> samples;  // a resampled sound's own samples, which its chunk plays
        ChunkPtr chunk;
        float seconds = 0.0f;
    };
    using SoundPtr = std::shared_ptr<const Sound>;
    struct Voice {
        Ref<AudioSource> source;
        SoundPtr sound;
        ChunkPtr rest;  // the part of the sound after a pitch change, played before the sound repeats
        int channel = -1;
        int64_t playCount = 0;
        float pitch = 1.0f;
        bool repeat = false;
        bool paused = false;
        float pan = 0.0f;
    };

    SoundPtr SoundOf(const AudioClip& clip);
    SoundPtr SoundOf(const AudioClip& clip, float pitch);
    void Start(AudioSource& source);
    void ChangePitch(Voice& voice, const AudioSource& source);
    // Plays a chunk on the voice's channel (any free one when it has none); false when every channel is taken.
    static bool PlayOn(Voice& voice, Mix_Chunk& chunk, int loops);

    std::filesystem::path _folder;
    std::map<std::string, SoundPtr, std::less<>> _sounds;
    std::map<std::pair<std::string, int>, SoundPtr> _pitched;
    std::map<const AudioSource*, Voice> _voices;
};

}  // namespace engine::sdl
