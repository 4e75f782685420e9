// The log file writer taking 100,000 log lines through the real file ("HalvoLog.txt" in a temporary
// persistent folder): the lines go through the engine's log, 100 per frame, and the writer flushes the
// file at the end of each of the 1,000 frames, as it does in the game. Reported as lines per second
// (items_per_second) and as the time of the whole run; a variant writes plain lines, one with a stack
// trace per line (whose second line is written too).
#include "diagnostics/logging/DebugLogSerializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int LINES = 100'000;
constexpr int LINES_PER_FRAME = 100;

// The lines, made once so that the measurement does not build them.
const std::vector<std::string>& Lines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> made;
        made.reserve(LINES);
        for (int i = 0; i < LINES; ++i) {
            made.push_back("[ControllerRound] Card " + std::to_string(i) + " dropped into hand slot " +
                           std::to_string(i % 5) + ", hand re-evaluated");
        }
        return made;
    }();
    return lines;
}

void BM_LogFileWriter(benchmark::State& state, bool withStackTrace) {
    const std::vector<std::string>& lines = Lines();
    const std::string stackTrace = "at ControllerRound.OnDrop()\nat HandSlot.Drop()\nat EventSystem.Process()";
    const bool echo = engine::Log::ConsoleEcho();
    engine::Log::SetConsoleEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<engine::Engine> run(std::in_place);
        run->GetScenes().RegisterBuilder("Bench", [](engine::Scene&) {});
        run->Boot("Bench");
        engine::GameObject::Create("LogWriter").AddComponent<DebugLogSerializer>();
        state.ResumeTiming();
        for (int frame = 0; frame < LINES / LINES_PER_FRAME; ++frame) {
            for (int i = 0; i < LINES_PER_FRAME; ++i) {
                const std::string& line = lines[static_cast<size_t>(frame) * LINES_PER_FRAME + static_cast<size_t>(i)];
                if (withStackTrace) {
                    engine::Log::Write(engine::LogType::Warning, line, stackTrace);
                } else {
                    engine::Log::Info(line);
                }
            }
            run->Step();
        }
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    engine::Log::SetConsoleEcho(echo);
    state.SetItemsProcessed(state.iterations() * LINES);
}
BENCHMARK_CAPTURE(BM_LogFileWriter, plainLines, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LogFileWriter, withStackTraces, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
