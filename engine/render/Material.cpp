/*
 * Finds materials by name in the current engine's table, builds them from data entries and selects
 * their pass for GL.
 */
#include "engine/render/Material.h"

#include "engine/math/MathJson.h"
#include "engine/render/GL.h"
#include "engine/runtime/Engine.h"

#include <stdexcept>

namespace engine {

std::shared_ptr<Material> Material::Find(std::string_view name) {
    return Engine::Current().GetRender().Materials().Find(name);
}

std::shared_ptr<Material> Material::FromData(const nlohmann::json& entry) {
    // The name is required and at() throws without it; the colour falls back to white.
    auto material = std::make_shared<Material>(entry.at("name").get<std::string>(), entry.value("color", Color::WHITE));
    if (const auto shader = entry.find("shader"); shader != entry.end() && !shader->is_null()) {
        const std::string name = shader->get<std::string>();
        material->SetShader(Shader::Find(name));
        // An absent or null shader is accepted, but a name that finds none rejects the entry.
        if (!material->GetShader()) throw std::invalid_argument("no shader named '" + name + "'");
    }
    return material;
}

bool Material::SetPass(int pass) {
    if (pass < 0 || pass >= PassCount()) return false;
    GL::SetPass(*this, pass);
    return true;
}

}  // namespace engine
