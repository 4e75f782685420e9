// Saves a group of typed values to the device store in the folder given, round after round, until it is
// killed: every round writes every value anew, all derived from the round's number, then saves, then
// prints the number. A new start goes on from the round it finds stored.
//   save_loop <folder>

#include "savedata/group/SaveDataGroup.h"
#include "savedata/prefs/PlayerPrefsFacadeSaveDataHandler.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace {

using BraskEngine::SaveData::SaveDataGroup;

constexpr int KEYS = 40;

// The device store's load, which reads the key list at once.
class LoadedGroup : public SaveDataGroup {
public:
    LoadedGroup(std::string groupId, BackendParams backendParams) : SaveDataGroup(std::move(groupId)) {
        _backendParams = std::move(backendParams);
        InitKeyData();
    }
};

// What round `round` writes under text key `key` (the kill test rebuilds it to compare).
std::string SaveLoopText(int round, int key) {
    std::string text = "round " + std::to_string(round) + ", key " + std::to_string(key) + ": ";
    while (text.size() < 2000) text += "a;b:c=d&e|f%\n";
    return text;
}

// Answers only when a save fails.
int RunSaveLoop(const char* folder) {
    engine::EngineSettings settings;
    settings.persistentDataPath = folder;
    engine::Engine running(settings);
    auto handler = std::make_shared<BraskEngine::PlayerPrefsFacade::SaveDataHandler>();
    LoadedGroup group("slot0", SaveDataGroup::BackendParams::NonDefaultBackend(handler, true));
    for (int round = group.GetInt("round", 0) + 1;; ++round) {
        for (int key = 0; key < KEYS; ++key) {
            const std::string name = std::to_string(key);
            group.SetString("s" + name, SaveLoopText(round, key));
            group.SetInt("i" + name, round);
            group.SetULong("u" + name, static_cast<uint64_t>(round) * 1'000'000'007ull);
            group.SetDouble("d" + name, round / 3.0);
        }
        group.SetInt("round", round);
        bool saved = false;
        handler->Save([&saved](bool success) { saved = success; });
        if (!saved) return 1;
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_loop <folder>\n");
        return 2;
    }
    try {
        return RunSaveLoop(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "save_loop: %s\n", error.what());
        return 1;
    }
}
