#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class RecordBuilder;
}

namespace BraskEngine {

// One music group of the sound facade's table: the id callers play it by, its clips, or else the resource
// paths of clips loaded when played, and the track's volume and stereo pan.
//   {"musicGroupName": "MUSIC_FRONTEND", "audioClips": ["MUSIC_FRONTEND"], "volume": 0.8}
struct SoundFacadeMusicInfo {
    static constexpr const char* TYPE_NAME = "SoundFacadeMusicInfo";

    static void Describe(engine::RecordBuilder<SoundFacadeMusicInfo>& type);

    std::string musicGroupName;
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
    std::vector<std::string> resourceLoadedAudioClips;
    float volume = 1.0f;
    float pan = 0.0f;

    // A clip picked uniformly at random: of the clips when there are any, else loaded from a path of
    // the resource list (none when the path holds no clip); none when both lists are empty.
    std::shared_ptr<engine::AudioClip> GetClip() const;
};

}  // namespace BraskEngine
