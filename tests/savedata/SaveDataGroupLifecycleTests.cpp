/*
 * Drives a SaveDataGroup through loads, saves and changes of backend, and checks which events
 * fire, in what order, and how often each backend is loaded. The memory backends answer at once
 * unless deferAnswers is set; then an answer waits for AnswerNext, which lets a test look at the
 * group halfway through a change. Watch and Record both append to _events, so one list shows how a
 * caller's callback falls among the group's own events. The later tests follow stored values as
 * they move from one backend to another.
 */
#include "savedata/group/SaveDataGroup.h"

#include "tests/savedata/SaveDataTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using BraskEngine::DOnLoadSaveResult;
using BraskEngine::SaveData::SaveDataGroup;
using savedata_testing::MemoryBackend;

namespace {

// Groups moving between memory backends; a trace of the group's events.
class SaveDataGroupLifecycleTests : public savedata_testing::BackendsFixture {
protected:
    // Records the group's loaded and save events.
    void Watch(SaveDataGroup& group) {
        // Called after the group is made, so the events of the load in the constructor are not in
        // the trace. The lambdas hold the fixture, which outlives the groups local to a test body.
        group.OnLoaded().Subscribe([this] { _events.emplace_back("loaded"); });
        group.OnNextLoaded().Subscribe([this] { _events.emplace_back("next loaded"); });
        group.OnSave().Subscribe([this] { _events.emplace_back("save"); });
        group.OnSaveResult().Subscribe([this](bool success) { _events.push_back(success ? "saved" : "not saved"); });
    }

    // Makes a callback that appends its name and answer, such as "load true". The name is captured
    // by value because a deferred answer runs the callback after this call has returned.
    DOnLoadSaveResult Record(const std::string& name) {
        return DOnLoadSaveResult(
            [this, name](bool success) { _events.push_back(name + (success ? " true" : " false")); });
    }

    std::vector<std::string> _events;
};

}  // namespace

TEST_F(SaveDataGroupLifecycleTests, AGroupOnABackendThatAnswersAtOnceHasLoadedWhenItIsMade) {
    // The key list has to be stored before the group is made: the constructor starts the load that
    // reads it, and this backend answers before the constructor returns.
    _old->SetString("TEC_SDGKLK", "A:INT");
    _old->SetInt("TEC_A", 5);
    SaveDataGroup group("TEC", On(_old, true));
    EXPECT_TRUE(group._pHasLoaded());
    EXPECT_FALSE(group._pIsLoading());
    EXPECT_EQ(_old->loads, 1);
    EXPECT_EQ(group.GetInt("A", 0), 5);
    EXPECT_EQ(group.CountKeys(), 1);

    // Neither parameter gives the group a backend to load from, so it starts as not loaded.
    for (const BackendParams& none : {BackendParams::NO_BACKEND, BackendParams::NULL_PARAMS}) {
        SaveDataGroup unplaced("slot1", none);
        EXPECT_FALSE(unplaced._pHasLoaded());
        EXPECT_EQ(unplaced._pBackend(), nullptr);
    }
}

TEST_F(SaveDataGroupLifecycleTests, SettingTheCurrentBackendAgainDoesNothing) {
    SaveDataGroup group("TEC", On(_old, true));
    Watch(group);
    // A fresh parameter object with the same backend and prefix flag counts as the current one, so
    // the load count stays at the constructor's 1 and no event fires.
    group.SetBackend(On(_old, true));
    EXPECT_EQ(_old->loads, 1);
    EXPECT_TRUE(group._pHasLoaded());
    EXPECT_TRUE(_events.empty());
}

TEST_F(SaveDataGroupLifecycleTests, ChangesAskedForWhileOneLoadsWaitInOrderAndTheGroupReportsLoadedOnceAtTheEnd) {
    SaveDataGroup group("TEC", On(_old, true));
    Watch(group);
    // _old is left answering at once, so the last change, back to it, runs to its end inside the
    // AnswerNext call on _other.
    _new->deferAnswers = true;
    _other->deferAnswers = true;
    group.SetBackend(On(_new, false));
    EXPECT_TRUE(group._pIsLoading());
    EXPECT_FALSE(group._pHasLoaded());
    group.SetBackend(On(_other, false));
    group.SetBackend(On(_old, true));
    EXPECT_EQ(group._pBackend(), _old) << "the group goes on on its backend while the new one loads";

    // One answer per backend is enough here: the group holds no keys, so there is no copy whose
    // save would need a second answer.
    _new->AnswerNext();
    EXPECT_EQ(group._pBackend(), _new) << "and while the next one loads";
    EXPECT_FALSE(group._pHasLoaded());
    _other->AnswerNext();
    EXPECT_EQ(group._pBackend(), _old);
    EXPECT_TRUE(group._pHasLoaded());
    // One load when the group was made and one for the move back to it.
    EXPECT_EQ(_old->loads, 2);
    // Three changes were made, yet each event comes once, after the last of them.
    EXPECT_EQ(_events, (std::vector<std::string>{"next loaded", "loaded"}));
}

TEST_F(SaveDataGroupLifecycleTests, AChangeEqualToTheNextWaitingOneIsSkippedButOneBehindAnotherRunsAsANoOp) {
    SaveDataGroup group("TEC", On(_old, true));
    Watch(group);
    _new->deferAnswers = true;
    _other->deferAnswers = true;
    group.SetBackend(On(_new, false));  // loading
    group.SetBackend(On(_other, false));
    group.SetBackend(On(_other, false));  // the next waiting one: skipped
    group.SetBackend(On(_old, true));
    group.SetBackend(On(_old, true));  // behind another: waits, and changes nothing when its turn comes
    _new->AnswerNext();
    _other->AnswerNext();
    // The second request for _other was dropped, so it is loaded once.
    EXPECT_EQ(_other->loads, 1);
    // One load is the constructor's and one belongs to the first change back; the repeated change
    // finds the group already on _old and loads nothing.
    EXPECT_EQ(_old->loads, 2);
    EXPECT_EQ(group._pBackend(), _old);
    EXPECT_TRUE(group._pHasLoaded());
    EXPECT_EQ(_events, (std::vector<std::string>{"next loaded", "loaded"}));
}

// A waiting change that changes nothing when its turn comes must not leave the ones behind it waiting
// for a change that never comes.
TEST_F(SaveDataGroupLifecycleTests, AWaitingChangeThatChangesNothingDoesNotHoldUpTheOnesBehindIt) {
    SaveDataGroup group("TEC", On(_old, true));
    _new->deferAnswers = true;
    group.SetBackend(On(_new, false));    // loading
    group.SetBackend(On(_new, false));    // waits; a no-op once the first change is made
    group.SetBackend(On(_other, false));  // behind it
    // This single answer ends the first change, lets the no-op pass and starts the change to
    // _other, which answers at once and so is finished when the call returns.
    _new->AnswerNext();
    EXPECT_EQ(group._pBackend(), _other);
    EXPECT_EQ(_other->loads, 1);
    EXPECT_TRUE(group._pHasLoaded());
}

// The design leaves open whether a change asked for during a plain load waits for a later change: here it
// starts when the load ends, so that it never waits for a change that may not come.
TEST_F(SaveDataGroupLifecycleTests, AChangeAskedForDuringAPlainLoadStartsWhenThatLoadEnds) {
    SaveDataGroup group("TEC", On(_old, true));
    Watch(group);
    // Set after the constructor's load has been answered, so that the plain load below is the one
    // held open.
    _old->deferAnswers = true;
    group.Load(Record("load"));
    group.SetBackend(On(_new, false));
    EXPECT_FALSE(group._pHasLoaded());
    // The change has not touched its backend yet; it waits for the load on _old.
    EXPECT_EQ(_new->loads, 0);
    _old->AnswerNext();
    EXPECT_EQ(_new->loads, 1);
    EXPECT_EQ(group._pBackend(), _new);
    EXPECT_TRUE(group._pHasLoaded());
    // The plain load's callback runs before the change reports anything.
    EXPECT_EQ(_events, (std::vector<std::string>{"load true", "next loaded", "loaded"}));
}

TEST_F(SaveDataGroupLifecycleTests, APlainLoadReadsTheKeyListAgainAndFiresNoLoadedEvent) {
    SaveDataGroup group("TEC", On(_old, true));
    Watch(group);
    // Written past the group, which still has the empty list from its constructor; the plain load
    // has to pick up B.
    _old->SetString("TEC_SDGKLK", "B:INT");
    _old->SetInt("TEC_B", 2);
    group.Load(Record("load"));
    EXPECT_EQ(group.CountKeys(), 1);
    EXPECT_EQ(group.GetInt("B", 0), 2);
    EXPECT_EQ(_events, (std::vector<std::string>{"load true"}));
}

TEST_F(SaveDataGroupLifecycleTests, AFailedPlainLoadKeepsTheKeyListAndAnswersFalse) {
    SaveDataGroup group("TEC", On(_old, true));
    // A is in the list in memory, but no save has stored that list. A failed load that cleared the
    // list would make the count below 0.
    group.SetInt("A", 1);
    Watch(group);
    _old->loadResult = false;
    group.Load(Record("load"));
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] Load.OnResult: False"), 1u);
    EXPECT_EQ(_events, (std::vector<std::string>{"load false"}));
    EXPECT_EQ(group.CountKeys(), 1);
    // The group was loaded before, and a failed reload does not take that state away.
    EXPECT_TRUE(group._pHasLoaded());
}

TEST_F(SaveDataGroupLifecycleTests, AGroupWithoutABackendLoadsAnEmptyKeyListAndCannotSave) {
    SaveDataGroup group("slot1", BackendParams::NO_BACKEND);
    Watch(group);
    group.Load(Record("load"));
    group.Save(Record("save"));
    // With no backend the load succeeds with nothing in it. The save is refused before the "save"
    // event, yet its callback and the result event still report false.
    EXPECT_EQ(_events, (std::vector<std::string>{"load true", "save false", "not saved"}));
    EXPECT_EQ(group.CountKeys(), 0);
}

TEST_F(SaveDataGroupLifecycleTests, ASaveAnnouncesItselfThenReportsTheBackendsAnswer) {
    SaveDataGroup group("TEC", On(_old, true));
    Watch(group);
    group.Save(Record("save"));
    _old->saveResult = false;
    group.Save(Record("save"));
    // Each save gives three entries in a fixed order: the announcement, the caller's callback,
    // then the result event. A failure changes the answers and not the order.
    EXPECT_EQ(_events, (std::vector<std::string>{"save", "save true", "saved", "save", "save false", "not saved"}));
    EXPECT_EQ(_old->saves, 2);
}

TEST_F(SaveDataGroupLifecycleTests, AGroupMadeWithAHistoryPassesThroughItAndMigratesToTheLastBackend) {
    // The slot's data lies on the backend named in the history, under prefixed keys, while the new
    // backend uses plain ones; the move must therefore rename slot0_CC_COINS to CC_COINS.
    _old->SetString("slot0_SDGKLK", "CC_COINS:ULONG");
    _old->SetULong("slot0_CC_COINS", 1500);
    _new->deferAnswers = true;
    const std::vector<BackendParams> history{On(_old, true)};
    SaveDataGroup group("slot0", On(_new, false), history);
    EXPECT_FALSE(group._pHasLoaded());
    // The backend from the history has been loaded already, while the target still owes its
    // answer.
    EXPECT_EQ(_old->loads, 1);
    _new->AnswerNext();  // the new backend's load: it holds nothing, so the slot migrates
    _new->AnswerNext();  // the new backend saved the copy
    EXPECT_TRUE(group._pHasLoaded());
    EXPECT_EQ(_new->GetULong("CC_COINS", 0), 1500u);
    EXPECT_FALSE(_old->HasKey("slot0_CC_COINS"));
    EXPECT_FALSE(_old->HasKey("slot0_SDGKLK"));
    EXPECT_EQ(group.GetULong("CC_COINS", 0), 1500u);
}

TEST_F(SaveDataGroupLifecycleTests, AGroupOnTheDefaultBackendMovesWithItAndKeepsFollowingIt) {
    std::shared_ptr<MemoryBackend> current = _old;
    // The source holds a reference to the local variable, so assigning current below changes the
    // default backend without installing another source.
    BackendParams::InstallDefaultBackendSource(BackendParams::DDefaultBackendSource([&current] { return current; }));
    SaveDataGroup onDefault("TEC", BackendParams::DEFAULT_GROUP);
    SaveDataGroup elsewhere("OWN", On(_other, true));
    onDefault.SetInt("A", 1);
    current = _new;
    onDefault.OnDefaultBackendChanged();
    elsewhere.OnDefaultBackendChanged();
    EXPECT_EQ(onDefault._pBackend(), _new);
    // After the move the group still refers to the default rather than to _new itself, which is
    // what lets it follow a later change.
    EXPECT_TRUE(onDefault._pBackendParams()._pUseDefaultBackend());
    EXPECT_EQ(_new->GetInt("TEC_A", 0), 1);
    EXPECT_FALSE(_old->HasKey("TEC_A"));
    EXPECT_EQ(elsewhere._pBackend(), _other);
    // The group on a backend of its own got the same notice and did not even reload.
    EXPECT_EQ(_other->loads, 1);
}
