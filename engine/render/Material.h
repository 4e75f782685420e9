#pragma once

#include "engine/math/Color.h"
#include "engine/render/Shader.h"
#include "engine/resources/LoadedInstances.h"
#include "engine/systems/AssetTable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A material, as data (the headless engine draws nothing): a name, a tint colour and the shader it is
// drawn with (none: one pass of the engine's plain shader). Materials are listed in the resource data
// file "Assets/Materials": [ {"name": "UI/Additive", "color": [1, 1, 1, 0.5], "shader": "UI/Default"} ];
// fields and data files refer to them by name. Shared by reference, compared by identity.
class Material : public TrackedInstance<Material> {
public:
    static constexpr const char* KIND = "material";

    explicit Material(std::string name, Color color = Color::WHITE) : _name(std::move(name)), _color(color) {}
    // A material of the shader, named after it.
    explicit Material(std::shared_ptr<Shader> shader)
        : _name(shader ? shader->Name() : std::string()), _color(Color::WHITE), _shader(std::move(shader)) {}

    static std::shared_ptr<Material> Find(std::string_view name);
    static std::shared_ptr<Material> FromData(const nlohmann::json& entry);

    const std::string& Name() const { return _name; }
    const std::string& Reference() const { return _name; }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader) { _shader = std::move(shader); }
    int PassCount() const { return _shader ? _shader->PassCount() : 1; }
    // Makes the pass the one the immediate-mode geometry that follows is drawn with (GL); false for a
    // pass the material does not have.
    bool SetPass(int pass);
    // The bytes its properties take on the device: 256.
    int64_t RuntimeMemorySize() const { return 256; }

private:
    std::string _name;
    Color _color;
    std::shared_ptr<Shader> _shader;
};

}  // namespace engine
