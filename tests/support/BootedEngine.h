#pragma once

#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"

#include <functional>
#include <string>
#include <utility>

namespace testing_support {

// An engine booted on a scene built in code (empty unless a builder is given), with its start-up hooks.
class BootedEngine {
public:
    using Builder = std::function<void(engine::Scene&)>;

    explicit BootedEngine(engine::EngineSettings settings = {}, Builder builder = {}) : _engine(std::move(settings)) {
        _engine.GetScenes().RegisterBuilder(
            SCENE, builder ? std::move(builder) : [](engine::Scene&) {});
        _engine.Boot(SCENE);
    }

    engine::Engine& operator*() { return _engine; }
    engine::Engine* operator->() { return &_engine; }

private:
    static constexpr const char* SCENE = "Test";
    engine::Engine _engine;
};

}  // namespace testing_support
