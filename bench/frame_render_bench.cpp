// What one frame of the desktop back end costs at 1280 x 720 (SDL's dummy video driver and the software
// renderer) on the shipped game's play screen, in a round of level 11 with a full belt held by the freeze
// boost. BM_RunAndDrawFramesOfTheRound runs the game's frames as the program does (window events, the
// engine's frame, drawing and presenting): the goal is 4 ms a frame, the game's 120 frames a second with
// room to spare. BM_DrawTheFullPlayScreen is the stress case: every object of the screen shown at once
// (hazards, banners, overlays, effects, the fade) with its pictures at least 60% opaque, drawn and
// presented.
#include "bench/ShippedGameBench.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/screens/ScreenGame.h"
#include "round/services/PlayerCollections.h"

#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/widgets/Image.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using eGameFlowState = ControllerGameFlow::eGameFlowState;

constexpr double FRAME = 1.0 / 120.0;
constexpr int FULL_BELT = 6;

using bench_support::BoostSwitch;

std::unique_ptr<engine::sdl::SdlBackend> OpenBackend() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);  // NOLINT(concurrency-mt-unsafe): before SDL starts
    engine::sdl::SdlBackend::Options options;
    options.windowWidth = 1280;
    options.windowHeight = 720;
    options.hidden = true;
    options.audio = false;
    options.softwareRenderer = true;
    return engine::sdl::SdlBackend::Open(options);
}

class RoundOnScreen {
public:
    RoundOnScreen() : _game(bench_support::ShippedGameSettings("frame_render_bench")) {
        PlayerCollections::Source source;
        source.mapLevel = [] { return 11; };
        source.getBoost = [](int) { return 1; };
        PlayerCollections::InstallSource(std::move(source));
        _game.Boot();
        for (int i = 0; i < 2000 && ControllerGameFlow::_pGameFlowState() != eGameFlowState::MAIN_MENU; ++i) {
            _game.Step(FRAME);
        }
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
        for (int i = 0; i < 20000 && Screen() != nullptr && Screen()->NumberOfCardsOnConveyor() < FULL_BELT &&
                        ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND;
             ++i) {
            _game.Step(FRAME);
        }
        if (Screen() != nullptr) BoostSwitch::Set(GameDefines::eBoost::FREEZE, true);
    }
    ~RoundOnScreen() { PlayerCollections::InstallSource({}); }
    RoundOnScreen(const RoundOnScreen&) = delete;
    RoundOnScreen& operator=(const RoundOnScreen&) = delete;

    static ScreenGame* Screen() { return ScreenGame::_pInstance(); }
    engine::Engine& Game() { return _game; }

    // Every object of the play screen shown and every picture on it opaque.
    void ShowEverything() {
        std::vector<engine::GameObject*> pending{&Screen()->GetGameObject()};
        while (!pending.empty()) {
            engine::GameObject* object = pending.back();
            pending.pop_back();
            object->SetActive(true);
            for (engine::Image* image : object->GetComponents<engine::Image>()) {
                engine::Color color = image->GetColor();
                color.a = object->GetName() == "MasterFade" ? 0.3f : std::max(color.a, 0.6f);
                image->SetColor(color);
            }
            for (engine::GameObject* child : object->GetChildren()) pending.push_back(child);
        }
        _game.Step(FRAME);
    }

private:
    engine::Engine _game;
};

void Report(benchmark::State& state) {
    state.counters["time_per_frame"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["belt_cards"] =
        RoundOnScreen::Screen() != nullptr ? RoundOnScreen::Screen()->NumberOfCardsOnConveyor() : 0;
}

// The window, or null when it or the round is missing (the benchmark is skipped).
std::unique_ptr<engine::sdl::SdlBackend> OpenFor(benchmark::State& state) {
    std::unique_ptr<engine::sdl::SdlBackend> backend = OpenBackend();
    if (!backend || RoundOnScreen::Screen() == nullptr) {
        state.SkipWithError("no window or no round");
        return nullptr;
    }
    return backend;
}

void BM_DrawTheFullPlayScreen(benchmark::State& state) {
    RoundOnScreen round;
    const std::unique_ptr<engine::sdl::SdlBackend> backend = OpenFor(state);
    if (!backend) return;
    round.ShowEverything();
    for (auto _ : state) {
        backend->Paint(round.Game());
        SDL_RenderPresent(&backend->Renderer());
    }
    Report(state);
}
BENCHMARK(BM_DrawTheFullPlayScreen)->Unit(benchmark::kMillisecond);

void BM_RunAndDrawFramesOfTheRound(benchmark::State& state) {
    RoundOnScreen round;
    const std::unique_ptr<engine::sdl::SdlBackend> backend = OpenFor(state);
    if (!backend) return;
    for (auto _ : state) {
        backend->BeginFrame(round.Game());
        round.Game().Step(FRAME);
        backend->EndFrame(round.Game());
    }
    Report(state);
}
BENCHMARK(BM_RunAndDrawFramesOfTheRound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
