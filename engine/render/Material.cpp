#include "engine/render/Material.h"

#include "engine/math/MathJson.h"
#include "engine/runtime/Engine.h"

namespace engine {

std::shared_ptr<Material> Material::Find(std::string_view name) {
    return Engine::Current().GetRender().Materials().Find(name);
}

std::shared_ptr<Material> Material::FromData(const nlohmann::json& entry) {
    return std::make_shared<Material>(entry.at("name").get<std::string>(), entry.value("color", Color::WHITE));
}

}  // namespace engine
