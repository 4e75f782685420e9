/*
 * Turns processor count, system memory and graphics memory into scores by interpolating in a
 * benchmark table, and averages the three. CalculateScores without arguments passes the engine's
 * device values and ANDROID_BENCHMARKS to the other overload, which does the work.
 */
#include "diagnostics/device/DeviceAnalyser.h"

#include "engine/runtime/SystemInfo.h"

namespace {

using Benchmark = DeviceAnalyser::Benchmark;

// The score of `value` on one column of the table (read by `column`), rows in rising order.
template <class Column>
float Score(int value, const std::vector<Benchmark>& benchmarks, Column column) {
    const auto v = static_cast<float>(value);
    const Benchmark& first = benchmarks.front();
    const auto t0 = static_cast<float>(first.*column);
    // Below the first row the line runs down to a score of 0 at value 0.
    if (v < t0) return v / t0 * static_cast<float>(first._benchmarkScore);
    if (v == t0) return static_cast<float>(first._benchmarkScore);
    for (size_t k = 1; k < benchmarks.size(); ++k) {
        const Benchmark& below = benchmarks[k - 1];
        const Benchmark& row = benchmarks[k];
        const auto low = static_cast<float>(below.*column);
        const auto high = static_cast<float>(row.*column);
        if (v > low && v <= high) {
            // In the Android table 3 processors lie halfway between the rows for 2 and 4, so the
            // score is 250 + 0.5 * 250 = 375.
            return static_cast<float>(below._benchmarkScore) +
                   (v - low) / (high - low) * static_cast<float>(row._benchmarkScore - below._benchmarkScore);
        }
    }
    // Past the last row the score grows in proportion to the value: 16 processors give 16 / 8 *
    // 1000 = 2000.
    const Benchmark& last = benchmarks.back();
    return v / static_cast<float>(last.*column) * static_cast<float>(last._benchmarkScore);
}

}  // namespace

const std::vector<Benchmark>& DeviceAnalyser::ANDROID_BENCHMARKS() {
    static const std::vector<Benchmark> table{{250, 2, 500, 128}, {500, 4, 2000, 512}, {1000, 8, 3000, 1024}};
    return table;
}

const std::vector<Benchmark>& DeviceAnalyser::IOS_BENCHMARKS() {
    static const std::vector<Benchmark> table{{250, 1, 500, 128}, {1000, 2, 1000, 250}};
    return table;
}

void DeviceAnalyser::CalculateScores() {
    CalculateScores(engine::SystemInfo::ProcessorCount(), engine::SystemInfo::SystemMemorySize(),
                    engine::SystemInfo::GraphicsMemorySize(), ANDROID_BENCHMARKS());
}

void DeviceAnalyser::CalculateScores(int numProcessors, int systemMemory, int graphicsMemory,
                                     const std::vector<Benchmark>& benchmarks) {
    // Score reads the first and the last row, so an empty table must not reach it.
    if (benchmarks.empty()) return;
    _processorScore = Score(numProcessors, benchmarks, &Benchmark::_numProcessors);
    _ramScore = Score(systemMemory, benchmarks, &Benchmark::_systemMemory);
    _graphicsRamScore = Score(graphicsMemory, benchmarks, &Benchmark::_graphicsMemory);
    _overallScore = (_processorScore + _ramScore + _graphicsRamScore) / 3.0f;
}
