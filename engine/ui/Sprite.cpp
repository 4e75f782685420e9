#include "engine/ui/Sprite.h"

#include "engine/math/MathJson.h"
#include "engine/runtime/Engine.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Find(std::string_view name) { return Engine::Current().GetUi().Sprites().Find(name); }

std::shared_ptr<Sprite> Sprite::FromData(const nlohmann::json& entry) {
    return std::make_shared<Sprite>(entry.at("name").get<std::string>(), entry.at("size").get<Vector2>());
}

}  // namespace engine
