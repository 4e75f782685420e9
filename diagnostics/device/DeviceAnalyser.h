#pragma once

#include <vector>

// Rates the device against a fixed benchmark table by its processor count, its system memory and its
// graphics memory: a score per property (a straight line between the table's rows, growing on past the
// last one) and their mean. The device's values are the engine's (engine::SystemInfo).
//   DeviceAnalyser analyser;
//   analyser.CalculateScores();
//   float overall = analyser._pOverallScore();
class DeviceAnalyser {
public:
    // One row of a benchmark table: the score a device reaching the row's values earns.
    struct Benchmark {
        Benchmark(int benchmarkScore, int numProcessors, int systemMemory, int graphicsMemory)
            : _benchmarkScore(benchmarkScore),
              _numProcessors(numProcessors),
              _systemMemory(systemMemory),
              _graphicsMemory(graphicsMemory) {}

        int _benchmarkScore;
        int _numProcessors;
        int _systemMemory;    // megabytes
        int _graphicsMemory;  // megabytes
    };

    DeviceAnalyser() = default;

    // The four scores from the engine's device values and the table the game scores against.
    void CalculateScores();
    // The same from given values (processor count, system and graphics memory in megabytes) and a
    // table whose rows rise in every value; an empty table leaves the scores as they were.
    void CalculateScores(int numProcessors, int systemMemory, int graphicsMemory,
                         const std::vector<Benchmark>& benchmarks);

    float _pOverallScore() const { return _overallScore; }
    float _pProcessorScore() const { return _processorScore; }
    float _pRAMScore() const { return _ramScore; }
    float _pGraphicsRAMScore() const { return _graphicsRamScore; }

    // The table the game scores against, and one for another platform that it does not read.
    static const std::vector<Benchmark>& ANDROID_BENCHMARKS();
    static const std::vector<Benchmark>& IOS_BENCHMARKS();

private:
    float _overallScore = 0.0f;
    float _processorScore = 0.0f;
    float _ramScore = 0.0f;
    float _graphicsRamScore = 0.0f;
};
