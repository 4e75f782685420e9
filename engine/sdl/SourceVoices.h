#pragma once

#include "engine/core/Ref.h"

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
class AudioSystem;
}  // namespace engine

namespace engine::sdl {

// The speaker of the desktop back end: every audio source that plays gets a voice of the mixer (a channel
// of SDL_mixer) with its clip's sound, "<clip name>.wav" of the sound folder, at the source's effective
// volume (its own volume through its mixer groups' levels, the saved volumes among them) and stereo pan
// (its pitch is not applied: the mixer does not resample). A paused source
// pauses its voice, a source that stops or starts again stops its voice (and starts a new one), and a
// sound shorter than its clip repeats until its source stops. A clip without a sound file plays silently
// (logged once). Needs an open mixer (Mix_OpenAudio).
class SourceVoices {
public:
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

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct Sound {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
        float seconds = 0.0f;
    };
    struct Voice {
        Ref<AudioSource> source;
        int channel = -1;
        int64_t playCount = 0;
        bool paused = false;
        float pan = 0.0f;
    };

    const Sound* SoundOf(const AudioClip& clip);
    void Start(AudioSource& source);

    std::filesystem::path _folder;
    std::map<std::string, Sound, std::less<>> _sounds;
    std::map<const AudioSource*, Voice> _voices;
};

}  // namespace engine::sdl
