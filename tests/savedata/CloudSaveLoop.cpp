// The save loop the kill test runs in a child process (CloudSaveLoop.h).
#include "tests/savedata/CloudSaveLoop.h"

#include "savedata/facade/SaveDataFacade.h"
#include "savedata/remote/SaveDataBackend_KavenorCloudSave.h"
#include "savedata/services/CloudSaveService.h"
#include "savedata/slots/SaveSlotFacade.h"

#include "engine/core/Event.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

namespace savedata_testing {

namespace {

using BraskEngine::CloudSaveService;
using BraskEngine::SaveData::SaveDataFacade;
using BraskEngine::SaveData::SaveDataGroup;
using BraskEngine::SaveData::SaveDataGroupPtr;
using BraskEngine::SaveData::SaveSlotFacade;

// Each round writes five kinds of value for every key, 60 in all, plus "SNULL" and one "ROUND" for
// each of the three groups.
constexpr int KEYS = 12;
// Serves both as the user's id and as the folder name in the cloud files.
constexpr const char* PROFILE = "P1";

// One profile, always signed in.
class SignedIn final : public BraskEngine::IReadOnlySignInService {
public:
    std::string _pServiceName() const override { return "Loop"; }
    bool _pIsSignedIn() const override { return true; }
    std::optional<std::string> _pUserId() const override { return PROFILE; }
    void Add_pOnSignInStateChanged(Action handler) override { _changed.Subscribe(std::move(handler)); }
    void Remove_pOnSignInStateChanged(const Action& handler) override { _changed.Unsubscribe(handler); }

private:
    // Handlers are stored but never called, because the sign-in state here does not change.
    engine::Event<> _changed;
};

// The cloud save as files "<folder>/cloud/P1/<slot>", replaced atomically; answers at once.
class FileCloudSave final : public CloudSaveService::IClient {
public:
    // The path depends only on `folder`, so a restarted process finds the files the killed one
    // left.
    explicit FileCloudSave(const std::filesystem::path& folder) : _folder(folder / "cloud" / PROFILE) {}

    void SaveSlot(std::string_view slotId, const CloudSaveService::SlotInfo& slotInfo,
                  CloudSaveService::DOnSaveSlotResult onResult) override {
        engine::FileSystem::CreateDirectories(_folder);
        const std::vector<uint8_t> bytes = slotInfo.data.value_or(std::vector<uint8_t>());
        // A kill during the write leaves either the old file or the new one, never part of both.
        // The check at the next start depends on this.
        const bool written = engine::FileSystem::WriteFileAtomically(_folder / std::string(slotId), bytes);
        // The callback runs before SaveSlot returns. RunLoop needs that, since it reads the
        // outcome straight after asking for the save.
        onResult(
            {written ? CloudSaveService::CloudSaveStatus::Ok : CloudSaveService::CloudSaveStatus::ErrorIO, {}, {}});
    }
    void ReadSlot(std::string_view slotId, CloudSaveService::DOnReadSlotResult onResult) override {
        const std::filesystem::path path = _folder / std::string(slotId);
        const std::optional<std::vector<uint8_t>> bytes =
            engine::FileSystem::FileExists(path) ? engine::FileSystem::ReadAllBytes(path) : std::nullopt;
        if (!bytes) {
            // Before the first save there is no file. The backend takes this status as a
            // successful load with an empty buffer, which later counts as round 0.
            onResult({CloudSaveService::CloudSaveStatus::ErrorUnknownSlotId, {}, {}, {}});
            return;
        }
        onResult({CloudSaveService::CloudSaveStatus::Ok, {}, CloudSaveService::SlotInfo{*bytes, {}}, {}});
    }
    void ResolveConflict(std::string_view, CloudSaveService::CloudSaveResolution,
                         CloudSaveService::DOnResolveConflictResult onResult) override {
        // Saves and reads here never report SlotConflict, so this is present to complete the
        // interface.
        onResult({CloudSaveService::CloudSaveStatus::Ok, {}});
    }

private:
    std::filesystem::path _folder;
};

// The text of key `key` in round `round`: long enough for a save to take a while, with every character
// the save texts reserve.
std::string RoundText(int round, int key) {
    // Depends only on its arguments, so a later process can rebuild the text and compare. Round 7,
    // key 3 starts with 15 characters and gets 16 pieces of 18, which makes 303.
    std::string text = "round " + std::to_string(round) + " key " + std::to_string(key) + ": ";
    while (text.size() < 300) text += "a&b=c%d\n|;:~ null ";
    return text;
}

void WriteRound(const SaveDataGroupPtr& global, const SaveDataGroupPtr& named, int round) {
    for (int key = 0; key < KEYS; ++key) {
        const std::string name = std::to_string(key);
        // Keys stay below 100, so no two rounds share a value: round 7, key 3 gives 703.
        global->SetInt("G" + name, round * 100 + key);
        named->SetString("T" + name, RoundText(round, key));
        // From round 5 on the value no longer fits in 32 bits, so a store that cuts it short is
        // noticed.
        SaveSlotFacade::SetULong("U" + name, static_cast<uint64_t>(round) * 1'000'000'007ull + key);
        // Dividing by three gives fractions that binary cannot hold exactly, and SlotHolds
        // compares without tolerance, so the stored text must restore the very same double.
        SaveSlotFacade::SetDouble("D" + name, round / 3.0 + key);
        SaveSlotFacade::SetString("S" + name, RoundText(round, key));
    }
    // A string that spells "null" must come back as text and not as a missing value.
    SaveSlotFacade::SetString("SNULL", "null");
    // Each group carries its own round number, because a kill may fall after one group is saved
    // and before the next.
    global->SetInt("ROUND", round);
    named->SetInt("ROUND", round);
    SaveSlotFacade::SetInt("ROUND", round);
}

// Whether every value of a group belongs to its round (none at all for round 0).
bool GlobalHolds(const SaveDataGroupPtr& global, int round) {
    for (int key = 0; key < KEYS; ++key) {
        const std::string name = "G" + std::to_string(key);
        // A missing key yields -1, which no round from 1 on can produce, so lost values fail as
        // surely as mixed ones.
        if (round == 0 ? global->HasKey(name) : global->GetInt(name, -1) != round * 100 + key) return false;
    }
    return true;
}

bool NamedHolds(const SaveDataGroupPtr& named, int round) {
    for (int key = 0; key < KEYS; ++key) {
        const std::string name = "T" + std::to_string(key);
        // A missing text yields no value, and that is never equal to a round's text.
        if (round == 0 ? named->HasKey(name) : named->GetString(name, std::nullopt) != RoundText(round, key)) {
            return false;
        }
    }
    return true;
}

bool SlotHolds(int round) {
    // For round 0 two keys stand for the whole slot: one from the loop over the keys and the one
    // written after it.
    if (round == 0) return !SaveSlotFacade::HasKey("S0") && !SaveSlotFacade::HasKey("SNULL");
    if (SaveSlotFacade::GetString("SNULL", std::nullopt) != "null") return false;
    for (int key = 0; key < KEYS; ++key) {
        const std::string name = std::to_string(key);
        // The defaults 0 and -1 lie outside what round 1 or later can give, so an absent key
        // counts as a mismatch.
        if (SaveSlotFacade::GetULong("U" + name, 0) != static_cast<uint64_t>(round) * 1'000'000'007ull + key ||
            SaveSlotFacade::GetDouble("D" + name, -1) != round / 3.0 + key ||
            SaveSlotFacade::GetString("S" + name, std::nullopt) != RoundText(round, key)) {
            return false;
        }
    }
    return true;
}

// Writes one line whole, unbuffered: what the killed process wrote is all in the pipe.
void WriteLine(int outFd, const std::string& line) {
    const std::string text = line + "\n";
    size_t written = 0;
    while (written < text.size()) {
        // A pipe may take only part of the text, so the rest is sent from where it stopped. An
        // error ends the attempt without a report.
        const ssize_t n = write(outFd, text.data() + written, text.size() - written);
        if (n <= 0) return;
        written += static_cast<size_t>(n);
    }
}

int RunLoop(const std::filesystem::path& folder, int outFd) {
    engine::EngineSettings settings;
    settings.persistentDataPath = folder;
    // The settings are filled in before the engine is built from them, and the engine has to live
    // as long as the loop, since the stores work under it.
    engine::Engine running(settings);
    // Installed before the backend is handed to the slot, because that is when the slot's first
    // read needs a client.
    CloudSaveService::InstallClient(std::make_shared<FileCloudSave>(folder));
    auto cloud = std::make_shared<SaveDataBackend_KavenorCloudSave>(std::make_shared<SignedIn>());

    const SaveDataGroupPtr& global = SaveDataFacade::GlobalData();
    const SaveDataGroupPtr named = SaveDataFacade::FindOrCreateSaveDataGroup("TEC");
    SaveSlotFacade::SetCurrentSlot(0, true);
    const SaveDataGroup::BackendParams history[] = {SaveDataGroup::BackendParams::DEFAULT_GROUP};
    SaveSlotFacade::SetBackendHistory(history);
    SaveSlotFacade::SetBackend(SaveDataGroup::BackendParams::NonDefaultBackend(cloud, false));
    // The file client answers at once, so the slot is expected to be loaded by now. The line keeps
    // the usual five words, so the reader finds "bad" where it looks for the verdict.
    if (!SaveSlotFacade::_pHasCurrentSlotLoaded()) {
        WriteLine(outFd, "check 0 0 0 bad slot-not-loaded");
        return 1;
    }

    // The default 0 means that the group was never saved, as in the very first run.
    const int globalRound = global->GetInt("ROUND", 0);
    const int namedRound = named->GetInt("ROUND", 0);
    const int slotRound = SaveSlotFacade::GetInt("ROUND", 0);
    // Each group is checked against its own round, so groups one round apart are accepted while a
    // mix inside one group is not. The first that fails is named.
    const char* bad = !GlobalHolds(global, globalRound) ? "global"
                      : !NamedHolds(named, namedRound)  ? "named"
                      : !SlotHolds(slotRound)           ? "slot"
                                                        : nullptr;
    WriteLine(outFd, "check " + std::to_string(globalRound) + " " + std::to_string(namedRound) + " " +
                         std::to_string(slotRound) + (bad ? std::string(" bad ") + bad : std::string(" ok")));

    // Starts above the newest group, so every group moves forward: after 7, 7 and 6 the next round
    // is 8.
    for (int round = std::max({globalRound, namedRound, slotRound}) + 1;; ++round) {
        WriteRound(global, named, round);
        bool saved = false;
        SaveDataFacade::Save([&saved](bool success) { saved = success; });
        // `saved` is true only if the callback has already run with success, so an answer that
        // came later would count as a failure here.
        if (!saved) return 1;
        // Written only after the save has succeeded, since the reader holds the next run to this
        // number. A kill just before this line leaves the groups one round ahead of the last
        // report.
        WriteLine(outFd, "saved " + std::to_string(round));
    }
}

}  // namespace

int RunCloudSaveLoop(const std::filesystem::path& folder, int outFd) {
    try {
        return RunLoop(folder, outFd);
    } catch (const std::exception& error) {
        // The caller runs this in a forked child and passes the result to _exit. An exception that
        // escaped would instead unwind into the child's copy of the test program.
        WriteLine(outFd, std::string("error ") + error.what());
        return 1;
    }
}

}  // namespace savedata_testing
