/*
 * Finds pictures by name in the current engine's table and builds them from JSON entries.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/math/MathJson.h"
#include "engine/runtime/Engine.h"

#include <cmath>

namespace engine {

std::shared_ptr<Sprite> Sprite::Find(std::string_view name) { return Engine::Current().GetUi().Sprites().Find(name); }

std::shared_ptr<Sprite> Sprite::FromData(const nlohmann::json& entry) {
    // Name and size are required: a missing key makes at() throw, whereas a missing border just
    // leaves the default.
    auto name = entry.at("name").get<std::string>();
    const auto size = entry.at("size").get<Vector2>();
    Vector4 border;
    if (const auto found = entry.find("border"); found != entry.end()) {
        border = found->get<Vector4>();
        const bool widths = std::isfinite(border.x) && std::isfinite(border.y) && std::isfinite(border.z) &&
                            std::isfinite(border.w) && border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0;
        // Opposite edges share one dimension, so their sum is tested: at width 96, 32 + 32 fits
        // but 50 + 50 does not. One bad edge drops all four.
        if (!widths || border.x + border.z > size.x || border.y + border.w > size.y) {
            Log::Warning("[Sprite] The picture " + name + " has a border that does not fit it: it has none");
            border = {};
        }
    }
    return std::make_shared<Sprite>(std::move(name), size, border);
}

}  // namespace engine
