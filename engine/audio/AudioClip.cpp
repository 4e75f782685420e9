#include "engine/audio/AudioClip.h"

#include "engine/runtime/Engine.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Find(std::string_view name) {
    return Engine::Current().GetAudio().Clips().Find(name);
}

std::shared_ptr<AudioClip> AudioClip::FromData(const nlohmann::json& entry) {
    return std::make_shared<AudioClip>(entry.at("name").get<std::string>(), entry.at("length").get<float>());
}

}  // namespace engine
