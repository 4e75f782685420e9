// Raising the game's analytics events on the main thread: 100,000 events through the game's catalogue
// (ProjectAnalyticsFacade, a spend event of six parameters) and the analytics facade to the service
// adapter, which writes each as one JSON line; the frames in between (one per 100 events) write the
// lines to the events file. The goal is under 2 us per event of the main thread's processor time
// ("us_per_event"); the real time beside it also holds the waits for the disk of writing 25 MB of lines
// in under a second (the queue, full without a collect address, drops its oldest half now and then).
#include "online/analytics/AnalyticsFacade.h"
#include "online/analytics/adapters/AnalyticsSystem_DeltaDNA.h"
#include "online/analytics/game/ProjectAnalyticsFacade.h"
#include "online/time/InternetTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr int EVENTS = 100'000;
constexpr int EVENTS_PER_FRAME = 100;

std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / ("analytics_event_bench_" + std::to_string(getpid()));
}

engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.persistentDataPath = BenchFolder();
    settings.values["analytics"]["service"]["environments"] =
        nlohmann::json::array({{{"name", "development"}, {"collectUrl", ""}}, {{"name", "live"}, {"collectUrl", ""}}});
    return settings;
}

// The analytics of the main scene, started.
void StartAnalytics(engine::Engine& run) {
    engine::GameObject::Create("InternetTime").AddComponent<BraskEngine::InternetTime>();
    engine::GameObject& root = engine::GameObject::Create("Analytics");
    auto* facade = root.AddComponent<BraskEngine::Analytics::AnalyticsFacade>();
    engine::GameObject& service = engine::GameObject::Create("DeltaDNA");
    service.SetParent(&root);
    service.AddComponent<BraskEngine::Analytics::AnalyticsSystem_DeltaDNA>();
    facade->_mainEventSystems = {&service};
    facade->OnStartInitialising();
    run.Step();
}

void BM_RaiseEvents(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    std::filesystem::remove_all(BenchFolder());
    std::optional<engine::Engine> run(std::in_place, Settings());
    StartAnalytics(*run);
    const std::string gems = "gems";
    const std::string area = "BoostPurchase";
    const std::string item = "FREEZE";
    for (auto _ : state) {
        for (int i = 0; i < EVENTS; ++i) {
            ProjectAnalyticsFacade::OnCurrencySpent(gems, static_cast<uint64_t>(i), area, item);
            if (i % EVENTS_PER_FRAME == EVENTS_PER_FRAME - 1) run->Step();
        }
    }
    state.counters["us_per_event"] = benchmark::Counter(static_cast<double>(state.iterations()) * EVENTS / 1e6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    run.reset();
    std::filesystem::remove_all(BenchFolder());
}
BENCHMARK(BM_RaiseEvents)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
