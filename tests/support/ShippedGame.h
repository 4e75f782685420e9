#pragma once

#include "engine/runtime/EngineSettings.h"

#include <filesystem>

namespace testing_support {

// The shipped assets folder; the test runner passes the source folder in PROJECT_SOURCE_DIR.
std::filesystem::path ShippedAssetsFolder();
// The game's own settings (its scenes and resources) with a private persistent folder.
engine::EngineSettings ShippedGameSettings(const std::filesystem::path& persistentData);

}  // namespace testing_support
