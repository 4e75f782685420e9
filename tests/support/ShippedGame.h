#pragma once

#include "engine/core/Log.h"
#include "engine/runtime/EngineSettings.h"

#include <filesystem>

namespace testing_support {

// The shipped assets folder; the test runner passes the source folder in PROJECT_SOURCE_DIR.
std::filesystem::path ShippedAssetsFolder();
// The game's own settings (its scenes and resources) with a private persistent folder.
engine::EngineSettings ShippedGameSettings(const std::filesystem::path& persistentData);

// The warning of a first launch: analytics started under the device's id, and the platform's first login
// makes the profile the user.
inline constexpr const char* FIRST_LOGIN_WARNING =
    "[UserTrackingFacade] SetAppSpecificUserID: User ID type already set: HALVO_DEVICE_UID";
// The warnings, errors and exceptions of a run of the shipped game, but for the first-launch warning.
size_t UnexpectedProblems(const engine::LogCapture& log);

}  // namespace testing_support
