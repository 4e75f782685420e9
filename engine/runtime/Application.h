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
    // The application's package. On this platform the package is its folder of packaged files: the
    // package's entries under "assets/" are the files of StreamingAssetsPath (read as
    // "jar:file://<DataPath>!/assets/<file>", engine::WebTransfer).
    static std::filesystem::path DataPath();
    static std::filesystem::path TemporaryCachePath();
};

}  // namespace engine
