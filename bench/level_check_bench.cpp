// The level-playing check over the whole shipped data set in one process: the game boots once, then the
// simple player plays every level with no boosts and every timed-event kind once, by pointer events on
// the real play screen. One iteration is the whole set; the goal is under 10 s of wall time, so that the
// check stays part of every test run.
#include "tools/levelcheck/LevelCheck.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path Assets() {
    if (const char* source = std::getenv("PROJECT_SOURCE_DIR")) return std::filesystem::path(source) / "assets";
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

void BM_EveryLevelPlayedToItsEnd(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "level-check-bench";
    int rounds = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        level_check::LevelCheck check(Assets(), data);
        if (!check.IsReady()) {
            state.SkipWithError("the game did not reach its main menu");
            return;
        }
        for (int level = 0; level < level_check::LevelCheck::LevelCount(); ++level) {
            gameSeconds += check.Play({false, level, false}).secondsUsed;
            ++rounds;
        }
        for (int kind = 0; kind < level_check::LevelCheck::EventKindCount(); ++kind) {
            gameSeconds += check.Play({true, kind, false}).secondsUsed;
            ++rounds;
        }
    }
    std::filesystem::remove_all(data);
    state.counters["rounds"] = benchmark::Counter(rounds, benchmark::Counter::kAvgIterations);
    state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EveryLevelPlayedToItsEnd)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
