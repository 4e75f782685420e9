#pragma once

#include "engine/math/Vector2.h"
#include "engine/systems/AssetTable.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A picture: a name and its native size in pixels. Pictures are data, listed in the resource data
// file "Assets/Sprites": [ {"name": "icon_coin", "size": [64, 64]}, ... ]; fields and data files
// refer to them by name. Shared by reference, compared by identity.
class Sprite {
public:
    static constexpr const char* KIND = "sprite";

    Sprite(std::string name, Vector2 size) : _name(std::move(name)), _size(size) {}

    // The running engine's picture of that name, or null.
    static std::shared_ptr<Sprite> Find(std::string_view name);
    static std::shared_ptr<Sprite> FromData(const nlohmann::json& entry);

    const std::string& Name() const { return _name; }
    const std::string& Reference() const { return _name; }
    Vector2 Size() const { return _size; }

private:
    std::string _name;
    Vector2 _size;
};

}  // namespace engine
