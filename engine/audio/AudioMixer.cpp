/*
 * Builds a mixer from its data entry and looks up its parameters and groups. FromData turns the
 * JSON into a parameter map and a list of GroupData, from which the constructor makes the groups
 * first and links their parents second. Groups ask the mixer for their level each time, so a value
 * set with SetFloat counts in the next gain computed.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {

AudioMixer::AudioMixer(std::string name, std::map<std::string, float, std::less<>> parameters,
                       std::vector<GroupData> groups)
    : _name(std::move(name)), _parameters(std::move(parameters)) {
    for (GroupData& group : groups) {
        if (!group.volume.empty() && !_parameters.contains(group.volume)) {
            Log::Error("[AudioMixer:" + _name + "] The group '" + group.name + "' takes its volume from '" +
                       group.volume + "', which the mixer does not expose");
            // With no parameter name the group stays usable at 0 dB.
            group.volume.clear();
        }
        _groups.push_back(std::make_unique<AudioMixerGroup>(*this, group.name, group.volume));
    }
    // Parents are linked once every group exists, so a group may name a parent listed after it.
    // Both lists have the same order, one group for each entry.
    for (size_t i = 0; i < groups.size(); ++i) {
        if (!groups[i].parent.empty()) LinkParent(*_groups[i], groups[i].parent);
    }
}

AudioMixerGroup* AudioMixer::GroupNamed(std::string_view name) const {
    // When two groups share a name, the first one listed is found.
    for (const auto& group : _groups) {
        if (group->Name() == name) return group.get();
    }
    return nullptr;
}

void AudioMixer::LinkParent(AudioMixerGroup& group, const std::string& parentName) {
    const AudioMixerGroup* parent = GroupNamed(parentName);
    if (parent == nullptr) {
        Log::Error("[AudioMixer:" + _name + "] The group '" + group.Name() + "' plays into '" + parentName +
                   "', which the mixer does not have");
        return;
    }
    // Walks up from the wanted parent. If A already plays into B and B asks for A, the walk goes
    // A, B and meets B itself, so the link is refused. Each link made earlier passed this check,
    // so the walk ends.
    for (const AudioMixerGroup* above = parent; above != nullptr; above = above->GetParent()) {
        if (above == &group) {
            Log::Error("[AudioMixer:" + _name + "] The group '" + group.Name() + "' cannot play into '" + parentName +
                       "', which plays into it");
            return;
        }
    }
    group._parent = parent;
}

AudioMixer::~AudioMixer() = default;

std::shared_ptr<AudioMixer> AudioMixer::Find(std::string_view name) {
    return Engine::Current().GetAudio().Mixers().Find(name);
}

std::shared_ptr<AudioMixer> AudioMixer::FromData(const nlohmann::json& entry) {
    std::map<std::string, float, std::less<>> parameters;
    // Kept in a local because items() only refers to the object it iterates.
    const nlohmann::json exposed = entry.value("parameters", nlohmann::json::object());
    for (const auto& [name, value] : exposed.items()) {
        parameters[name] = value.get<float>();
    }
    std::vector<GroupData> groups;
    for (const nlohmann::json& group : entry.value("groups", nlohmann::json::array())) {
        if (group.is_string()) {
            groups.push_back({group.get<std::string>(), {}, {}});
        } else {
            groups.push_back({group.at("name").get<std::string>(), group.value("parent", std::string()),
                              group.value("volume", std::string())});
        }
    }
    return std::make_shared<AudioMixer>(entry.at("name").get<std::string>(), std::move(parameters), std::move(groups));
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const auto found = _parameters.find(name);
    if (found == _parameters.end()) return false;
    found->second = value;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    const auto found = _parameters.find(name);
    return found != _parameters.end() ? std::optional<float>(found->second) : std::nullopt;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::shared_ptr<AudioMixer>& self, std::string_view name) {
    if (!self) return nullptr;
    AudioMixerGroup* group = self->GroupNamed(name);
    // The handle points at the group but shares the mixer's ownership count, as the mixer alone
    // owns its groups.
    return group != nullptr ? std::shared_ptr<AudioMixerGroup>(self, group) : nullptr;
}

}  // namespace engine
