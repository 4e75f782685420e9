// Writing and reading back a save-data group of 200 typed keys (25 of each of the eight value types) on
// the device store through its default backend, as the game's progress is kept: the first write (every
// key enters the key list and the device-store index, key by key or in one batch), a rewrite of existing
// keys, a read-back, and the store's save to disk and load in a new run. The goal is under 1 ms for a
// write and for a read-back. The key list and the index are written once, at the save (or at the end of
// a batch), so new keys cost time in proportion to their number.
#include "savedata/group/SaveDataGroup.h"
#include "savedata/prefs/PlayerPrefsFacadeSaveDataHandler.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using BraskEngine::SaveData::SaveDataGroup;

constexpr int KEYS_PER_TYPE = 25;  // eight types: 200 keys

// A group on the device store, its key list read at once (the device store's load).
class DeviceGroup : public SaveDataGroup {
public:
    DeviceGroup()
        : SaveDataGroup("slot0"), _handler(std::make_shared<BraskEngine::PlayerPrefsFacade::SaveDataHandler>()) {
        _backendParams = BackendParams::NonDefaultBackend(_handler, true);
        InitKeyData();
    }
    void Save() { _handler->Save({}); }

private:
    std::shared_ptr<BraskEngine::PlayerPrefsFacade::SaveDataHandler> _handler;
};

// The keys' names, made once so that the measurements do not build them.
const std::array<std::array<std::string, KEYS_PER_TYPE>, 8>& Keys() {
    static const auto keys = [] {
        std::array<std::array<std::string, KEYS_PER_TYPE>, 8> names;
        for (size_t type = 0; type < names.size(); ++type) {
            for (size_t i = 0; i < KEYS_PER_TYPE; ++i) names[type][i] = "CC_K" + std::to_string(type * 100 + i);
        }
        return names;
    }();
    return keys;
}

void WriteAll(SaveDataGroup& group, int round) {
    const auto& keys = Keys();
    const engine::DateTime when = engine::DateTime(2024, 6, 15, engine::DateTimeKind::Utc).AddSeconds(round);
    const std::string text = "player name " + std::to_string(round);
    for (int i = 0; i < KEYS_PER_TYPE; ++i) {
        const auto k = static_cast<size_t>(i);
        group.SetBool(keys[0][k], (round + i) % 2 == 0);
        group.SetInt(keys[1][k], round + i);
        group.SetLong(keys[2][k], -1'000'000'000'000LL * round - i);
        group.SetULong(keys[3][k], 18'000'000'000'000'000'000ULL - static_cast<uint64_t>(round + i));
        group.SetFloat(keys[4][k], 0.5f * static_cast<float>(round + i));
        group.SetDouble(keys[5][k], 0.1 * (round + i));
        group.SetString(keys[6][k], text);
        group.SetDateTime(keys[7][k], when);
    }
}

void ReadAll(SaveDataGroup& group) {
    const auto& keys = Keys();
    for (int i = 0; i < KEYS_PER_TYPE; ++i) {
        const auto k = static_cast<size_t>(i);
        benchmark::DoNotOptimize(group.GetBool(keys[0][k], false));
        benchmark::DoNotOptimize(group.GetInt(keys[1][k], 0));
        benchmark::DoNotOptimize(group.GetLong(keys[2][k], 0));
        benchmark::DoNotOptimize(group.GetULong(keys[3][k], 0));
        benchmark::DoNotOptimize(group.GetFloat(keys[4][k], 0));
        benchmark::DoNotOptimize(group.GetDouble(keys[5][k], 0));
        benchmark::DoNotOptimize(group.GetString(keys[6][k], std::nullopt));
        benchmark::DoNotOptimize(group.GetDateTime(keys[7][k], engine::DateTime()));
    }
}

// Every key is new: it enters the key list and the store's index, which are written when the store
// saves (measured here too); in one batch of both, the index is written once at the end.
void BM_WriteNewGroup(benchmark::State& state, bool inOneBatch) {
    std::optional<engine::Engine> run;
    std::optional<DeviceGroup> group;
    for (auto _ : state) {
        state.PauseTiming();
        group.reset();
        run.reset();
        run.emplace();
        group.emplace();
        state.ResumeTiming();
        if (inOneBatch) {
            BraskEngine::PlayerPrefsFacade::BeginKeyDataChange();
            SaveDataGroup::BeginKeyListChange(group->_pKeyListForSetting());
        }
        WriteAll(*group, 1);
        if (inOneBatch) {
            SaveDataGroup::EndKeyListChange(group->_pKeyListForSetting());
            BraskEngine::PlayerPrefsFacade::EndKeyDataChange();
        }
        BraskEngine::PlayerPrefsFacade::BeforeDeviceStoreSave();  // what a save writes before the file
    }
    state.counters["keys"] = 8 * KEYS_PER_TYPE;
}
BENCHMARK_CAPTURE(BM_WriteNewGroup, keyByKey, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteNewGroup, inOneBatch, true)->Unit(benchmark::kMicrosecond);

// The usual save: every key is listed already and takes a new value.
void BM_RewriteGroup(benchmark::State& state) {
    engine::Engine run;
    DeviceGroup group;
    WriteAll(group, 1);
    int round = 2;
    for (auto _ : state) WriteAll(group, round++);
}
BENCHMARK(BM_RewriteGroup)->Unit(benchmark::kMicrosecond);

void BM_ReadBackGroup(benchmark::State& state) {
    engine::Engine run;
    DeviceGroup group;
    WriteAll(group, 1);
    for (auto _ : state) ReadAll(group);
}
BENCHMARK(BM_ReadBackGroup)->Unit(benchmark::kMicrosecond);

// The device store's save, an atomic replacement of its file flushed to the disk.
void BM_SaveGroupToDisk(benchmark::State& state) {
    engine::Engine run;
    DeviceGroup group;
    WriteAll(group, 1);
    for (auto _ : state) group.Save();
}
BENCHMARK(BM_SaveGroupToDisk)->Unit(benchmark::kMicrosecond);

// A new run over the saved store: the store's file is read, the group's key list read and every key read.
void BM_LoadAndReadBackInANewRun(benchmark::State& state) {
    engine::EngineSettings settings;
    settings.persistentDataPath =
        std::filesystem::temp_directory_path() / ("save_group_bench-" + std::to_string(::getpid()));
    {
        engine::Engine writer(settings);
        DeviceGroup group;
        WriteAll(group, 1);
        group.Save();
    }
    for (auto _ : state) {
        std::optional<engine::Engine> run(std::in_place, settings);
        std::optional<DeviceGroup> group(std::in_place);
        ReadAll(*group);
        state.PauseTiming();  // the run's end is not measured
        group.reset();
        run.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(settings.persistentDataPath);
}
BENCHMARK(BM_LoadAndReadBackInANewRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
