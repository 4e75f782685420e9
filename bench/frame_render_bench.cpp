// What one frame of the desktop back end costs at 1280 x 720 (SDL's dummy video driver and the software
// renderer) on the shipped game's play screen, in a round of level 11 with a full belt held by the freeze
// boost. BM_RunAndDrawFramesOfTheRound runs the game's frames as the program does (window events, the
// engine's frame, drawing and presenting): the goal is 4 ms a frame, the game's 120 frames a second with
// room to spare. BM_DrawTheFullPlayScreen is the stress case: every object of the screen shown at once
// (hazards, banners, overlays, the fade) with its pictures at least 60% opaque, and every kind of effect of
// the effects layer in flight over it (coin, gem and bonus-moves flights, rockets, bubbles, fireballs,
// debris and one-shots), drawn and presented. BM_FillTheScreenTranslucently compares one translucent fill
// over the letterboxed screen by SDL's software renderer with the back end's own (PixelBlend).
#include "bench/ShippedGameBench.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/screens/ScreenGame.h"
#include "round/services/PlayerCollections.h"

#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/sdl/PixelBlend.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/ui/widgets/Image.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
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
        _game.Boot();
        for (int i = 0; i < 2000 && ControllerGameFlow::_pGameFlowState() != eGameFlowState::MAIN_MENU; ++i) {
            _game.Step(FRAME);
        }
        // The shipped collections install their source as the game boots; this one takes its place once the
        // game is up, so that the frontier level is level 11.
        PlayerCollections::Source source;
        source.mapLevel = [] { return 11; };
        source.getBoost = [](int) { return 1; };
        PlayerCollections::InstallSource(std::move(source));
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

    // Every kind of effect on screen, spread over it, long enough to stay while the frame is drawn.
    void SpawnEveryEffect() {
        using Effects = ScreenLayerEffects;
        constexpr float LONG = 1000.0f;
        const engine::Vector2 size{1080, 1920};
        const auto at = [&](int i, int of) {
            return engine::Vector2{size.x * (0.1f + 0.8f * static_cast<float>(i % of) / static_cast<float>(of)),
                                   size.y * (0.2f + 0.6f * static_cast<float>(i) / static_cast<float>(of))};
        };
        const engine::Vector2 still{0, 0};
        const engine::Vector2 keep{1, 1};
        for (int i = 0; i < 12; ++i) {
            const auto kind = i % 2 == 0 ? GameDefines::eCollectableEffect::COIN : GameDefines::eCollectableEffect::GEM;
            Effects::AddCollectableEffect(kind, at(i, 12), at(11 - i, 12), still, keep, LONG, LONG, 1, 1, 0, {});
        }
        for (int i = 0; i < 3; ++i) {
            Effects::AddBonusMovesEffect(at(i, 3), at(2 - i, 3), still, keep, LONG, LONG, 1, 1, 0, {});
            if (HandHolder* holder = Screen()->GetHandHolder(i)) {
                Effects::AddRocket(at(i, 3), Screen()->GetHandHolderScreenPoint(i, engine::Vector3::ZERO), holder,
                                   LONG);
            }
        }
        for (int i = 0; i < 6; ++i) Effects::AddBubble(at(i, 6), still, 0, LONG, 1);
        const std::vector<DisplayCard*> cards = Screen()->GetAllPotentialFireCards();
        for (size_t i = 0; i < cards.size() && i < 2; ++i) {
            Effects::AddFireBallEffect(at(static_cast<int>(i), 2), 1.2f, cards[i]);
            Effects::AddEffectCard(at(static_cast<int>(i) + 2, 4), static_cast<GameDefines::eValue>(i),
                                   static_cast<GameDefines::eSuit>(i), cards[i]);
            Effects::AddBlocker(at(static_cast<int>(i) + 1, 4), cards[i]);
        }
        const std::vector<void (*)(engine::Vector2)> oneShots{
            &Effects::AddRocketExplosion, &Effects::AddRocketSelect, &Effects::AddDynamiteExplosion,
            &Effects::AddBlockerDust,     &Effects::AddVineBreak,    &Effects::AddCardDestroy,
            &Effects::AddUfoZap};
        for (size_t i = 0; i < oneShots.size(); ++i) {
            oneShots[i](at(static_cast<int>(i), static_cast<int>(oneShots.size())));
        }
        Effects::AddFireBallImpactEffect(at(3, 5), 1.2f);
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
    round.SpawnEveryEffect();
    for (auto _ : state) backend->EndFrame(round.Game());
    Report(state);
}
BENCHMARK(BM_DrawTheFullPlayScreen)->Unit(benchmark::kMillisecond);

void BM_RunAndDrawFramesOfTheRound(benchmark::State& state) {
    RoundOnScreen round;
    const std::unique_ptr<engine::sdl::SdlBackend> backend = OpenFor(state);
    if (!backend) return;
    int fewest = FULL_BELT;
    for (auto _ : state) {
        backend->BeginFrame(round.Game());
        round.Game().Step(FRAME);
        backend->EndFrame(round.Game());
        fewest = std::min(fewest, RoundOnScreen::Screen()->NumberOfCardsOnConveyor());
    }
    Report(state);
    state.counters["fewest_belt_cards"] = fewest;
}
// Two seconds of the round's time: later the belt runs empty as the round ends.
BENCHMARK(BM_RunAndDrawFramesOfTheRound)->Unit(benchmark::kMillisecond)->Iterations(240)->Repetitions(3);

// A translucent fill over the screen's 405 x 720 pixels of a 1280 x 720 window surface: by SDL's software
// renderer (0) or by PixelBlend (1).
void BM_FillTheScreenTranslucently(benchmark::State& state) {
    const engine::sdl::SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888));
    const engine::sdl::RendererPtr renderer(window ? SDL_CreateSoftwareRenderer(window.get()) : nullptr);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    const SDL_Rect screen{437, 0, 405, 720};
    const SDL_Color veil{0, 0, 0, 153};
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer.get(), veil.r, veil.g, veil.b, veil.a);
    auto* first = static_cast<uint32_t*>(window->pixels) + screen.x;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            SDL_RenderFillRect(renderer.get(), &screen);
            SDL_RenderFlush(renderer.get());
        } else {
            engine::sdl::PixelBlend::Fill({first, window->pitch / 4, screen.w, screen.h}, veil);
        }
        benchmark::DoNotOptimize(window->pixels);
    }
}
BENCHMARK(BM_FillTheScreenTranslucently)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
