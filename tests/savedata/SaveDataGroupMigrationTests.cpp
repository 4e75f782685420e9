#include "savedata/group/SaveDataGroup.h"

#include "tests/savedata/SaveDataTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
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
        _group.WriteKeyList();  // as a save writes it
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

// A change asked for after the failure replaces it, also one to the backend the group stayed on: a later
// retry would otherwise move the group where nobody wants it any more.
TEST_F(SaveDataGroupMigrationTests, AChangeBackToTheBackendTheGroupStayedOnLeavesNoFailedChangeToRetry) {
    _new->loadResult = false;
    MoveToNew();
    ASSERT_TRUE(_group._pHasFailedBackendChange());

    _new->loadResult = true;
    _group.SetBackend(On(_old, true));
    EXPECT_FALSE(_group._pHasFailedBackendChange());
    EXPECT_FALSE(_group.RetryFailedBackendChange());
    EXPECT_EQ(_group._pBackend(), _old);
    EXPECT_EQ(_old->GetInt("TEC_A", 0), 1);
    EXPECT_TRUE(_new->values.empty());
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

// The copy writes only what it can read: a key it cannot read (stored but of unknown type, or listed
// with a type its stored value does not have) stays on the old backend, listed there, and nothing else
// stays behind.
TEST_F(SaveDataGroupMigrationTests, AMigrationDeletesOnlyTheKeysItCopied) {
    const struct {
        const char* name;
        std::function<void(MemoryBackend& old, Group& group)> prepare;
        const char* keptKey;
        const char* keptList;
    } cases[] = {
        {"a stored key of unknown type",
         [](MemoryBackend& old, Group& group) {
             old.SetInt("TEC_X", 7);
             EXPECT_TRUE(group.HasKey("X"));  // listed as UNKNOWN from now on
         },
         "TEC_X", "X:UNKNOWN;SDGKLK:STRING"},
        {"a listed INT holding text", [](MemoryBackend& old, Group&) { old.SetString("TEC_A", "not a number"); },
         "TEC_A", "A:INT;SDGKLK:STRING"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _old->values.clear();
        _new->values.clear();
        Group group("TEC", On(_old, true));
        group.SetInt("A", 1);
        group.SetString("B", "b");
        c.prepare(*_old, group);
        const MemoryBackend::Value kept = _old->values.at(c.keptKey);
        _log.Clear();
        group.SetBackend(On(_new, false));
        EXPECT_EQ(_old->values.at(c.keptKey), kept) << "the value the copy could not read stays";
        EXPECT_EQ(_old->Text("TEC_SDGKLK"), c.keptList);
        EXPECT_EQ(_old->values.size(), 2u) << "everything copied has gone";
        EXPECT_EQ(_new->Text("B"), "b");
        EXPECT_EQ(_log.Count(engine::LogType::Warning,
                             "[SaveDataGroup(TEC)] Migration: 1 keys could not be copied and stay on " +
                                 _old->_pSaveDataBackendId()),
                  1u);
    }
}

// What is written while the new backend loads is kept whatever the load's answer: on the old backend
// when the load fails, and migrated (or copied onto the new backend's own data) when it succeeds.
TEST_F(SaveDataGroupMigrationTests, WritesDuringABackendChangeAreKeptWhateverTheLoadAnswers) {
    _new->deferAnswers = true;
    _new->loadResult = false;
    MoveToNew();
    _group.SetInt("A", 2);
    _group.SetInt("C", 5);
    _new->AnswerNext();
    EXPECT_EQ(_group._pBackend(), _old);
    EXPECT_EQ(_group.GetInt("A", 0), 2);
    EXPECT_EQ(_group.GetInt("C", 0), 5);
    EXPECT_EQ(_old->GetInt("TEC_C", 0), 5);

    _new->loadResult = true;
    _group.RetryFailedBackendChange();
    _group.SetInt("D", 9);  // during the retried load
    _new->AnswerNext();
    _new->AnswerNext();  // the migration's save
    EXPECT_EQ(_group._pBackend(), _new);
    EXPECT_EQ(_new->GetInt("A", 0), 2);
    EXPECT_EQ(_new->GetInt("C", 0), 5);
    EXPECT_EQ(_new->GetInt("D", 0), 9);
    EXPECT_EQ(_group.CountKeys(), 4);

    // A backend with data of its own takes the values written while it loaded.
    auto third = std::make_shared<MemoryBackend>("third");
    third->SetString("SDGKLK", "E:INT");
    third->SetInt("E", 3);
    third->deferAnswers = true;
    _group.SetBackend(On(third, false));
    _group.SetInt("A", 4);
    third->AnswerNext();
    EXPECT_EQ(_group._pBackend(), third);
    EXPECT_EQ(_group.GetInt("A", 0), 4);
    EXPECT_EQ(_group.GetInt("E", 0), 3);
}
