/*
 * Checks the facade that routes typed reads and writes to a global group or a named one, and that
 * saves, loads, counts, copies and deletes over all groups together. Most calls on the device
 * store answer before they return, while memory backends count operations, fail on request or hold
 * their answers back. Answers and events are collected in one trace, so a single comparison covers
 * their order, their number and their result. The lock tests show that a holder is known by its
 * address, and that the facade refuses changes while the groups themselves do not.
 */
#include "savedata/facade/SaveDataFacade.h"

#include "tests/savedata/SaveDataTestSupport.h"

#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using BraskEngine::DOnLoadSaveResult;
using BraskEngine::SaveData::SaveDataFacade;
using BraskEngine::SaveData::SaveDataGroup;
using BraskEngine::SaveData::SaveDataGroupPtr;
using savedata_testing::MemoryBackend;
using BackendParams = SaveDataGroup::BackendParams;

namespace {

// The facade in a run of its own, on the device store; groups on memory backends where the test counts.
class SaveDataFacadeTests : public ::testing::Test {
protected:
    // True selects prefixed keys, so "A" in group TEC is stored as "TEC_A". Creation loads the
    // backend once, before a test changes loadResult or deferAnswers.
    SaveDataGroupPtr GroupOn(const std::string& id, const std::shared_ptr<MemoryBackend>& backend) {
        return SaveDataFacade::CreateSaveDataGroup(id, BackendParams::NonDefaultBackend(backend, true));
    }

    // Builds a callback that adds its name and result to the trace, for example "save false". A
    // callback that is called twice, or not at all, shows up as an extra or absent entry.
    DOnLoadSaveResult Record(const std::string& name) {
        return DOnLoadSaveResult(
            [this, name](bool success) { _trace.push_back(name + (success ? " true" : " false")); });
    }

    engine::Engine _engine;
    engine::LogCapture _log;
    std::shared_ptr<MemoryBackend> _memory = std::make_shared<MemoryBackend>();
    std::vector<std::string> _trace;
};

// Has no content because accessors are compared by address; two live objects have different ones.
struct Owner {};

}  // namespace

TEST_F(SaveDataFacadeTests, TypedValuesLiveInTheGlobalGroupUnderPlainKeysAndInNamedGroupsUnderPrefixedOnes) {
    SaveDataFacade::SetFloat("SSFC_MV", 0.5f);
    SaveDataFacade::SetBool("SSFC_MM", true);
    const SaveDataGroupPtr events = SaveDataFacade::FindOrCreateSaveDataGroup("TEC");
    SaveDataFacade::SetString("TIMERS", "t", events);
    events->SetString("OTHER", "o");
    EXPECT_EQ(SaveDataFacade::GetFloat("SSFC_MV", 0), 0.5f);
    EXPECT_TRUE(SaveDataFacade::GetBool("SSFC_MM", false));
    EXPECT_TRUE(SaveDataFacade::HasKey("SSFC_MV"));
    // A lookup in a named group does not fall back to the global group.
    EXPECT_FALSE(SaveDataFacade::HasKey("SSFC_MV", events));
    EXPECT_EQ(SaveDataFacade::GetString("TIMERS", std::nullopt, events), "t");
    EXPECT_EQ(events->GetString("missing", "default"), "default");
    // Values reach the device store as soon as they are set, before any save: global keys as they
    // are, named ones behind the group's id.
    EXPECT_EQ(engine::DeviceStore::GetFloat("SSFC_MV"), 0.5f);
    EXPECT_EQ(engine::DeviceStore::GetString("TEC_TIMERS"), "t");
    ASSERT_TRUE(engine::DeviceStore::Save());  // key lists are written once, at the save
    // Entries are key and type, and the list also contains its own key. That entry is second,
    // after the first value that was written.
    EXPECT_EQ(engine::DeviceStore::GetString("SDGKLK"), "SSFC_MV:FLOAT;SDGKLK:STRING;SSFC_MM:BOOL");
    EXPECT_EQ(SaveDataFacade::FindOrCreateSaveDataGroup("TEC"), events);
    EXPECT_EQ(SaveDataFacade::GetFloat("missing", 2.5f), 2.5f);
}

TEST_F(SaveDataFacadeTests, EveryTypedMemberReadsBackWhatItWrote) {
    const SaveDataGroupPtr group = SaveDataFacade::CreateSaveDataGroup("slot0");
    const engine::DateTime when(2024, 6, 15, 13, 5, 9, engine::DateTimeKind::Utc);
    // A null group stands for the global group, so the same calls run once against each kind of
    // target.
    for (const SaveDataGroupPtr& target : {SaveDataGroupPtr(), group}) {
        SaveDataFacade::SetBool("bo", true, target);
        SaveDataFacade::SetInt("in", -1, target);
        SaveDataFacade::SetLong("lo", -2, target);
        SaveDataFacade::SetULong("ul", 3, target);
        SaveDataFacade::SetFloat("fl", 0.25f, target);
        SaveDataFacade::SetDouble("do", 0.5, target);
        SaveDataFacade::SetString("st", "s", target);
        SaveDataFacade::SetDateTime("dt", when, target);
        EXPECT_TRUE(SaveDataFacade::GetBool("bo", false, target));
        EXPECT_EQ(SaveDataFacade::GetInt("in", 0, target), -1);
        EXPECT_EQ(SaveDataFacade::GetLong("lo", 0, target), -2);
        EXPECT_EQ(SaveDataFacade::GetULong("ul", 0, target), 3u);
        EXPECT_EQ(SaveDataFacade::GetFloat("fl", 0, target), 0.25f);
        EXPECT_EQ(SaveDataFacade::GetDouble("do", 0, target), 0.5);
        EXPECT_EQ(SaveDataFacade::GetString("st", std::nullopt, target), "s");
        EXPECT_EQ(SaveDataFacade::GetDateTime("dt", engine::DateTime(), target), when);
        SaveDataFacade::DeleteKey("st", target);
        EXPECT_FALSE(SaveDataFacade::HasKey("st", target));
    }
    // Eight keys were written and "st" was deleted, which leaves 7 per group and 14 over both. The
    // key list is not counted.
    EXPECT_EQ(SaveDataFacade::CountKeys(group), 7);
    EXPECT_EQ(SaveDataFacade::CountKeys(), 14);
}

// The facade's save event fires before any group saves, and its loaded event fires before the
// caller's callback. A save alone does not make the facade count as loaded.
TEST_F(SaveDataFacadeTests, WithDeviceStoreGroupsSaveAndLoadAnswerBeforeTheyReturnAndOnSaveComesFirst) {
    const SaveDataGroupPtr events = SaveDataFacade::CreateSaveDataGroup("TEC");
    SaveDataFacade::_pOnSave().Subscribe([this] { _trace.emplace_back("on save"); });
    SaveDataFacade::_pOnLoaded().Subscribe([this] { _trace.emplace_back("on loaded"); });
    events->OnSave().Subscribe([this] { _trace.emplace_back("TEC saves"); });
    SaveDataFacade::Save(Record("save"));
    EXPECT_FALSE(SaveDataFacade::_pHasLoaded());
    SaveDataFacade::Load(Record("load"));
    EXPECT_TRUE(SaveDataFacade::_pHasLoaded());
    EXPECT_EQ(_trace, (std::vector<std::string>{"on save", "TEC saves", "save true", "on loaded", "load true"}));
}

TEST_F(SaveDataFacadeTests, WhatOnSaveSubscribersWriteIsPartOfThatSave) {
    const SaveDataGroupPtr group = GroupOn("ST", _memory);
    SaveDataFacade::_pOnSave().Subscribe([&group] { group->SetFloat("ST_E", 1.5f); });
    // Drops what the creation of the group recorded, so that only operations of the save below
    // remain.
    _memory->operations.clear();
    SaveDataFacade::Save({});
    ASSERT_FALSE(_memory->operations.empty());
    // The write made in the event has to come before the backend's Save, or it would be missing
    // from the stored data until the next save.
    EXPECT_EQ(_memory->operations.back(), "Save");
    // The prefix "ST_" in front of the key "ST_E".
    EXPECT_EQ(_memory->GetFloat("ST_ST_E", 0), 1.5f);
}

// One failing group turns the joined answer false but does not stop the others, hence the one save
// on the memory backend. For a load, having no backend is not a failure.
TEST_F(SaveDataFacadeTests, AGroupWithoutABackendMakesSaveAnswerFalseWhileTheOthersSaveAndLoadsAnswerTrue) {
    const SaveDataGroupPtr device = GroupOn("TEC", _memory);
    SaveDataFacade::CreateSaveDataGroup("slot1", BackendParams::NO_BACKEND);
    SaveDataFacade::Save(Record("save"));
    SaveDataFacade::Load(Record("load"));
    EXPECT_EQ(_trace, (std::vector<std::string>{"save false", "load true"}));
    EXPECT_EQ(_memory->saves, 1);
}

TEST_F(SaveDataFacadeTests, ALoadWithAFailingGroupAnswersFalseAndNeitherCountsAsLoadedNorFires) {
    GroupOn("TEC", _memory);
    const SaveDataGroupPtr other = SaveDataFacade::CreateSaveDataGroup("OTHER");
    // Set after the group's creation, whose own load therefore succeeded; the single logged error
    // belongs to the facade's load.
    _memory->loadResult = false;
    SaveDataFacade::_pOnLoaded().Subscribe([this] { _trace.emplace_back("on loaded"); });
    SaveDataFacade::Load(Record("load"));
    EXPECT_EQ(_trace, (std::vector<std::string>{"load false"}));
    EXPECT_FALSE(SaveDataFacade::_pHasLoaded());
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] Load.OnResult: False"), 1u);
}

TEST_F(SaveDataFacadeTests, WhileLockedEveryWriterIsRefusedByNameAndReadsStillWork) {
    // Written before the lock, so the final read can show that none of the refused writes changed
    // it.
    SaveDataFacade::SetInt("A", 1);
    const SaveDataGroupPtr group = GroupOn("TEC", _memory);
    const Owner owner;
    ASSERT_TRUE(SaveDataFacade::RequestExclusiveAccess(&owner));
    EXPECT_TRUE(SaveDataFacade::_pIsLocked());
    SaveDataFacade::_pOnSave().Subscribe([this] { _trace.emplace_back("on save"); });
    // Each call has to log its own operation name exactly once. Save and Load must also still call
    // back with false, so that a caller waiting for an answer gets one.
    const std::vector<std::pair<std::string, std::function<void()>>> refused{
        {"SetBool", [] { SaveDataFacade::SetBool("A", true); }},
        {"SetInt", [] { SaveDataFacade::SetInt("A", 2); }},
        {"SetLong", [] { SaveDataFacade::SetLong("A", 2); }},
        {"SetULong", [] { SaveDataFacade::SetULong("A", 2); }},
        {"SetFloat", [] { SaveDataFacade::SetFloat("A", 2); }},
        {"SetDouble", [] { SaveDataFacade::SetDouble("A", 2); }},
        {"SetString", [] { SaveDataFacade::SetString("A", "2"); }},
        {"SetDateTime", [] { SaveDataFacade::SetDateTime("A", engine::DateTime()); }},
        {"DeleteKey", [] { SaveDataFacade::DeleteKey("A"); }},
        {"DeleteAll", [] { SaveDataFacade::DeleteAll(); }},
        {"Save", [this] { SaveDataFacade::Save(Record("save")); }},
        {"Load", [this] { SaveDataFacade::Load(Record("load")); }},
        {"CreateSaveDataGroup", [] { EXPECT_EQ(SaveDataFacade::CreateSaveDataGroup("NEW"), nullptr); }},
    };
    for (const auto& [operation, call] : refused) {
        call();
        EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataFacade] " + operation + ": Save data is locked!"), 1u)
            << operation;
    }
    // Kept out of the table because its message carries no operation name.
    SaveDataFacade::DeleteSaveDataGroup("TEC");
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataFacade] Save data is locked!"), 1u);
    // There is no "on save" entry: a refused save stops before the event, so subscribers do not
    // write into locked data.
    EXPECT_EQ(_trace, (std::vector<std::string>{"save false", "load false"}));
    EXPECT_EQ(SaveDataFacade::GetInt("A", 0), 1);
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("TEC"), group);
    // The refused creation has registered nothing.
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("NEW"), nullptr);
    EXPECT_EQ(_memory->saves, 0);
    group->SetInt("direct", 1);  // a group's own operations are not the facade's to refuse
    EXPECT_EQ(group->GetInt("direct", 0), 1);
}

TEST_F(SaveDataFacadeTests, TheLockBelongsToOneAccessorAtATime) {
    const Owner a;
    const Owner b;
    EXPECT_TRUE(SaveDataFacade::RequestExclusiveAccess(&a));
    // The holder may ask again. Requests are not counted: the single release below frees the lock.
    EXPECT_TRUE(SaveDataFacade::RequestExclusiveAccess(&a));
    EXPECT_FALSE(SaveDataFacade::RequestExclusiveAccess(&b));
    EXPECT_FALSE(SaveDataFacade::ReleaseExclusiveAccess(&b));
    EXPECT_TRUE(SaveDataFacade::ReleaseExclusiveAccess(&a));
    // Releasing when nobody holds the lock answers true, while releasing someone else's lock
    // answers false.
    EXPECT_TRUE(SaveDataFacade::ReleaseExclusiveAccess(&b));
    EXPECT_FALSE(SaveDataFacade::_pIsLocked());
    // Null cannot identify a holder, so both calls refuse it even though the lock is free.
    EXPECT_FALSE(SaveDataFacade::RequestExclusiveAccess(nullptr));
    EXPECT_FALSE(SaveDataFacade::ReleaseExclusiveAccess(nullptr));
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataFacade] RequestExclusiveAccess: Null accessor"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataFacade] ReleaseExclusiveAccess: Null accessor"), 1u);
}

// The overloads that take an accessor are the way to load or delete during a lock. They need the
// lock to be held, and held by that accessor; the two refusals have different messages.
TEST_F(SaveDataFacadeTests, TheHoldersLoadAndDeleteRunOnlyForTheHolder) {
    const SaveDataGroupPtr group = GroupOn("TEC", _memory);
    group->SetInt("A", 1);
    const Owner a;
    const Owner b;
    SaveDataFacade::Load(&a, Record("not locked"));
    SaveDataFacade::DeleteAll(&a, group);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataFacade] Load: Save data is not locked!"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataFacade] DeleteAll: Save data is not locked!"), 1u);
    SaveDataFacade::RequestExclusiveAccess(&b);
    SaveDataFacade::Load(&a, Record("other"));
    SaveDataFacade::DeleteAll(&a, group);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataFacade] Load: Save data is locked to another accessor"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataFacade] DeleteAll: Save data is locked to another accessor"),
              1u);
    // Neither of the two refused deletes has touched the group.
    EXPECT_EQ(group->GetInt("A", 0), 1);
    // The plain Load would be refused at this point; naming the holder lets it through.
    SaveDataFacade::Load(&b, Record("holder"));
    SaveDataFacade::DeleteAll(&b, group);
    EXPECT_EQ(_trace, (std::vector<std::string>{"not locked false", "other false", "holder true"}));
    EXPECT_FALSE(group->HasKey("A"));
    EXPECT_TRUE(SaveDataFacade::_pHasLoaded());
}

TEST_F(SaveDataFacadeTests, CreatingAnExistingGroupIsLoggedAndAnswersTheFirst) {
    const SaveDataGroupPtr first = SaveDataFacade::CreateSaveDataGroup("TEC");
    const SaveDataGroupPtr second = SaveDataFacade::CreateSaveDataGroup("TEC");
    EXPECT_EQ(second, first);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataFacade] CreateSaveDataGroup: Group already exists:TEC"), 1u);
    // A group loads itself when it is created, without a Load of the facade.
    EXPECT_TRUE(first->_pHasLoaded());
}

// The global group has no name to be found by. Its key "A" is stored plainly and that of the named
// group as "global_A", so both values exist side by side.
TEST_F(SaveDataFacadeTests, TheGlobalGroupIsNoNamedGroupAndANamedGroupGlobalIsAnotherOne) {
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("global"), nullptr);
    const SaveDataGroupPtr named = SaveDataFacade::CreateSaveDataGroup("global");
    SaveDataFacade::SetInt("A", 1, named);
    SaveDataFacade::SetInt("A", 2);
    EXPECT_EQ(engine::DeviceStore::GetInt("global_A"), 1);
    EXPECT_EQ(engine::DeviceStore::GetInt("A"), 2);
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("global"), named);
}

TEST_F(SaveDataFacadeTests, ADeletedGroupLosesItsKeysAndIsNeverAnsweredAgain) {
    const SaveDataGroupPtr group = SaveDataFacade::CreateSaveDataGroup("X");
    group->SetInt("A", 1);
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("X"), group);  // now the cached lookup
    SaveDataFacade::DeleteSaveDataGroup("X");
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("X"), nullptr);
    EXPECT_FALSE(engine::DeviceStore::HasKey("X_A"));
    // The group's key list goes too, so no entry of the old group is left for a new one with the
    // same id.
    EXPECT_FALSE(engine::DeviceStore::HasKey("X_SDGKLK"));
    SaveDataGroupPtr created;
    const SaveDataGroupPtr again = SaveDataFacade::FindOrCreateSaveDataGroup(
        "X", SaveDataFacade::DOnCreate([&created](const SaveDataGroupPtr& made) { created = made; }));
    // The old group is still held here, so the new one cannot have the same address and the
    // comparison is reliable.
    EXPECT_NE(again, group);
    EXPECT_EQ(created, again);
    EXPECT_EQ(again->GetInt("A", 0), 0);
}

TEST_F(SaveDataFacadeTests, FindOrCreateMovesAnExistingGroupOnlyWhenItsParametersDiffer) {
    const SaveDataGroupPtr group = GroupOn("TEC", _memory);
    int created = 0;
    const SaveDataFacade::DOnCreate onCreate([&created](const SaveDataGroupPtr&) { ++created; });
    EXPECT_EQ(
        SaveDataFacade::FindOrCreateSaveDataGroup("TEC", BackendParams::NonDefaultBackend(_memory, true), {}, onCreate),
        group);
    // Still only the load from the creation: equal parameters do not cause another one.
    EXPECT_EQ(_memory->loads, 1);
    // Different parameters move the same group object to the default backend. The callback stays
    // silent, as it is for new groups only.
    EXPECT_EQ(SaveDataFacade::FindOrCreateSaveDataGroup("TEC", BackendParams::DEFAULT_GROUP, {}, onCreate), group);
    EXPECT_EQ(group->_pBackend(), SaveDataFacade::_pDefaultBackend());
    EXPECT_EQ(created, 0);
}

// Groups on the default backend follow it to the new one, the global group included, and keep
// their key form: "A" and "TEC_B". A group with a backend of its own is neither moved nor loaded
// again.
TEST_F(SaveDataFacadeTests, ANewDefaultBackendTakesTheGroupsOnTheDefaultWithTheirData) {
    SaveDataFacade::SetInt("A", 1);
    const SaveDataGroupPtr named = SaveDataFacade::CreateSaveDataGroup("TEC");
    named->SetInt("B", 2);
    const SaveDataGroupPtr own = GroupOn("OWN", _memory);
    const std::shared_ptr<BraskEngine::ISaveDataBackend> device = SaveDataFacade::_pDefaultBackend();
    SaveDataFacade::SetDefaultBackend(device);  // the current default: nothing happens
    EXPECT_EQ(_memory->loads, 1);

    auto next = std::make_shared<MemoryBackend>("Next");
    SaveDataFacade::SetDefaultBackend(next);
    EXPECT_EQ(SaveDataFacade::_pDefaultBackend(), next);
    EXPECT_EQ(next->GetInt("A", 0), 1);
    EXPECT_EQ(next->GetInt("TEC_B", 0), 2);
    // The data is moved, not copied: the old store no longer has the key.
    EXPECT_FALSE(engine::DeviceStore::HasKey("TEC_B"));
    EXPECT_EQ(SaveDataFacade::GetInt("A", 0), 1);
    EXPECT_EQ(own->_pBackend(), _memory);
    EXPECT_EQ(_memory->loads, 1);
}

TEST_F(SaveDataFacadeTests, DeleteAllCountKeysAndCopyToWithoutAGroupCoverEveryGroup) {
    SaveDataFacade::SetInt("A", 1);
    const SaveDataGroupPtr named = SaveDataFacade::CreateSaveDataGroup("TEC");
    named->SetInt("B", 2);
    named->SetInt("C", 3);
    EXPECT_EQ(SaveDataFacade::CountKeys(), 3);
    SaveDataFacade::CopyTo(_memory, true);
    // With prefixes switched on, the global group's keys are copied behind "global_", although its
    // own storage uses plain keys.
    EXPECT_EQ(_memory->GetInt("global_A", 0), 1);
    EXPECT_EQ(_memory->GetInt("TEC_C", 0), 3);
    SaveDataFacade::DeleteAll();
    EXPECT_EQ(SaveDataFacade::CountKeys(), 0);
    // Deleting everything removes the keys but keeps the groups registered, unlike
    // DeleteSaveDataGroup.
    EXPECT_EQ(SaveDataFacade::FindSaveDataGroup("TEC"), named);
    EXPECT_FALSE(engine::DeviceStore::HasKey("TEC_B"));
}

// The refusal comes from the group, so the message names the group and the key. A read is not an
// error and answers the given default, here 3.
TEST_F(SaveDataFacadeTests, AGroupWithoutABackendRefusesWritesThroughTheFacade) {
    const SaveDataGroupPtr slot = SaveDataFacade::CreateSaveDataGroup("slot1", BackendParams::NO_BACKEND);
    SaveDataFacade::SetFloat("k", 1, slot);
    SaveDataFacade::SetBool("k", true, slot);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(slot1)] SetFloat( k ): No backend"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(slot1)] SetBool( k ): No backend"), 1u);
    EXPECT_EQ(SaveDataFacade::GetFloat("k", 3, slot), 3);
}

TEST_F(SaveDataFacadeTests, AnswersOfGroupsOnAnotherThreadAreJoinedOnTheMainThread) {
    GroupOn("CLOUD", _memory);
    // Switched on after the group exists, so the load at its creation is still answered at once.
    _memory->deferAnswers = true;
    // Collecting thread ids checks two things in one comparison: that there was one answer, and
    // that it came on the main thread.
    std::vector<std::thread::id> answeredOn;
    SaveDataFacade::Save(DOnLoadSaveResult([&answeredOn](bool success) {
        EXPECT_TRUE(success);
        answeredOn.push_back(std::this_thread::get_id());
    }));
    EXPECT_TRUE(answeredOn.empty());
    _memory->AnswerNextFromThread();
    EXPECT_TRUE(answeredOn.empty());
    // The answer from the other thread waits until the next frame delivers it.
    _engine.Step();
    EXPECT_EQ(answeredOn, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(SaveDataFacadeTests, SavesAndLoadsOfGroupsThatAnswerLaterAreJoinedIntoOneAnswerAfterTheLastGroup) {
    auto cloud = std::make_shared<MemoryBackend>("Cloud");
    GroupOn("CLOUD", _memory);
    GroupOn("OTHER", cloud);
    _memory->deferAnswers = true;
    cloud->deferAnswers = true;
    SaveDataFacade::_pOnLoaded().Subscribe([this] { _trace.emplace_back("on loaded"); });

    // Here the group that answers last fails; the success of the first must neither be reported
    // early nor hide the failure.
    cloud->saveResult = false;
    SaveDataFacade::Save(Record("save"));
    _memory->AnswerNextFromThread();
    _engine.Step();
    EXPECT_TRUE(_trace.empty()) << "one group has not answered yet";
    cloud->AnswerNextFromThread();
    _engine.Step();
    // A further frame shows that the answer does not come a second time.
    _engine.Step();
    EXPECT_EQ(_trace, (std::vector<std::string>{"save false"}));

    _trace.clear();
    _memory->loadResult = false;
    SaveDataFacade::Load(Record("load"));
    // Answers on the calling thread this time, but the facade still waits for the other group.
    cloud->AnswerNext();
    EXPECT_TRUE(_trace.empty());
    _memory->AnswerNextFromThread();
    _engine.Step();
    EXPECT_EQ(_trace, (std::vector<std::string>{"load false"}));
    EXPECT_FALSE(SaveDataFacade::_pHasLoaded());

    _trace.clear();
    _memory->loadResult = true;
    SaveDataFacade::Load(Record("load"));
    _memory->AnswerNextFromThread();
    cloud->AnswerNextFromThread();
    // Both answers came from other threads and a single frame handles them. The loaded event again
    // precedes the callback, and the failed load before has not prevented this one.
    _engine.Step();
    EXPECT_EQ(_trace, (std::vector<std::string>{"on loaded", "load true"}));
    EXPECT_TRUE(SaveDataFacade::_pHasLoaded());
}
