#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

// Engine settings over the project's own assets folder, for tests of the game's data set. The test
// runner passes the source folder in PROJECT_SOURCE_DIR.
inline engine::EngineSettings ProjectAssetSettings() {
    const char* sourceDir = std::getenv("PROJECT_SOURCE_DIR");
    if (sourceDir == nullptr) throw std::runtime_error("PROJECT_SOURCE_DIR is not set");
    engine::EngineSettings settings;
    settings.assetsPath = std::filesystem::path(sourceDir) / "assets";
    settings.runStartupHooks = false;
    return settings;
}

// Engine settings over a temporary assets folder that a test fills.
inline engine::EngineSettings TempAssetSettings(const testing_support::TempFolder& assets) {
    engine::EngineSettings settings;
    settings.assetsPath = assets.Path();
    settings.runStartupHooks = false;
    return settings;
}

// Reads data files the way a component field does, without a scene around them to resolve references.
class NoReferences : public engine::ReadContext {
public:
    engine::GameObject* ResolveObject(const nlohmann::json&) override { return nullptr; }
};
