#pragma once

#include "engine/math/Color.h"
#include "engine/systems/AssetTable.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A material, as data (the headless engine draws nothing): a name and a tint colour. Materials are
// listed in the resource data file "Assets/Materials": [ {"name": "UI/Additive", "color": [1, 1, 1, 0.5]} ];
// fields and data files refer to them by name. Shared by reference, compared by identity.
class Material {
public:
    static constexpr const char* KIND = "material";

    explicit Material(std::string name, Color color = Color::WHITE) : _name(std::move(name)), _color(color) {}

    static std::shared_ptr<Material> Find(std::string_view name);
    static std::shared_ptr<Material> FromData(const nlohmann::json& entry);

    const std::string& Name() const { return _name; }
    const std::string& Reference() const { return _name; }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

private:
    std::string _name;
    Color _color;
};

}  // namespace engine
