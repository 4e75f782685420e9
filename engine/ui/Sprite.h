#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/systems/AssetTable.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A picture: a name, its native size in pixels and its border, the widths in pixels of its left, bottom,
// right and top edges (x, y, z, w) that a sliced image keeps unstretched. Pictures are data, listed in the
// resource data file "Assets/Sprites": [ {"name": "icon_coin", "size": [64, 64]},
// {"name": "panel", "size": [96, 96], "border": [32, 32, 32, 32]}, ... ] (no border by default); fields and
// data files refer to them by name. Shared by reference, compared by identity.
class Sprite {
public:
    static constexpr const char* KIND = "sprite";

    Sprite(std::string name, Vector2 size, Vector4 border = {})
        : _name(std::move(name)), _size(size), _border(border) {}

    // The running engine's picture of that name, or null.
    static std::shared_ptr<Sprite> Find(std::string_view name);
    // A border with a negative or non-finite width, or wider or higher than the picture, is refused
    // with a warning: the picture has none.
    static std::shared_ptr<Sprite> FromData(const nlohmann::json& entry);

    const std::string& Name() const { return _name; }
    const std::string& Reference() const { return _name; }
    Vector2 Size() const { return _size; }
    const Vector4& Border() const { return _border; }

private:
    std::string _name;
    Vector2 _size;
    Vector4 _border;
};

}  // namespace engine
