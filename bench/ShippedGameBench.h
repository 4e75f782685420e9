#pragma once

#include "round/screens/ScreenGame.h"

#include "engine/runtime/EngineSettings.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>

// What the benchmarks over the shipped game share: its settings with a persistent folder of their own,
// and the play screen's boost switches.
namespace bench_support {

inline std::filesystem::path AssetsFolder() {
    if (const char* source = std::getenv("PROJECT_SOURCE_DIR")) return std::filesystem::path(source) / "assets";
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

// The shipped game's settings, keeping its device folder in the temporary folder `folderName`.
inline engine::EngineSettings ShippedGameSettings(const std::string& folderName) {
    engine::EngineSettings settings = engine::EngineSettings::Load(AssetsFolder());
    settings.persistentDataPath = std::filesystem::temp_directory_path() / folderName;
    return settings;
}

// The screen's boosts, as the boost buttons set them.
class BoostSwitch : public ScreenGame {
public:
    static void Set(GameDefines::eBoost boost, bool active) {
        (_pInstance()->*(&BoostSwitch::_boostActive))[static_cast<size_t>(boost)] = active;
        // An active boost runs until its timer ends it: long enough for every iteration.
        (_pInstance()->*(&BoostSwitch::_boostTimer))[static_cast<size_t>(boost)] = active ? 1e9f : 0.0f;
    }
};

}  // namespace bench_support
