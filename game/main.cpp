// The game's main program: boots the engine on the build's first scene, the splash, which loads the scene
// "Main", whose start-up job graph readies the managers and shows the first screen, and runs frames until
// the game quits, its window is closed, a frame count is reached or the process is asked to stop. The
// frames go through the back end the engine opens: a window with sound where a display is present,
// headless otherwise or with --headless. The log names every screen that becomes current.
#include "engine/core/Log.h"
#include "engine/runtime/Backend.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/Time.h"
#include "engine/text/InvariantText.h"
#include "framework/screens/ScreenBase.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"
#include "framework/startup/InitialisationFacade.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> g_stopRequested{false};

void OnSignal(int) { g_stopRequested = true; }

struct Options {
    std::optional<int64_t> frames;  // run this many frames as fast as possible; otherwise in real time
    bool help = false;
    bool headless = false;
};

Options ReadOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--help" || arguments[i] == "-h") options.help = true;
        if (arguments[i] == "--headless") options.headless = true;
        if (arguments[i] == "--frames" && i + 1 < arguments.size()) {
            options.frames = engine::text::ParseInt64(arguments[i + 1]);
        }
    }
    return options;
}

void OnStartupFinished() {
    engine::Log::Info("[Game] Start-up finished in frame " + std::to_string(engine::Time::FrameCount()));
}

// The screen the player sees, for whoever reads the log (and the checks of a run).
void OnCurrentScreenChanged() {
    const BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
    const BraskEngine::ScreenBase* screen = facade != nullptr ? facade->_pCurrentScreen() : nullptr;
    engine::Log::Info("[Game] Current screen: " + (screen != nullptr ? screen->GetName() : std::string("none")));
}

void PrintHelp() {
    std::printf(
        "Usage: game [--headless] [--frames N] [--assets DIR] [--data DIR] [--set PATH=VALUE]...\n"
        "  --headless   open no window even where a display is present\n"
        "  --frames N   run N frames, then stop (default: run in real time until quit or Ctrl+C)\n"
        "  --assets DIR the packaged assets (default: ./assets)\n"
        "  --data DIR   the persistent data folder (default: from assets/settings.json)\n"
        "  --set P=V    override a setting of assets/settings.json\n");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Options options = ReadOptions(arguments);
    if (options.help) {
        PrintHelp();
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::Engine engine(engine::EngineSettings::Load("assets", arguments));
    engine::Log::Info("[Game] Started");
    BraskEngine::ScreenFacade::_pOnCurrentScreenChanged().Subscribe(&OnCurrentScreenChanged);
    const std::unique_ptr<engine::Backend> backend = engine::Backends::Open(engine, options.headless);
    engine.Boot();

    // Frames run at the application's target rate (the splash sets 120), 60 per second until one is set: the
    // round's per-frame steps that are not scaled by frame time are tuned to the target.
    constexpr int DEFAULT_FRAME_RATE = 60;
    int64_t frames = 0;
    auto next = std::chrono::steady_clock::now();
    bool watchingStartup = false;
    while (!engine.HasQuit() && !g_stopRequested && (!options.frames || frames < *options.frames)) {
        if (!backend->BeginFrame(engine)) break;
        const int rate = engine.TargetFrameRate() > 0 ? engine.TargetFrameRate() : DEFAULT_FRAME_RATE;
        const double step = 1.0 / rate;
        engine.Step(step);
        backend->EndFrame(engine);
        // The start-up graph comes with the scene "Main", which the splash scene loads.
        if (!watchingStartup && BraskEngine::InitialisationFacade::_pExists()) {
            BraskEngine::InitialisationFacade::_pInstance()->_pOnFinished().Subscribe(&OnStartupFinished);
            watchingStartup = true;
        }
        ++frames;
        if (!options.frames) {
            next += std::chrono::microseconds(static_cast<int64_t>(step * 1e6));
            const auto now = std::chrono::steady_clock::now();
            if (next < now) next = now;  // a slow frame is not made up for with a burst
            std::this_thread::sleep_until(next);
        }
    }
    engine.Quit();
    engine::Log::Info("[Game] Stopped cleanly after " + std::to_string(frames) + " frames");
    return 0;
}
