/*
 * Locates the shipped assets, loads their settings for a test run and counts the problems that run
 * logged.
 */
#include "tests/support/ShippedGame.h"

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

std::filesystem::path ShippedAssetsFolder() {
    const char* sourceDir = std::getenv("PROJECT_SOURCE_DIR");
    if (sourceDir == nullptr) throw std::runtime_error("PROJECT_SOURCE_DIR is not set");
    return std::filesystem::path(sourceDir) / "assets";
}

engine::EngineSettings ShippedGameSettings(const std::filesystem::path& persistentData) {
    engine::EngineSettings settings = engine::EngineSettings::Load(ShippedAssetsFolder());
    // Load returns a whole settings object, so the path is replaced afterwards.
    settings.persistentDataPath = persistentData;
    return settings;
}

size_t UnexpectedProblems(const engine::LogCapture& log) {
    // Two warnings, one of them the first-login text, plus one error give 2 + 1 + 0 - 1 = 2.
    return log.CountOfType(engine::LogType::Warning) + log.CountOfType(engine::LogType::Error) +
           log.CountOfType(engine::LogType::Exception) - log.Count(engine::LogType::Warning, FIRST_LOGIN_WARNING);
}

}  // namespace testing_support
