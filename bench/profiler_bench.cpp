// The cost of the frame profiler per section: a frame of N sections (nested two deep, each with a
// counter) measured between Reset and FinalizeFrame, reported per section (items are sections), and the
// same frame with the text dump the on-screen profiler draws every frame. Sections come from the pool made
// at construction, so a measured frame allocates nothing once its labels are set up.
#include "diagnostics/profiling/DebugProfiler.h"

#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string>& Labels() {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> made;
        made.reserve(128);
        for (int i = 0; i < 128; ++i) made.push_back("Section" + std::to_string(i));
        return made;
    }();
    return labels;
}

void MeasureFrame(DebugProfiler& profiler, int sections) {
    const std::vector<std::string>& labels = Labels();
    profiler.Reset();
    for (size_t i = 0; i + 1 < static_cast<size_t>(sections); i += 2) {
        profiler.BeginSection(labels[i]);
        profiler.Increment("calls");
        profiler.BeginSection(labels[i + 1]);
        profiler.SetInt("items", static_cast<int32_t>(i));
        profiler.EndSection();
        profiler.EndSection();
    }
    profiler.FinalizeFrame();
}

void BM_ProfilerSections(benchmark::State& state) {
    engine::Engine engine;
    const auto sections = static_cast<int>(state.range(0));
    DebugProfiler profiler(sections + 1);
    for (auto _ : state) MeasureFrame(profiler, sections);
    state.SetItemsProcessed(state.iterations() * sections);
}
BENCHMARK(BM_ProfilerSections)->Arg(8)->Arg(32)->Arg(126);

void BM_ProfilerSectionsWithDump(benchmark::State& state) {
    engine::Engine engine;
    const auto sections = static_cast<int>(state.range(0));
    DebugProfiler profiler(sections + 1);
    for (auto _ : state) {
        MeasureFrame(profiler, sections);
        benchmark::DoNotOptimize(profiler.Dump());
    }
    state.SetItemsProcessed(state.iterations() * sections);
}
BENCHMARK(BM_ProfilerSectionsWithDump)->Arg(8)->Arg(32)->Arg(126);

}  // namespace

BENCHMARK_MAIN();
