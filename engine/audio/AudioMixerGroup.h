#pragma once

#include "engine/systems/AssetTable.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer;

// A group of a mixer that sources play into, referred to in data files as "<mixer>/<group>".
// A handle to a group keeps its mixer alive.
class AudioMixerGroup {
public:
    static constexpr const char* KIND = "audio mixer group";

    AudioMixerGroup(AudioMixer& mixer, std::string name) : _mixer(mixer), _name(std::move(name)) {}

    static std::shared_ptr<AudioMixerGroup> Find(std::string_view reference);

    const std::string& Name() const { return _name; }
    std::string Reference() const;
    AudioMixer& GetAudioMixer() const { return _mixer; }

private:
    AudioMixer& _mixer;
    std::string _name;
};

}  // namespace engine
