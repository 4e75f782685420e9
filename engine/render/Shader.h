#pragma once

#include "engine/resources/LoadedInstances.h"
#include "engine/systems/AssetTable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A shader, as data (the headless engine draws nothing): a name and its number of passes. Shaders are
// listed in the resource data file "Assets/Shaders": [ {"name": "DebugDrawShader", "passCount": 1} ],
// with one pass unless given (1 .. MAX_PASSES); materials are made from them. Shared by reference,
// compared by identity.
class Shader : public TrackedInstance<Shader> {
public:
    static constexpr const char* KIND = "shader";
    static constexpr int MAX_PASSES = 64;

    // A pass count outside 1 .. MAX_PASSES is taken as 1.
    explicit Shader(std::string name, int passCount = 1)
        : _name(std::move(name)), _passCount(passCount >= 1 && passCount <= MAX_PASSES ? passCount : 1) {}

    // The running engine's shader of that name, or null (also without a running engine).
    static std::shared_ptr<Shader> Find(std::string_view name);
    static std::shared_ptr<Shader> FromData(const nlohmann::json& entry);

    const std::string& Name() const { return _name; }
    const std::string& Reference() const { return _name; }
    int PassCount() const { return _passCount; }
    // The bytes its compiled passes take on the device: 4 KB per pass.
    int64_t RuntimeMemorySize() const { return static_cast<int64_t>(_passCount) * 4096; }

private:
    std::string _name;
    int _passCount;
};

}  // namespace engine
