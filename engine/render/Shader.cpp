/*
 * Looks shaders up by name through the running engine and builds them from data entries, which
 * must hold a name.
 */
#include "engine/render/Shader.h"

#include "engine/runtime/Engine.h"

#include <stdexcept>

namespace engine {

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetRender().Shaders().Find(name) : nullptr;
}

std::shared_ptr<Shader> Shader::FromData(const nlohmann::json& entry) {
    const int passCount = entry.value("passCount", 1);
    // The constructor would quietly turn a count such as 65 into 1, so the range is checked first
    // and bad data throws.
    if (passCount < 1 || passCount > MAX_PASSES) {
        throw std::invalid_argument("a pass count of " + std::to_string(passCount) + " is outside 1 .. " +
                                    std::to_string(MAX_PASSES));
    }
    return std::make_shared<Shader>(entry.at("name").get<std::string>(), passCount);
}

}  // namespace engine
