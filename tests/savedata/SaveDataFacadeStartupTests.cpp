/*
 * Boots engines the way runs on a device would and checks at which lifecycle step save data is
 * loaded and saved: first frame, pause, return, focus loss and quit. The fixture keeps one folder
 * and one log for a whole test, so that several engines can follow each other over the same stored
 * data. Groups on a memory backend count loads and saves, which ties each number to one step.
 * Creating such a group already loads it once, so the counts start from one before the facade has
 * loaded anything.
 */
#include "savedata/facade/SaveDataFacade.h"

#include "tests/savedata/SaveDataTestSupport.h"

#include "engine/core/Log.h"
#include "engine/runtime/EngineSettings.h"
#include "framework/lifecycle/AppOpenCloseEvents.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using BraskEngine::AppOpenCloseEvents;
using BraskEngine::SaveData::SaveDataFacade;
using BraskEngine::SaveData::SaveDataGroup;
using BraskEngine::SaveData::SaveDataGroupPtr;
using savedata_testing::MemoryBackend;
using BackendParams = SaveDataGroup::BackendParams;

namespace {

// Runs of the game on one device: each engine boots with the start-up hooks and keeps its device store in
// the same folder, so that what one run saved the next one finds.
class SaveDataFacadeStartupTests : public ::testing::Test {
protected:
    // Ends the previous run before the next engine is built, so two runs never use the folder at
    // the same time. A reference from an earlier call is dangling after this one. No frame has run
    // yet, which lets a test create groups before the first app open.
    engine::Engine& Start() {
        _engine.reset();
        engine::EngineSettings settings;
        settings.persistentDataPath = _folder.Path();
        _engine.emplace(std::move(settings));
        return **_engine;
    }

    // The first frame: the application opens.
    engine::Engine& Open() {
        engine::Engine& engine = Start();
        engine.Step();
        return engine;
    }

    // With true the keys are stored behind the group's id as a prefix.
    SaveDataGroupPtr GroupOn(const std::string& id, const std::shared_ptr<MemoryBackend>& backend) {
        return SaveDataFacade::CreateSaveDataGroup(id, BackendParams::NonDefaultBackend(backend, true));
    }

    // Declared before _engine and therefore destroyed after it, so the folder outlives the engine
    // that stores data there.
    testing_support::TempFolder _folder;
    std::optional<testing_support::BootedEngine> _engine;
    // Spans all runs of a test, since Start() replaces only the engine.
    engine::LogCapture _log;
    std::shared_ptr<MemoryBackend> _memory = std::make_shared<MemoryBackend>();
};

}  // namespace

TEST_F(SaveDataFacadeStartupTests, EveryGroupLoadsAtTheFirstAppOpenAndSavesAtEveryAppClose) {
    engine::Engine& engine = Start();
    GroupOn("TEC", _memory);
    EXPECT_EQ(_memory->loads, 1);  // its own load, in its construction
    int loadedEvents = 0;
    SaveDataFacade::_pOnLoaded().Subscribe([&loadedEvents] { ++loadedEvents; });
    engine.Step();
    EXPECT_EQ(_memory->loads, 2);
    EXPECT_TRUE(SaveDataFacade::_pHasLoaded());
    EXPECT_EQ(loadedEvents, 1);

    engine.SimulatePause(true);
    EXPECT_EQ(_memory->saves, 1);
    engine.SimulatePause(false);  // a later open loads nothing again
    EXPECT_EQ(_memory->loads, 2);
    // Losing focus counts as a close of its own, without a pause: saves go from 1 to 2.
    engine.SimulateFocus(false);
    EXPECT_EQ(_memory->saves, 2);
    engine.Quit();  // the application was closed already: no second close
    EXPECT_EQ(_memory->saves, 2);
}

TEST_F(SaveDataFacadeStartupTests, SavedValuesComeBackInTheNextRun) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&)> end;
        float volume;
        uint64_t coins;
    };
    // Both cases use the same folder, so the values differ per case; otherwise what the first case
    // left behind could pass for the second one's data.
    const Case cases[] = {
        {"pause, then a kill", [](engine::Engine& e) { e.SimulatePause(true); }, 0.25f, 1500},
        {"quit", [](engine::Engine& e) { e.Quit(); }, 0.75f, 2500},
    };
    for (const Case& c : cases) {
        engine::Engine& first = Open();
        SaveDataFacade::SetFloat("SSFC_MV", c.volume);
        SaveDataFacade::SetBool("SSFC_MM", true);
        SaveDataFacade::FindOrCreateSaveDataGroup("TEC")->SetString("TIMERS", std::string(c.name) + "|b");
        SaveDataFacade::FindOrCreateSaveDataGroup("slot0")->SetULong("CC_COINS", c.coins);
        c.end(first);

        Open();
        EXPECT_EQ(SaveDataFacade::GetFloat("SSFC_MV", 0), c.volume) << c.name;
        EXPECT_TRUE(SaveDataFacade::GetBool("SSFC_MM", false)) << c.name;
        EXPECT_EQ(SaveDataFacade::FindOrCreateSaveDataGroup("TEC")->GetString("TIMERS", std::nullopt),
                  std::string(c.name) + "|b")
            << c.name;
        const SaveDataGroupPtr slot = SaveDataFacade::FindOrCreateSaveDataGroup("slot0");
        EXPECT_EQ(slot->GetULong("CC_COINS", 0), c.coins) << c.name;
        EXPECT_EQ(slot->CountKeys(), 1) << c.name;
        // Two keys in the global group plus one each in TEC and slot0.
        EXPECT_EQ(SaveDataFacade::CountKeys(), 4) << c.name;
    }
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

TEST_F(SaveDataFacadeStartupTests, TheAppCloseSaveIsRefusedWhileTheSaveDataIsLocked) {
    engine::Engine& engine = Open();
    GroupOn("TEC", _memory);
    // Only the address is used, as the identity of the lock's holder.
    const int owner = 0;
    SaveDataFacade::RequestExclusiveAccess(&owner);
    engine.SimulatePause(true);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataFacade] Save: Save data is locked!"), 1u);
    EXPECT_EQ(_memory->saves, 0);
}

// A load of all groups that fails at the first open would otherwise never be tried again in the run.
TEST_F(SaveDataFacadeStartupTests, AFailedFirstLoadIsTriedAgainAtTheNextAppOpen) {
    engine::Engine& engine = Start();
    GroupOn("TEC", _memory);
    _memory->loadResult = false;
    engine.Step();
    EXPECT_FALSE(SaveDataFacade::_pHasLoaded());
    _memory->loadResult = true;
    // An open has to follow a close. The loads are then one at creation, the failed one in the
    // first frame, and the one at this return.
    engine.SimulatePause(true);
    engine.SimulatePause(false);
    EXPECT_TRUE(SaveDataFacade::_pHasLoaded());
    EXPECT_EQ(_memory->loads, 3);
}

TEST_F(SaveDataFacadeStartupTests, AGroupsFailedBackendChangeIsTriedAgainAtTheNextAppOpen) {
    engine::Engine& engine = Open();
    const SaveDataGroupPtr slot = SaveDataFacade::CreateSaveDataGroup("slot0");
    slot->SetInt("CC_MAPLEVEL", 12);
    // The new backend cannot be loaded, so the group stays on the default one, still loaded and
    // still holding 12.
    _memory->loadResult = false;
    slot->SetBackend(BackendParams::NonDefaultBackend(_memory, false));
    EXPECT_EQ(slot->_pBackend(), SaveDataFacade::_pDefaultBackend());
    EXPECT_TRUE(slot->_pHasLoaded());
    EXPECT_EQ(slot->GetInt("CC_MAPLEVEL", 0), 12);

    _memory->loadResult = true;
    // The close does not retry the move; only the open after it does.
    engine.SimulatePause(true);
    EXPECT_EQ(slot->_pBackend(), SaveDataFacade::_pDefaultBackend());
    engine.SimulatePause(false);
    EXPECT_EQ(slot->_pBackend(), _memory);
    // The group was given false for the prefix, so the key arrives without "slot0_".
    EXPECT_EQ(_memory->GetInt("CC_MAPLEVEL", 0), 12);
    EXPECT_EQ(slot->GetInt("CC_MAPLEVEL", 0), 12);
    EXPECT_FALSE(slot->_pHasFailedBackendChange());
}

// With the hooks off, the first open passes before the facade has been initialised. InitOnLoad()
// then reports this and loads by itself: one load at creation, the second here.
TEST_F(SaveDataFacadeStartupTests, TheHookCalledAfterAnAppOpenWasHandledLoadsAtOnce) {
    engine::EngineSettings settings;
    settings.runStartupHooks = false;
    engine::Engine engine(std::move(settings));
    AppOpenCloseEvents::EnsureInstance();
    engine.Step();
    ASSERT_TRUE(AppOpenCloseEvents::_pHasHandledAppOpen());
    GroupOn("TEC", _memory);
    SaveDataFacade::InitOnLoad();
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataFacade] InitOnLoad: Unexpected already handled app open"),
              1u);
    EXPECT_EQ(_memory->loads, 2);
    EXPECT_TRUE(SaveDataFacade::_pHasLoaded());
    SaveDataFacade::InitOnLoad();  // once per run
    // A single save for this close shows that the repeated InitOnLoad() did not hook the facade up
    // twice.
    engine.SimulatePause(true);
    EXPECT_EQ(_memory->saves, 1);
}
