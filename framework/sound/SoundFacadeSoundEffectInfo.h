#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class RecordBuilder;
}

namespace BraskEngine {

// One effect group of the sound facade's table: the id callers play it by, its clips (one picked at
// random per play), the mixer group its voices play into, the priority of its voices when voices run out,
// and the playback settings a voice takes when the sound starts.
//   {"soundGroupName": "GUI_SELECT", "audioClips": ["GUI_SELECT"], "mixer": "Project/SFXGUI", "poolPriority": 1}
struct SoundFacadeSoundEffectInfo {
    static constexpr const char* TYPE_NAME = "SoundFacadeSoundEffectInfo";

    static void Describe(engine::RecordBuilder<SoundFacadeSoundEffectInfo>& type);

    std::string soundGroupName;
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
    std::shared_ptr<engine::AudioMixerGroup> mixer;
    int poolPriority = 0;
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    float space = 0.0f;  // spatial blend: 0 is 2D, 1 is 3D
    float reverbZoneMix = 1.0f;
    float dopplerLevel = 0.0f;
    engine::AudioRolloffMode rolloffMode = engine::AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float spread = 0.0f;
    float maxDistance = 500.0f;

    // A clip of the group picked uniformly at random, or none when it has no clips.
    std::shared_ptr<engine::AudioClip> GetClip() const;
    // Gives the source the group's playback settings.
    void ApplySettings(engine::AudioSource& source) const;
};

}  // namespace BraskEngine
