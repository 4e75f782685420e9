#include "savedata/remote/SaveDataBackend_KavenorCloudSave.h"

#include "savedata/group/SaveDataGroup.h"

#include "tests/savedata/CloudSaveStandIn.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using BraskEngine::CloudSaveService;
using BraskEngine::DOnLoadSaveResult;
using BraskEngine::SaveData::SaveDataGroup;
using savedata_testing::CloudSaveStandIn;
using savedata_testing::FakeSignIn;
using Status = CloudSaveService::CloudSaveStatus;

namespace {

// Entries follow this prefix as key=TYPE~value joined by "&", so one int gives
// "SaveDataBuffer:SIMPLE:level=INT~12".
constexpr const char* HEADER = "SaveDataBuffer:SIMPLE:";

// The cloud-save backend over the stand-in of the platform's cloud save, with a profile signed in.
class CloudSaveBackendTests : public ::testing::Test {
protected:
    // The client is installed through a static call and not through the backend, so each test puts
    // its own in place of the one the previous test left. The backend is a member and already
    // exists here, so it meets the sign-in of U as a change of state.
    CloudSaveBackendTests() {
        CloudSaveService::InstallClient(_cloud);
        _signIn->SignIn("U");
    }

    // Records each answer as "<name> true|false".
    DOnLoadSaveResult Record(const std::string& name) {
        // The name is copied into the callback, but the answer list is reached through `this`, so
        // an answer must arrive while the fixture is alive.
        return DOnLoadSaveResult(
            [this, name](bool success) { _answers.push_back(name + (success ? " true" : " false")); });
    }

    engine::Engine _engine;
    engine::LogCapture _log;
    std::shared_ptr<FakeSignIn> _signIn = std::make_shared<FakeSignIn>();
    std::shared_ptr<CloudSaveStandIn> _cloud = std::make_shared<CloudSaveStandIn>(*_signIn);
    std::shared_ptr<SaveDataBackend_KavenorCloudSave> _backend =
        std::make_shared<SaveDataBackend_KavenorCloudSave>(_signIn);
    std::vector<std::string> _answers;
};

}  // namespace

TEST_F(CloudSaveBackendTests, SavesTheBufferTextToTheSlotMainOfTheSignedInProfile) {
    EXPECT_EQ(_backend->_pSaveDataBackendId(), "KavenorCloudSave");
    EXPECT_EQ(_backend->_pCloudSaveSlotId(), "MAIN");
    _backend->SetInt("level", 12);
    _backend->Save(Record("save"));
    // SetInt alone sends nothing to check; the slot gets its text from Save, which has already
    // been answered here because answers are not deferred.
    EXPECT_EQ(_cloud->Slot("U"), std::string(HEADER) + "level=INT~12");
    EXPECT_EQ(_answers, std::vector<std::string>{"save true"});
}

// A read that finds no save is success with no text: the buffer is emptied and nothing is logged.
TEST_F(CloudSaveBackendTests, AReadWithoutASaveIsSuccessWithAnEmptyBuffer) {
    const struct {
        const char* name;
        Status status;
        bool withoutRecord;
    } cases[] = {
        {"unknown slot", Status::ErrorUnknownSlotId, false},
        {"Ok without a record", Status::Ok, true},
        {"Ok without bytes", Status::Ok, false},
    };
    for (const auto& c : cases) {
        // A capture for each row keeps the error count to that row's own load.
        engine::LogCapture log;
        _answers.clear();
        _cloud->slots.clear();
        // A status list scripts the coming calls in turn. The slots are emptied first, so the
        // plain Ok row has no bytes to return.
        _cloud->readStatuses = {c.status};
        _cloud->readOkWithoutRecord = c.withoutRecord;
        // A key set before the load tells a buffer that was emptied from one that was never
        // touched.
        _backend->SetInt("old", 1);
        _backend->Load(Record("load"));
        EXPECT_EQ(_answers, std::vector<std::string>{"load true"}) << c.name;
        EXPECT_FALSE(_backend->HasKey("old")) << c.name;
        EXPECT_EQ(log.CountOfType(engine::LogType::Error), 0u) << c.name;
    }
}

TEST_F(CloudSaveBackendTests, AReadOfASavedSlotFillsTheBuffer) {
    // In a stored string "+" stands for a space, so "x+y" reads back as "x y".
    _cloud->slots["U"] = std::string(HEADER) + "a=INT~5&s=STRING~x+y";
    _backend->Load(Record("load"));
    EXPECT_EQ(_backend->GetInt("a", 0), 5);
    EXPECT_EQ(_backend->GetString("s", std::nullopt), "x y");
    EXPECT_EQ(_answers, std::vector<std::string>{"load true"});
}

TEST_F(CloudSaveBackendTests, AReadConflictTakesTheCloudsTextInsideAJavaThreadAttachment) {
    _cloud->readStatuses = {Status::SlotConflict};
    _cloud->conflictRemoteText = std::string(HEADER) + "a=INT~9";
    _backend->Load(Record("load"));
    EXPECT_EQ(_backend->GetInt("a", 0), 9);
    EXPECT_EQ(_answers, std::vector<std::string>{"load true"});
    // Comparing the full list proves that the resolution lies between Attach and Detach, and that
    // the cloud's text comes from the conflict's answer without a second ReadSlot.
    EXPECT_EQ(_cloud->calls,
              (std::vector<std::string>{"ReadSlot U", "Attach", "ResolveConflict U KeepRemote", "Detach"}));
}

TEST_F(CloudSaveBackendTests, ASaveConflictKeepsTheDevicesText) {
    _cloud->saveStatuses = {Status::SlotConflict};
    _backend->SetInt("a", 1);
    _backend->Save(Record("save"));
    EXPECT_EQ(_answers, std::vector<std::string>{"save true"});
    // The save itself is the first call, and the resolution has the same index as in the read
    // conflict. The side kept is the opposite one: a save keeps the text being sent, a load the
    // text being fetched.
    EXPECT_EQ(_cloud->calls[2], "ResolveConflict U KeepLocal");
}

TEST_F(CloudSaveBackendTests, FailuresAreLoggedByStatusNameAndReportedAsFailure) {
    const struct {
        const char* name;
        // Sets the statuses for one row. A conflict row needs two, SlotConflict for the first call
        // and an error for the resolution that follows it.
        std::function<void(CloudSaveStandIn&)> script;
        bool isSave;
        const char* message;
    } cases[] = {
        {"save error", [](CloudSaveStandIn& c) { c.saveStatuses = {Status::ErrorNetwork}; }, true,
         "[SaveDataBackend_KavenorCloudSave] SaveToCloudAsync.OnSaveResult: Error: ErrorNetwork"},
        {"save conflict unresolved",
         [](CloudSaveStandIn& c) {
             c.saveStatuses = {Status::SlotConflict};
             c.resolveStatuses = {Status::ErrorIO};
         },
         true,
         "[SaveDataBackend_KavenorCloudSave] SaveToCloudAsync.OnConflictResult: Conflict resolution error: ErrorIO"},
        {"read error", [](CloudSaveStandIn& c) { c.readStatuses = {Status::ErrorInterruptedByProfileSwitch}; }, false,
         "[SaveDataBackend_KavenorCloudSave] ReadFromCloudAsync.OnReadResult: Error: ErrorInterruptedByProfileSwitch"},
        {"read conflict unresolved",
         [](CloudSaveStandIn& c) {
             c.readStatuses = {Status::SlotConflict};
             c.resolveStatuses = {Status::ErrorInternal};
         },
         false,
         "[SaveDataBackend_KavenorCloudSave] ReadFromCloudAsync.OnConflictResult: Conflict resolution error: "
         "ErrorInternal"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        _answers.clear();
        c.script(*_cloud);
        // Set before the save or load, so that the last check of the row can show that a failure
        // in either direction keeps the value.
        _backend->SetInt("kept", 3);
        if (c.isSave) {
            _backend->Save(Record("answer"));
        } else {
            _backend->Load(Record("answer"));
        }
        EXPECT_EQ(_answers, std::vector<std::string>{"answer false"}) << c.name;
        // The message names both the operation and the callback that failed, so a conflict that
        // cannot be resolved is told apart from a plain error. Exactly one entry means a failure
        // is not logged again further up.
        EXPECT_EQ(log.Count(engine::LogType::Error, c.message), 1u) << c.name;
        EXPECT_EQ(_backend->GetInt("kept", 0), 3) << c.name;  // a failed read leaves the buffer as it was
    }
}

TEST_F(CloudSaveBackendTests, WithoutAPlatformClientEveryCallFails) {
    // Both calls still answer their callers, with false, and each logs the status once, which
    // makes the two entries counted below.
    CloudSaveService::InstallClient(nullptr);
    _backend->Save(Record("save"));
    _backend->Load(Record("load"));
    EXPECT_EQ(_answers, (std::vector<std::string>{"save false", "load false"}));
    EXPECT_EQ(_log.CountContaining("ErrorPlatformNotInitialized"), 2u);
}

// Answers from the platform's thread reach the backend's queue and the callers on the main thread, at the
// start of the next frame.
TEST_F(CloudSaveBackendTests, AnswersFromThePlatformThreadArriveOnTheMainThread) {
    _cloud->deferAnswers = true;
    _cloud->slots["U"] = std::string(HEADER) + "a=INT~5";
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> answeredOn;
    // Keeps the thread's id instead of a text, so the one-element comparison below proves both
    // where the callback ran and that it ran once.
    _backend->Load(DOnLoadSaveResult([&answeredOn](bool) { answeredOn.push_back(std::this_thread::get_id()); }));
    _cloud->AnswerNextFromThread();
    EXPECT_TRUE(answeredOn.empty());
    // The platform has answered, yet the load still counts as the current operation until the
    // engine steps. Anything asked for in between would meet a busy backend.
    EXPECT_EQ(_backend->_pCurrentOp(), SaveDataBackend_KavenorCloudSave::ELoadSaveOp::LOAD);
    _engine.Step();
    EXPECT_EQ(answeredOn, std::vector<std::thread::id>{mainThread});
    EXPECT_EQ(_backend->GetInt("a", 0), 5);
}

// ---- The queue: sequences of operations and what reaches the cloud -----------------------------------

class CloudSaveQueueTests : public CloudSaveBackendTests {
public:
    // Each call overwrites the same key, so the value in a sent text shows which call it came
    // from.
    void SaveValue(int value, const std::string& name) {
        _group->SetInt("a", value);
        _group->Save(Record(name));
    }
    // The cloud call of a save of the group with `a` = value: the group writes its key list, which lists
    // itself, at the save, so the list follows the value in the buffer's text.
    std::string TextOf(int value) const {
        // The key list is percent-encoded inside its string value: %3a is ":" and %3b is ";", so
        // it reads "a:INT;SDGKLK:STRING". The text begins with the call's name and user U, which
        // makes it comparable with SavedTexts but only for saves of U.
        return "SaveSlot U " + std::string(HEADER) + "a=INT~" + std::to_string(value) +
               "&SDGKLK=STRING~a%3aINT%3bSDGKLK%3aSTRING";
    }

protected:
    CloudSaveQueueTests() {
        _group =
            std::make_shared<SaveDataGroup>("slot0", SaveDataGroup::BackendParams::NonDefaultBackend(_backend, false));
        // Set after the group is built. Clearing the calls then removes whatever the setup sent,
        // so the tests can use indexes and whole-list comparisons from zero.
        _cloud->deferAnswers = true;
        _cloud->calls.clear();
    }

    std::shared_ptr<SaveDataGroup> _group;
};

TEST_F(CloudSaveQueueTests, ASaveWhileOneIsInFlightWaitsAndOnlyTheNewestWaitingTextIsSent) {
    SaveValue(1, "first");
    SaveValue(2, "second");
    SaveValue(3, "third");
    // Three saves have been asked for, but only the first is at the cloud. The check is an ASSERT
    // because AnswerNext needs a waiting call.
    ASSERT_EQ(_cloud->Waiting(), 1u);
    _cloud->AnswerNext();  // the first save; the third text follows, the second never goes
    ASSERT_EQ(_cloud->Waiting(), 1u);
    _cloud->AnswerNext();
    EXPECT_EQ(_cloud->SavedTexts(), (std::vector<std::string>{TextOf(1), TextOf(3)}));
    // The second caller is told true although its text was never sent: the newer text took its
    // place, and both callers are answered by that one save.
    EXPECT_EQ(_answers, (std::vector<std::string>{"first true", "second true", "third true"}));
    // The prefix "SaveSlot U " is 11 characters, and what remains after it is the text stored in
    // the slot.
    EXPECT_EQ(_cloud->Slot("U"), TextOf(3).substr(std::string("SaveSlot U ").size()));
}

TEST_F(CloudSaveQueueTests, AChangeOfUserDropsTheWaitingSaveOfThePreviousUser) {
    SaveValue(1, "first");
    SaveValue(2, "second");  // waits
    _signIn->SignIn("V");    // the waiting text of U is never sent
    // The waiting save fails during the sign-in itself, before the cloud has answered anything.
    EXPECT_EQ(_answers, std::vector<std::string>{"second false"});
    _cloud->AnswerAll();
    EXPECT_EQ(_cloud->SavedTexts(), std::vector<std::string>{TextOf(1)});
    // The first save was already out for U, so it ends normally in U's slot and its caller still
    // gets true, after the dropped one.
    EXPECT_EQ(_answers, (std::vector<std::string>{"second false", "first true"}));
    EXPECT_FALSE(_cloud->Slot("V").has_value());
    EXPECT_EQ(_group->GetInt("a", 0), 0);  // V's buffer starts empty
    EXPECT_EQ(_log.CountContaining("the waiting save of the previous user is dropped"), 1u);
}

TEST_F(CloudSaveQueueTests, ASaveWhileSignedOutIsNotSentForTheProfileThatSignsInNext) {
    _signIn->SignOut();
    SaveValue(1, "signed out");
    // Nothing may go out while signed out. The same user signs in next, and even then the text is
    // not sent.
    EXPECT_TRUE(_cloud->calls.empty());
    _signIn->SignIn("U");
    _cloud->AnswerAll();
    EXPECT_TRUE(_cloud->SavedTexts().empty());
    EXPECT_EQ(_answers, std::vector<std::string>{"signed out false"});
}

TEST_F(CloudSaveQueueTests, ALoadWhileSignedOutStartsWhenTheBackendBecomesAccessible) {
    _cloud->slots["U"] = std::string(HEADER) + "SDGKLK=STRING~a%3aINT&a=INT~7";
    _signIn->SignOut();
    _group->Load(Record("load"));
    // Unlike a save, a load asked for while signed out is kept: it carries no text that could land
    // in the wrong profile.
    EXPECT_TRUE(_backend->_pIsRemoteLoadQueued());
    EXPECT_TRUE(_cloud->calls.empty());
    _signIn->SignIn("U");
    _cloud->AnswerAll();
    EXPECT_EQ(_cloud->calls, std::vector<std::string>{"ReadSlot U"});
    EXPECT_EQ(_answers, std::vector<std::string>{"load true"});
    EXPECT_EQ(_group->GetInt("a", 0), 7);
}

TEST_F(CloudSaveQueueTests, ALoadWaitsForTheSaveInFlightAndThenReplacesTheBuffer) {
    SaveValue(1, "save");
    _group->Load(Record("load"));
    // Only the save is out; the read is not sent beside it.
    EXPECT_EQ(_cloud->Waiting(), 1u);
    _cloud->AnswerNext();  // the save; the load starts
    EXPECT_EQ(_answers, std::vector<std::string>{"save true"});
    _cloud->AnswerNext();
    EXPECT_EQ(_cloud->calls[1], "ReadSlot U");
    EXPECT_EQ(_answers, (std::vector<std::string>{"save true", "load true"}));
    // The read began after the save was stored, so it brings back the 1 just saved. Sent earlier,
    // it would have found an empty slot.
    EXPECT_EQ(_group->GetInt("a", 0), 1);
}

TEST_F(CloudSaveQueueTests, TwoLoadsShareOneRead) {
    _cloud->slots["U"] = std::string(HEADER) + "a=INT~4";
    _backend->Load(Record("one"));
    _backend->Load(Record("two"));
    _cloud->AnswerAll();
    // The second load joins the read in flight, and both callers are answered from it in the order
    // they asked.
    EXPECT_EQ(_cloud->calls, std::vector<std::string>{"ReadSlot U"});
    EXPECT_EQ(_answers, (std::vector<std::string>{"one true", "two true"}));
    EXPECT_EQ(_backend->GetInt("a", 0), 4);
}

TEST_F(CloudSaveQueueTests, AFailedSaveIsReportedAndTheNextSaveSendsTheNewestText) {
    // One status covers one call, so the second save is answered Ok.
    _cloud->saveStatuses = {Status::ErrorNetwork};
    SaveValue(1, "failed");
    _cloud->AnswerAll();
    SaveValue(2, "retry");
    _cloud->AnswerAll();
    EXPECT_EQ(_answers, (std::vector<std::string>{"failed false", "retry true"}));
    EXPECT_EQ(_cloud->SavedTexts(), (std::vector<std::string>{TextOf(1), TextOf(2)}));
    EXPECT_EQ(_cloud->Slot("U"), TextOf(2).substr(std::string("SaveSlot U ").size()));
}

// A load started for one profile that ends after another signed in does not put the first profile's text
// into the second's buffer.
TEST_F(CloudSaveQueueTests, ALoadThatEndsAfterAChangeOfUserLeavesTheNewUsersBufferAlone) {
    _cloud->slots["U"] = std::string(HEADER) + "a=INT~5";
    _backend->Load(Record("load"));
    _signIn->SignIn("V");
    // Gives V's buffer something to lose: the late answer must neither add "a" nor clear "b".
    _backend->SetInt("b", 2);
    _cloud->AnswerAll();
    EXPECT_EQ(_answers, std::vector<std::string>{"load false"});
    EXPECT_FALSE(_backend->HasKey("a"));
    EXPECT_EQ(_backend->GetInt("b", 0), 2);
}

// A load asked for by a user while another user's read is out: the read ends in a failure for its own
// callers only, and the asking user's load follows it (or shares it, when the read is that user's after
// all); a load that waited for a user who is gone fails.
TEST_F(CloudSaveQueueTests, ALoadAskedForDuringAnotherUsersReadGetsARead) {
    struct Row {
        const char* name;
        // U always signs in and loads first, so its read is the one in flight when these users
        // arrive.
        std::vector<const char*> users;  // who signs in and asks for a load, in turn
        std::vector<std::string> calls;
        std::vector<std::string> answers;
        size_t dropped;
        int value;  // `a` in the backend afterwards
    };
    const std::vector<Row> rows{
        {"U then V", {"V"}, {"ReadSlot U", "ReadSlot V"}, {"U false", "V true"}, 0, 8},
        {"U, V, back to U", {"V", "U"}, {"ReadSlot U"}, {"V false", "U true", "U true"}, 1, 5},
        {"U, V, W", {"V", "W"}, {"ReadSlot U", "ReadSlot W"}, {"V false", "U false", "W true"}, 1, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::LogCapture log;
        _answers.clear();
        _cloud->calls.clear();
        // Each user's slot holds a different number, so `a` tells whose text ended up in the
        // buffer.
        _cloud->slots = {{"U", std::string(HEADER) + "a=INT~5"},
                         {"V", std::string(HEADER) + "a=INT~8"},
                         {"W", std::string(HEADER) + "a=INT~9"}};
        _signIn->SignIn("U");
        _backend->Load(Record("U"));
        for (const char* user : row.users) {
            _signIn->SignIn(user);
            _backend->Load(Record(user));
        }
        // In "U, V, back to U" V's waiting load failed when U returned, and U's second load shares
        // the read still out: one ReadSlot, two "U true", value 5. In "U, V, W" U's read fails for
        // its own caller before W's read starts, which gives 9.
        _cloud->AnswerAll();
        EXPECT_EQ(_cloud->calls, row.calls);
        EXPECT_EQ(_answers, row.answers);
        EXPECT_EQ(_backend->GetInt("a", 0), row.value);
        EXPECT_EQ(log.CountContaining("the waiting load of the previous user fails"), row.dropped);
        // No load is left queued, so the next row starts from an idle backend.
        EXPECT_FALSE(_backend->_pIsRemoteLoadQueued());
    }
}
