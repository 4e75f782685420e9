// A full player save through the save buffer, as the cloud save keeps it: every group of the game (the
// global settings, the timed events, and the save slot with the player's collections, feature unlocks
// and daily bonus: wallet, map level, upgrade levels, boost stock, event badges, the high score of each
// of 120 levels, the user name and its change time, hint flags, unlocks, bonus state) on one remote
// backend whose transfer is a text kept in memory, so that what is measured is the buffer's text and
// the groups' work. A save writes every group's values and the whole buffer as one text; a load reads
// that text back into the buffer and the groups' key lists. The goal is under 1 ms for each.
#include "savedata/buffer/SaveDataBuffer.h"
#include "savedata/group/SaveDataGroup.h"
#include "savedata/remote/SaveDataBackend_RemoteSaveSerializedBase.h"

#include "engine/runtime/Engine.h"
#include "engine/time/DateTime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using BraskEngine::SaveData::SaveDataBackend_RemoteSaveSerializedBase;
using BraskEngine::SaveData::SaveDataBuffer;
using BraskEngine::SaveData::SaveDataGroup;

constexpr int LEVELS = 120;
constexpr int UPGRADES = 12;
constexpr int BOOSTS = 8;
constexpr int BADGES = 24;
constexpr int UNLOCKS = 20;

// The remote side: one text in memory, answered at once.
class MemoryRemote final : public SaveDataBackend_RemoteSaveSerializedBase {
public:
    MemoryRemote() : SaveDataBackend_RemoteSaveSerializedBase("BenchRemote", nullptr, false) {}
    std::optional<std::string> stored;

protected:
    void RemoteSaveImpl(const std::string& serializedData, DOnRemoteSaveImplResult onResult) override {
        stored = serializedData;
        onResult(true);
    }
    void RemoteLoadImpl(DOnRemoteLoadImplResult onResult) override { onResult(true, stored); }
};

// The groups of the game on the remote backend, with the keys their owners keep, made once so that the
// measurements do not build them.
struct PlayerSave {
    PlayerSave()
        : remote(std::make_shared<MemoryRemote>()),
          global("global", SaveDataGroup::BackendParams::NonDefaultBackend(remote, false)),
          events("TEC", SaveDataGroup::BackendParams::NonDefaultBackend(remote, true)),
          slot("slot0", SaveDataGroup::BackendParams::NonDefaultBackend(remote, true)) {
        for (int i = 0; i < LEVELS; ++i) levelKeys.push_back("CC_HS_" + std::to_string(i));
        for (int i = 0; i < UPGRADES; ++i) upgradeKeys.push_back("CC_UPG_" + std::to_string(i));
        for (int i = 0; i < BOOSTS; ++i) boostKeys.push_back("CC_BST_" + std::to_string(i));
        for (int i = 0; i < BADGES; ++i) badgeKeys.push_back("CC_BDG_" + std::to_string(i));
        for (int i = 0; i < UNLOCKS; ++i) unlockKeys.push_back("CP_UNL_" + std::to_string(i));
        Write(1);
    }

    void Write(int round) {
        global.SetFloat("SOUND_MUSVOL", 0.5f);
        global.SetFloat("SOUND_SFXVOL", 1.0f);
        global.SetBool("SIGNED_IN_KVX", true);
        global.SetDouble("ST_E", 12.5 + round);
        events.SetString("TIMERS", "EVT_A:1718456709;EVT_B:1718460000;EVT_C:1718463600 round " + std::to_string(round));
        events.SetInt("TEC_LAST", round);
        slot.SetULong("CC_COINS", 125'000ull + static_cast<uint64_t>(round));
        slot.SetULong("CC_GEMS", 340ull + static_cast<uint64_t>(round));
        slot.SetInt("CC_MAPLEVEL", 57);
        slot.SetString("CC_USERNAME", "Ann Lee & Co = 100% null");
        slot.SetDateTime("CC_USERNAMETIME", engine::DateTime(2024, 6, 15, 13, 5, 9, engine::DateTimeKind::Utc));
        slot.SetBool("CC_HINT_A", true);
        slot.SetBool("CC_HINT_B", false);
        for (size_t i = 0; i < levelKeys.size(); ++i) slot.SetInt(levelKeys[i], 10'000 * static_cast<int>(i) + round);
        for (size_t i = 0; i < upgradeKeys.size(); ++i) slot.SetInt(upgradeKeys[i], static_cast<int>(i % 5));
        for (size_t i = 0; i < boostKeys.size(); ++i) slot.SetInt(boostKeys[i], static_cast<int>(i) + round);
        for (size_t i = 0; i < badgeKeys.size(); ++i) slot.SetInt(badgeKeys[i], static_cast<int>(i) * 3);
        for (size_t i = 0; i < unlockKeys.size(); ++i) slot.SetBool(unlockKeys[i], i % 2 == 0);
        slot.SetDateTime("CDB_NCT", engine::DateTime(2024, 6, 16, 0, 0, 0, engine::DateTimeKind::Utc));
        slot.SetInt("CDB_DAY", round % 7);
    }

    void Save() {
        // The groups save one after the other, as the save-data facade saves them.
        global.Save({});
        events.Save({});
        slot.Save({});
    }

    void Load() {
        global.Load({});
        events.Load({});
        slot.Load({});
    }

    engine::Engine run;
    std::shared_ptr<MemoryRemote> remote;
    SaveDataGroup global;
    SaveDataGroup events;
    SaveDataGroup slot;
    std::vector<std::string> levelKeys, upgradeKeys, boostKeys, badgeKeys, unlockKeys;
};

// The usual save: every value is set again (most to what they hold), then every group saves.
void BM_SaveFullPlayerSave(benchmark::State& state) {
    PlayerSave save;
    int round = 2;
    for (auto _ : state) {
        save.Write(round++);
        save.Save();
    }
    state.counters["keys"] = static_cast<double>(save.remote->_pSaveDataBuffer().Count());
    state.counters["bytes"] = static_cast<double>(save.remote->stored->size());
}
BENCHMARK(BM_SaveFullPlayerSave)->Unit(benchmark::kMicrosecond);

// Every group loads: the text is read into the buffer and each group's key list read again.
void BM_LoadFullPlayerSave(benchmark::State& state) {
    PlayerSave save;
    save.Save();
    for (auto _ : state) save.Load();
    state.counters["keys"] = static_cast<double>(save.remote->_pSaveDataBuffer().Count());
}
BENCHMARK(BM_LoadFullPlayerSave)->Unit(benchmark::kMicrosecond);

// The buffer's text alone, written and read.
void BM_BufferSerialize(benchmark::State& state) {
    PlayerSave save;
    SaveDataBuffer& buffer = save.remote->_pSaveDataBuffer();
    for (auto _ : state) benchmark::DoNotOptimize(buffer.Serialize());
}
BENCHMARK(BM_BufferSerialize)->Unit(benchmark::kMicrosecond);

void BM_BufferDeserialize(benchmark::State& state) {
    PlayerSave save;
    const std::string text = save.remote->_pSaveDataBuffer().Serialize();
    SaveDataBuffer buffer("read", nullptr);
    for (auto _ : state) buffer.Deserialize(text);
}
BENCHMARK(BM_BufferDeserialize)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
