#pragma once

#include "engine/systems/AssetTable.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound: a name and its length in seconds; the headless engine plays it silently. Clips are data,
// listed in the resource data file "Assets/AudioClips": [ {"name": "GUI_SELECT", "length": 0.4}, ... ];
// fields and data files refer to them by name. Shared by reference, compared by identity.
class AudioClip {
public:
    static constexpr const char* KIND = "audio clip";

    AudioClip(std::string name, float length) : _name(std::move(name)), _length(length > 0.0f ? length : 0.0f) {}

    static std::shared_ptr<AudioClip> Find(std::string_view name);
    static std::shared_ptr<AudioClip> FromData(const nlohmann::json& entry);

    const std::string& Name() const { return _name; }
    const std::string& Reference() const { return _name; }
    float Length() const { return _length; }

private:
    std::string _name;
    float _length;
};

}  // namespace engine
