#pragma once

#include "engine/time/DateTime.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where an engine finds its files and how it runs. The game reads them from the settings file
// "settings.json" in the assets folder; environment variables and command-line flags override them.
// Every other value of the settings file is kept in `values` for the layers above (server
// addresses, keys, the emulated device's profile).
struct EngineSettings {
    std::filesystem::path assetsPath;          // packaged files: scenes/, resources/, settings.json
    std::filesystem::path persistentDataPath;  // the device-local writable folder; empty: nothing is written
    std::filesystem::path temporaryCachePath;
    std::vector<std::string> buildScenes;  // the build's scene names, by build index
    bool runStartupHooks = true;
    int asyncLoadFrames = 3;
    float fixedDeltaTime = 0.02f;
    // The device clock's UTC time at start; the host's clock when unset.
    std::optional<DateTime> deviceUtcStart;
    nlohmann::json values = nlohmann::json::object();

    std::filesystem::path ScenesFolder() const { return assetsPath / "scenes"; }
    std::filesystem::path ResourcesFolder() const { return assetsPath / "resources"; }

    // A value of the settings file by a dotted path ("web.baseUrl"), or null.
    const nlohmann::json* Find(std::string_view path) const;
    std::string GetString(std::string_view path, std::string_view fallback = {}) const;

    // Reads "<assets>/settings.json", then applies overrides: GAME_ASSETS_PATH, GAME_PERSISTENT_DATA_PATH,
    // GAME_TEMPORARY_CACHE_PATH and, for any value, GAME_SETTING_<PATH> with "." written as "__"
    // (e.g. GAME_SETTING_web__baseUrl); then the flags "--assets <dir>", "--data <dir>" and
    // "--set <path>=<value>". Relative folders are taken from the working folder.
    static EngineSettings Load(std::filesystem::path assetsPath, const std::vector<std::string>& arguments = {});
    // Applies one "path=value" override; a value that parses as JSON is taken as such, else as text.
    void Override(std::string_view assignment);
};

}  // namespace engine
