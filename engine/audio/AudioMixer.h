#pragma once

#include "engine/systems/AssetTable.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixerGroup;

// A mixer: named exposed parameters (levels in decibels) that can be set and read, and the groups
// that sources play into. Mixers are data, listed in the resource data file "Assets/AudioMixers":
//   [ {"name": "Project", "parameters": {"MasterVolume": 0, "Music1Volume": -80},
//      "groups": ["Master", "Music1", "Music2", "SFX"]} ]
// The mixer's parameter values live as long as the engine that loaded it. Shared by reference.
class AudioMixer {
public:
    static constexpr const char* KIND = "audio mixer";

    AudioMixer(std::string name, std::map<std::string, float, std::less<>> parameters, std::vector<std::string> groups);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer();

    static std::shared_ptr<AudioMixer> Find(std::string_view name);
    static std::shared_ptr<AudioMixer> FromData(const nlohmann::json& entry);

    const std::string& Name() const { return _name; }
    const std::string& Reference() const { return _name; }

    // Sets an exposed parameter; false, changing nothing, when the mixer has no such parameter.
    bool SetFloat(std::string_view name, float value);
    // The parameter's value, or nothing when the mixer has no such parameter.
    std::optional<float> GetFloat(std::string_view name) const;

    // The group of that name as a handle that keeps the mixer alive, or null. `self` is this mixer's
    // own handle.
    static std::shared_ptr<AudioMixerGroup> FindGroup(const std::shared_ptr<AudioMixer>& self, std::string_view name);

private:
    std::string _name;
    std::map<std::string, float, std::less<>> _parameters;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
};

}  // namespace engine
