#include "savedata/slots/SaveSlotFacade.h"

#include "savedata/facade/SaveDataFacade.h"
#include "savedata/remote/SaveDataBackend_KavenorCloudSave.h"
#include "savedata/slots/SaveSlotProfileList.h"

#include "tests/savedata/CloudSaveStandIn.h"

#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using BraskEngine::CloudSaveService;
using BraskEngine::SaveData::SaveDataFacade;
using BraskEngine::SaveData::SaveDataGroup;
using BraskEngine::SaveData::SaveDataGroupPtr;
using BraskEngine::SaveData::SaveSlotFacade;
using BraskEngine::SaveData::SaveSlotProfileList;
using savedata_testing::CloudSaveStandIn;
using savedata_testing::FakeSignIn;
using BackendParams = SaveDataGroup::BackendParams;
using Status = CloudSaveService::CloudSaveStatus;

namespace {

// What the stored cloud text starts with, ahead of the pairs.
constexpr const char* HEADER = "SaveDataBuffer:SIMPLE:";

// The slots in a run of their own on the device store, with the platform's cloud save stood in for, a
// profile signed in, and the slot-loaded events counted.
class SaveSlotFacadeTests : public ::testing::Test {
protected:
    // The subscription captures this, so it counts into the fixture of the running test.
    SaveSlotFacadeTests() {
        CloudSaveService::InstallClient(_cloud);
        _signIn->SignIn("U");
        SaveSlotFacade::OnCurrentSlotLoaded().Subscribe([this] { ++_loadedEvents; });
    }

    // The platform's move of the slots onto its cloud save.
    void MoveSlotsToTheCloud() {
        // The history names where the slots lived before, which is where the migration takes its
        // keys from. It is set first because SetBackend already starts loading the current slot
        // from the new backend.
        const BackendParams history[] = {BackendParams::DEFAULT_GROUP};
        SaveSlotFacade::SetBackendHistory(history);
        SaveSlotFacade::SetBackend(BackendParams::NonDefaultBackend(_backend, false));
    }

    engine::Engine _engine;
    engine::LogCapture _log;
    // Declared before _cloud and _backend, whose initializers use it; members are built in the
    // order of their declaration.
    std::shared_ptr<FakeSignIn> _signIn = std::make_shared<FakeSignIn>();
    std::shared_ptr<CloudSaveStandIn> _cloud = std::make_shared<CloudSaveStandIn>(*_signIn);
    std::shared_ptr<SaveDataBackend_KavenorCloudSave> _backend =
        std::make_shared<SaveDataBackend_KavenorCloudSave>(_signIn);
    int _loadedEvents = 0;
};

}  // namespace

TEST_F(SaveSlotFacadeTests, WithoutACurrentSlotReadsAnswerDefaultsAndWritesStoreNothing) {
    // -1 stands for no slot, so index 0 remains an ordinary slot.
    EXPECT_EQ(SaveSlotFacade::_pCurrentSlot(), -1);
    EXPECT_EQ(SaveSlotFacade::GetInt("CC_COINS", 4), 4);
    SaveSlotFacade::SetInt("CC_COINS", 5);
    EXPECT_FALSE(SaveSlotFacade::HasKey("CC_COINS"));
    EXPECT_FALSE(SaveSlotFacade::_pHasCurrentSlotLoaded());
    EXPECT_FALSE(SaveDataFacade::FindSaveDataGroup("slot0"));
    EXPECT_FALSE(engine::DeviceStore::HasKey("SDF_SIL"));
    // Collecting the answers in a vector proves that the callback ran exactly once, and before
    // SaveCurrentSlot returned.
    std::vector<bool> answers;
    SaveSlotFacade::SaveCurrentSlot([&answers](bool success) { answers.push_back(success); });
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(SaveSlotFacadeTests, SelectingSlotsCreatesTheirGroupsAndKeepsOnlyTheCurrentOneOnABackend) {
    SaveSlotFacade::SetCurrentSlot(0, true);
    // The default of -5 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::DeviceStore::GetInt("SDF_CSI", -5), 0);
    EXPECT_EQ(engine::DeviceStore::GetString("SDF_SIL"), "0");
    EXPECT_EQ(_loadedEvents, 1);
    EXPECT_TRUE(SaveSlotFacade::_pHasCurrentSlotLoaded());
    SaveSlotFacade::SetInt("CC_MAPLEVEL", 3);
    // The write reaches the device store at once, without a save, under the group's name, an
    // underscore and the key.
    EXPECT_EQ(engine::DeviceStore::GetInt("slot0_CC_MAPLEVEL"), 3);

    SaveSlotFacade::SetCurrentSlot(1, true);
    const SaveDataGroupPtr slot0 = SaveDataFacade::FindSaveDataGroup("slot0");
    ASSERT_TRUE(slot0);
    // The old group stays registered but loses its backend, while its keys stay on the device
    // store for the next time the slot is selected.
    EXPECT_FALSE(slot0->_pBackend());
    EXPECT_EQ(engine::DeviceStore::GetInt("slot0_CC_MAPLEVEL"), 3);
    EXPECT_TRUE(SaveDataFacade::FindSaveDataGroup("slot1"));
    EXPECT_EQ(engine::DeviceStore::GetString("SDF_SIL"), "0|1");
    // Slot 1 has its own prefix, so the 3 stored for slot 0 does not show through.
    EXPECT_EQ(SaveSlotFacade::GetInt("CC_MAPLEVEL", 0), 0);
    EXPECT_TRUE(SaveSlotFacade::HasSlotData(0));
    EXPECT_FALSE(SaveSlotFacade::HasSlotData(2));

    SaveSlotFacade::SetCurrentSlot(0, true);
    EXPECT_EQ(SaveSlotFacade::GetInt("CC_MAPLEVEL", 0), 3);  // loaded again from the device store
    EXPECT_EQ(_loadedEvents, 3);
}

TEST_F(SaveSlotFacadeTests, TheSameSlotIsRefreshedOnlyWhenForced) {
    SaveSlotFacade::SetCurrentSlot(0, true);
    // Without force, selecting the slot that is already loaded does nothing; with it, the slot
    // loads again and the event fires once more.
    SaveSlotFacade::SetCurrentSlot(0, false);
    EXPECT_EQ(_loadedEvents, 1);
    SaveSlotFacade::SetCurrentSlot(0, true);
    EXPECT_EQ(_loadedEvents, 2);
}

TEST_F(SaveSlotFacadeTests, NoSlotTakesTheBackendFromTheOldGroupAndFiresNothing) {
    SaveSlotFacade::SetCurrentSlot(0, true);
    SaveSlotFacade::SetCurrentSlot(-1, true);
    EXPECT_EQ(_loadedEvents, 1);
    EXPECT_FALSE(SaveDataFacade::FindSaveDataGroup("slot0")->_pBackend());
    EXPECT_FALSE(SaveSlotFacade::_pHasCurrentSlotLoaded());
    // Having no slot is stored as well, as -1; the default of 5 shows that the key really exists.
    EXPECT_EQ(engine::DeviceStore::GetInt("SDF_CSI", 5), -1);
}

TEST_F(SaveSlotFacadeTests, BadEntriesOfTheStoredSlotListAreLoggedAndSkipped) {
    // One entry is no number and one is a negative number. Each is logged with its own message,
    // and the valid entries around them keep their order.
    engine::DeviceStore::SetString("SDF_SIL", "0|x|-2|3");
    EXPECT_EQ(SaveSlotFacade::_pSlotIdxList(), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveSlotFacade] _pSlotIdxList: Unexpected idxStr: x"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveSlotFacade] _pSlotIdxList: Unexpected idx: -2"), 1u);
}

TEST_F(SaveSlotFacadeTests, SlotSavesAreRelayedAndADeletedSlotIsForgotten) {
    SaveSlotFacade::SetCurrentSlot(0, true);
    std::vector<std::string> events;
    SaveSlotFacade::OnSaveCurrentSlot().Subscribe([&events] { events.emplace_back("save"); });
    SaveSlotFacade::OnSaveCurrentSlotResult().Subscribe(
        [&events](bool success) { events.push_back(success ? "result true" : "result false"); });
    SaveSlotFacade::SetInt("A", 1);
    SaveSlotFacade::SaveCurrentSlot({});
    // The save event comes before its result, and both arrive even though the caller passed no
    // callback.
    EXPECT_EQ(events, (std::vector<std::string>{"save", "result true"}));
    SaveSlotFacade::SetCurrentSlot(1, true);
    // Slot 1 is the current slot here. Deleting it removes its group and its index, so the stored
    // list goes from "0|1" back to "0".
    SaveSlotFacade::DeleteSlotData(1);
    EXPECT_FALSE(SaveSlotFacade::HasSlotData(1));
    EXPECT_FALSE(SaveDataFacade::FindSaveDataGroup("slot1"));
    EXPECT_EQ(engine::DeviceStore::GetString("SDF_SIL"), "0");
}

// The platform's move onto its cloud save: the slot on the device store loads the empty cloud save, copies
// its keys there under plain keys, and deletes them from the device store.
TEST_F(SaveSlotFacadeTests, MovingTheSlotToTheCloudMigratesItsDeviceKeysOnce) {
    SaveSlotFacade::SetCurrentSlot(0, true);
    SaveSlotFacade::SetInt("CC_COINS", 250);
    // Held answers let the test look at the state between the read and the save. They must be held
    // before the move, which sends the read at once.
    _cloud->deferAnswers = true;
    MoveSlotsToTheCloud();
    EXPECT_FALSE(SaveSlotFacade::_pHasCurrentSlotLoaded());
    _cloud->AnswerNext();  // the read: no save yet
    _cloud->AnswerNext();  // the migration's save
    // The slot counts as loaded only after the migration's save has been answered, not after the
    // read alone.
    EXPECT_TRUE(SaveSlotFacade::_pHasCurrentSlotLoaded());
    EXPECT_EQ(_loadedEvents, 2);
    // Each pair is key=TYPE~value, joined by "&". The key list is a value like the others, so its
    // own separators are escaped: CC_COINS%3aINT%3bSDGKLK%3aSTRING stands for
    // CC_COINS:INT;SDGKLK:STRING.
    EXPECT_EQ(_cloud->Slot("U"),
              std::string(HEADER) + "CC_COINS=INT~250&SDGKLK=STRING~CC_COINS%3aINT%3bSDGKLK%3aSTRING");
    EXPECT_FALSE(engine::DeviceStore::HasKey("slot0_CC_COINS"));
    EXPECT_EQ(SaveSlotFacade::GetInt("CC_COINS", 0), 250);

    // A slot made later passes through the device store first, then moves to the cloud.
    engine::DeviceStore::SetString("slot1_SDGKLK", "CC_GEMS:INT");
    engine::DeviceStore::SetInt("slot1_CC_GEMS", 9);
    _cloud->deferAnswers = false;
    _signIn->SignIn("V");
    SaveSlotFacade::SetCurrentSlot(1, true);
    EXPECT_TRUE(SaveSlotFacade::_pHasCurrentSlotLoaded());
    EXPECT_EQ(SaveSlotFacade::GetInt("CC_GEMS", 0), 9);
    EXPECT_FALSE(engine::DeviceStore::HasKey("slot1_CC_GEMS"));
    EXPECT_TRUE(_cloud->Slot("V").has_value());
}

// A failed cloud read leaves the slot not loaded (its device copy in place) until it is tried again, at
// the next login check or at the next slot change, rather than for the rest of the run.
class SaveSlotRetryTests : public SaveSlotFacadeTests, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveSlotRetryTests, AFailedLoadOfTheCurrentSlotIsTriedAgainAtTheNextLoginCheckOrSlotChange) {
    const bool bySlotChange = GetParam();
    SaveSlotFacade::SetCurrentSlot(0, true);
    SaveSlotFacade::SetInt("CC_COINS", 250);
    // Lists the outcomes of the coming reads. With one entry only the first read fails, and the
    // second attempt succeeds.
    _cloud->readStatuses = {Status::ErrorNetwork};
    MoveSlotsToTheCloud();
    EXPECT_FALSE(SaveSlotFacade::_pHasCurrentSlotLoaded());
    EXPECT_EQ(engine::DeviceStore::GetInt("slot0_CC_COINS"), 250);
    if (bySlotChange) {
        SaveSlotFacade::SetCurrentSlot(0, true);
    } else {
        EXPECT_TRUE(SaveSlotFacade::RetryFailedSlotLoad());
    }
    EXPECT_TRUE(SaveSlotFacade::_pHasCurrentSlotLoaded());
    EXPECT_EQ(SaveSlotFacade::GetInt("CC_COINS", 0), 250);
    EXPECT_FALSE(engine::DeviceStore::HasKey("slot0_CC_COINS"));
    EXPECT_TRUE(_cloud->Slot("U").has_value());
    // Nothing is left to retry once the slot has loaded, which the false return says.
    EXPECT_FALSE(SaveSlotFacade::RetryFailedSlotLoad());
}

// Bool() runs the test twice: false takes the login check, true the slot change.
INSTANTIATE_TEST_SUITE_P(LoginCheckAndSlotChange, SaveSlotRetryTests, ::testing::Bool());

TEST_F(SaveSlotFacadeTests, AFailedMigrationKeepsTheDeviceCopyIntact) {
    SaveSlotFacade::SetCurrentSlot(0, true);
    SaveSlotFacade::SetInt("CC_COINS", 250);
    SaveSlotFacade::SetString("CC_NAME", "Ann");
    // Here the read succeeds and the save that should carry the keys over fails, so deleting the
    // device keys before that answer would lose them.
    _cloud->saveStatuses = {Status::ErrorNetwork};
    MoveSlotsToTheCloud();
    EXPECT_EQ(_cloud->calls.size(), 2u);  // one read and the migration's save, not tried again at once
    EXPECT_FALSE(SaveSlotFacade::_pHasCurrentSlotLoaded());
    EXPECT_EQ(engine::DeviceStore::GetInt("slot0_CC_COINS"), 250);
    EXPECT_EQ(engine::DeviceStore::GetString("slot0_CC_NAME"), "Ann");
    // The key list is in the order of first writing, and it enters itself right after the first
    // key, which puts SDGKLK between the two.
    EXPECT_EQ(engine::DeviceStore::GetString("slot0_SDGKLK"), "CC_COINS:INT;SDGKLK:STRING;CC_NAME:STRING");
    EXPECT_FALSE(_cloud->Slot("U").has_value());
    EXPECT_EQ(SaveSlotFacade::GetInt("CC_COINS", 0), 250);  // still readable from the device copy
    SaveSlotFacade::RetryFailedSlotLoad();
    EXPECT_TRUE(SaveSlotFacade::_pHasCurrentSlotLoaded());
    EXPECT_EQ(SaveSlotFacade::GetString("CC_NAME", std::nullopt), "Ann");
    EXPECT_FALSE(engine::DeviceStore::HasKey("slot0_CC_NAME"));
}

// ---- Profiles and their slots ----------------------------------------------------------------------

TEST_F(SaveSlotFacadeTests, ProfilesKeepTheirSlotsAcrossStartsAndAnIdWithTheSeparatorIsRefused) {
    {
        SaveSlotProfileList profiles("PKvxF_PIL");
        // Starts at a value no call returns, so a call that leaves the slot untouched would show.
        int32_t slot = -7;
        EXPECT_TRUE(profiles.RememberProfileId("A", slot));
        EXPECT_EQ(slot, 0);
        EXPECT_TRUE(profiles.RememberProfileId("B", slot));
        EXPECT_EQ(slot, 1);
        // "|" joins the stored ids, so "C|D" would read back as two profiles and shift the slots
        // after it. The refusal also sets the slot to -1.
        EXPECT_FALSE(profiles.RememberProfileId("C|D", slot));
        EXPECT_EQ(slot, -1);
        // A known id gets its old position back and is not added again, so the list stays "A|B".
        EXPECT_TRUE(profiles.RememberProfileId("A", slot));
        EXPECT_EQ(slot, 0);
        EXPECT_EQ(engine::DeviceStore::GetString("PKvxF_PIL"), "A|B");
        EXPECT_EQ(_log.CountContaining("[SaveSlotProfileList] RememberProfileId: A profile id may not hold \"|\""), 1u);
    }
    // A new list on the same key stands for the next start; it knows B only from the device store.
    SaveSlotProfileList restarted("PKvxF_PIL");
    int32_t slot = -7;
    EXPECT_TRUE(restarted.RememberProfileId("B", slot));
    EXPECT_EQ(slot, 1);
    EXPECT_TRUE(restarted.RememberProfileId("E", slot));
    EXPECT_EQ(slot, 2);
    restarted.ForgetProfileId("A");
    // A profile's slot is its position in the list, so a forgotten id is replaced by "X" rather
    // than removed. Otherwise B would move from slot 1 to 0 and E from 2 to 1.
    EXPECT_EQ(engine::DeviceStore::GetString("PKvxF_PIL"), "X|B|E");
    EXPECT_TRUE(restarted.RememberProfileId("E", slot));
    EXPECT_EQ(slot, 2);
}
