#include "savedata/group/SaveDataGroup.h"

#include "tests/savedata/SaveDataTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using BraskEngine::DOnLoadSaveResult;
using BraskEngine::SaveData::SaveDataGroup;
using savedata_testing::MemoryBackend;

namespace {

// A group "TEC" holding A = 1 and B = "b" on the old backend (prefixed keys), about to move to the new one
// (plain keys).
class SaveDataGroupMigrationTests : public savedata_testing::BackendsFixture {
protected:
    class Group : public SaveDataGroup {
    public:
        using SaveDataGroup::MigrateFrom;
        using SaveDataGroup::SaveDataGroup;
    };

    SaveDataGroupMigrationTests() {
        _group.SetInt("A", 1);
        _group.SetString("B", "b");
        _group.OnLoaded().Subscribe([this] { ++_loadedEvents; });
        _old->operations.clear();
    }

    void MoveToNew() { _group.SetBackend(On(_new, false)); }

    Group _group{"TEC", On(_old, true)};
    int _loadedEvents = 0;
};

const char* const OLD_KEY_LIST = "A:INT;SDGKLK:STRING;B:STRING";

}  // namespace

TEST_F(SaveDataGroupMigrationTests, MovingToAnEmptyBackendCopiesEveryKeySavesAndOnlyThenDeletesTheOldKeys) {
    MoveToNew();
    EXPECT_EQ(_new->GetInt("A", 0), 1);
    EXPECT_EQ(_new->Text("B"), "b");
    EXPECT_EQ(_new->Text("SDGKLK"), OLD_KEY_LIST);
    EXPECT_EQ(_new->operations.front(), "Load");
    EXPECT_EQ(_new->operations.back(), "Save");
    EXPECT_EQ(_old->operations,
              (std::vector<std::string>{"DeleteKey TEC_A", "DeleteKey TEC_SDGKLK", "DeleteKey TEC_B", "Save"}));
    EXPECT_TRUE(_old->values.empty());
    EXPECT_EQ(_group.GetInt("A", 0), 1);
    EXPECT_EQ(_group.CountKeys(), 2);
    EXPECT_TRUE(_group._pHasLoaded());
    EXPECT_FALSE(_group._pIsMigrating());
    EXPECT_EQ(_loadedEvents, 1);
}

TEST_F(SaveDataGroupMigrationTests, MovingToABackendThatHoldsKeysOfTheGroupCopiesAndDeletesNothing) {
    _new->SetString("SDGKLK", "C:INT");
    _new->SetInt("C", 3);
    MoveToNew();
    EXPECT_FALSE(_new->HasKey("A"));
    EXPECT_EQ(_new->saves, 0);
    EXPECT_TRUE(_old->operations.empty());
    EXPECT_EQ(_group.GetInt("C", 0), 3);
    EXPECT_EQ(_group.GetInt("A", 0), 0);
    EXPECT_EQ(_old->GetInt("TEC_A", 0), 1);
}

TEST_F(SaveDataGroupMigrationTests, TheMigrationWaitsUntilTheOldBackendIsAccessible) {
    _old->SetAccessible(false);
    MoveToNew();
    EXPECT_TRUE(_group._pIsMigrating());
    EXPECT_FALSE(_group._pHasLoaded());
    EXPECT_FALSE(_new->HasKey("A"));
    _old->SetAccessible(false);  // a change that leaves it inaccessible
    EXPECT_FALSE(_new->HasKey("A"));
    _old->SetAccessible(true);
    EXPECT_EQ(_new->GetInt("A", 0), 1);
    EXPECT_FALSE(_old->HasKey("TEC_A"));
    EXPECT_TRUE(_group._pHasLoaded());
    EXPECT_EQ(_old->AccessibleSubscribers(), 0u);
}

TEST_F(SaveDataGroupMigrationTests, AMigrationIsRefusedWhileOneRuns) {
    _old->SetAccessible(false);
    MoveToNew();
    std::vector<bool> answers;
    const auto oldList =
        std::make_shared<SaveDataGroup::KeyList>(_group, nullptr, SaveDataGroup::KeyList::DOnChanged());
    _group.MigrateFrom(oldList, On(_other, false), DOnLoadSaveResult([&answers](bool ok) { answers.push_back(ok); }));
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] MigrateFrom: Already migrating"), 1u);
    EXPECT_EQ(answers, std::vector<bool>{false});
    _old->SetAccessible(true);
    EXPECT_EQ(_new->GetInt("A", 0), 1);  // the running migration went on unaffected
    EXPECT_TRUE(_group._pHasLoaded());
}

// A change asked for while a migration waits must not turn the migration's writes to its own backend.
TEST_F(SaveDataGroupMigrationTests, AChangeAskedForDuringAMigrationWaitsForItToFinish) {
    _old->SetAccessible(false);
    MoveToNew();
    _group.SetBackend(On(_other, false));
    EXPECT_EQ(_group._pBackend(), _new);
    _old->SetAccessible(true);
    EXPECT_EQ(_group._pBackend(), _other);
    EXPECT_EQ(_other->GetInt("A", 0), 1);  // migrated on from the new backend
    EXPECT_FALSE(_new->HasKey("A"));
    EXPECT_FALSE(_old->HasKey("TEC_A"));
    EXPECT_TRUE(_group._pHasLoaded());
    EXPECT_EQ(_loadedEvents, 1);
}

// A failed load of the new backend would otherwise leave the group changing for the rest of the run,
// never loaded, on a backend that holds none of its data.
TEST_F(SaveDataGroupMigrationTests, AFailedLoadOfTheNewBackendLeavesTheGroupUsableOnItsDataUntilItIsTriedAgain) {
    _new->loadResult = false;
    MoveToNew();
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] Load.OnResult: False"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] SetBackend.OnLoadResult: False"), 1u);
    EXPECT_EQ(_group._pBackend(), _old);
    EXPECT_TRUE(_group._pHasLoaded());
    EXPECT_EQ(_loadedEvents, 1);
    EXPECT_TRUE(_group._pHasFailedBackendChange());
    EXPECT_EQ(_group.GetInt("A", 0), 1);
    _group.SetInt("A", 2);  // play goes on, on the old backend
    EXPECT_EQ(_old->GetInt("TEC_A", 0), 2);

    _new->loadResult = true;
    EXPECT_TRUE(_group.RetryFailedBackendChange());
    EXPECT_EQ(_group._pBackend(), _new);
    EXPECT_EQ(_new->GetInt("A", 0), 2);
    EXPECT_FALSE(_old->HasKey("TEC_A"));
    EXPECT_FALSE(_group._pHasFailedBackendChange());
    EXPECT_FALSE(_group.RetryFailedBackendChange());
    EXPECT_EQ(_loadedEvents, 2);
}

TEST_F(SaveDataGroupMigrationTests, AFailedSaveOfTheCopyKeepsTheOldDataAndLeavesTheNewBackendEmpty) {
    _new->saveResult = false;
    MoveToNew();
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] SetBackend.OnMigrateResult: False"), 1u);
    EXPECT_EQ(_group._pBackend(), _old);
    EXPECT_EQ(_old->GetInt("TEC_A", 0), 1);
    EXPECT_EQ(_old->Text("TEC_B"), "b");
    EXPECT_TRUE(_new->values.empty());
    EXPECT_TRUE(_group._pHasLoaded());
    EXPECT_EQ(_group.GetString("B", std::nullopt), "b");

    _new->saveResult = true;
    _group.RetryFailedBackendChange();
    EXPECT_EQ(_new->Text("B"), "b");
    EXPECT_TRUE(_old->values.empty());
}

TEST_F(SaveDataGroupMigrationTests, AFailedSaveOfTheOldBackendAfterTheCopyWasSavedFinishesOnTheNewBackend) {
    _old->saveResult = false;
    MoveToNew();
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] SetBackend.OnMigrateResult: False"), 1u);
    EXPECT_EQ(_group._pBackend(), _new);
    EXPECT_EQ(_group.GetInt("A", 0), 1);
    EXPECT_FALSE(_group._pHasFailedBackendChange());
    EXPECT_TRUE(_group._pHasLoaded());
}
