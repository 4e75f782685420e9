#pragma once

#include <filesystem>

namespace engine {

// Application-wide facts and requests, for game code.
class Application {
public:
    Application() = delete;

    // True while an engine runs (false for offline tools).
    static bool IsPlaying();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int rate);
    // Asks the running engine to quit at the end of the current frame.
    static void Quit();
    static std::filesystem::path PersistentDataPath();
    // The packaged files of the application.
    static std::filesystem::path StreamingAssetsPath();
    static std::filesystem::path TemporaryCachePath();
};

}  // namespace engine
