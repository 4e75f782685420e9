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
// that sources play into. A group is a name, or a name with the group it plays into ("parent") and the
// exposed parameter that sets its level ("volume"); a source's effective volume follows the levels of
// its group and the groups above it (AudioSource::GetEffectiveVolume). Mixers are data, listed in the
// resource data file "Assets/AudioMixers":
//   [ {"name": "Project", "parameters": {"MasterVolume": 0, "Music1Volume": -80},
//      "groups": [{"name": "Master", "volume": "MasterVolume"},
//                 {"name": "Music1", "parent": "Master", "volume": "Music1Volume"}, "Spare"]} ]
// A parent the mixer does not have, or one that would make the group play into itself, and a volume
// parameter the mixer does not expose are logged and left out. The mixer's parameter values live as
// long as the engine that loaded it. Shared by reference.
class AudioMixer {
public:
    static constexpr const char* KIND = "audio mixer";
    // The floor of a level: at or below it a group is silent.
    static constexpr float SILENCE_DECIBELS = -80.0f;

    struct GroupData {
        std::string name;
        std::string parent;
        std::string volume;
    };

    AudioMixer(std::string name, std::map<std::string, float, std::less<>> parameters, std::vector<GroupData> groups);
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
    AudioMixerGroup* GroupNamed(std::string_view name) const;
    void LinkParent(AudioMixerGroup& group, const std::string& parentName);

    std::string _name;
    std::map<std::string, float, std::less<>> _parameters;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
};

}  // namespace engine
