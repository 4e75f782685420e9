#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/runtime/Engine.h"

namespace engine {

AudioMixer::AudioMixer(std::string name, std::map<std::string, float, std::less<>> parameters,
                       std::vector<std::string> groups)
    : _name(std::move(name)), _parameters(std::move(parameters)) {
    for (std::string& group : groups) _groups.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(group)));
}

AudioMixer::~AudioMixer() = default;

std::shared_ptr<AudioMixer> AudioMixer::Find(std::string_view name) { return Engine::Current().GetAudio().Mixers().Find(name); }

std::shared_ptr<AudioMixer> AudioMixer::FromData(const nlohmann::json& entry) {
    std::map<std::string, float, std::less<>> parameters;
    const nlohmann::json exposed = entry.value("parameters", nlohmann::json::object());
    for (const auto& [name, value] : exposed.items()) {
        parameters[name] = value.get<float>();
    }
    return std::make_shared<AudioMixer>(entry.at("name").get<std::string>(), std::move(parameters),
                                        entry.value("groups", std::vector<std::string>{}));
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
    for (const auto& group : self->_groups) {
        if (group->Name() == name) return std::shared_ptr<AudioMixerGroup>(self, group.get());
    }
    return nullptr;
}

}  // namespace engine
