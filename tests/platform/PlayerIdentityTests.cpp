/*
 * Follows a request for player identities from the game's call to the record it gets back. Two
 * tests send it through the emulated phone, where the answer starts on the Java thread and has to
 * be queued for the main thread. The fixture in the middle skips the phone and feeds hand-built
 * Java objects to the converter and the callback. The last test boots an engine without a phone
 * and expects the fixed failure.
 */
#include "tests/platform/EmulatedPhone.h"

#include "platform/android/KavenorAndroidPlayerIdentitiesApi.h"
#include "platform/identity/KavenorPlayerIdentity.h"
#include "platform/sdk/ResponseManager.h"
#include "platform/sdk/SdkProvider.h"

#include "engine/core/Log.h"
#include "engine/runtime/JavaBridge.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Kavenor;
using Emulation::EmulatedJavaVm;
using Emulation::JavaList;
using Emulation::JavaRecord;
using platform_testing::EmulatedPhone;

// What the game sees of an identities request: the record, handed to the main thread the way the SDK
// hands every platform answer over.
struct Received {
    // Stays empty until the answer has been dispatched, which is what the wait in Request looks
    // at.
    std::optional<GetPlayerIdentitiesResult> result;
    bool onMainThread = false;
};

// The continuation may run off the main thread, so it stores nothing itself: it queues a
// dispatcher, and the frames stepped below run it. The shared record keeps the dispatcher's target
// alive even if the wait gives up and this function returns first.
Received Request(EmulatedPhone& phone, const std::vector<std::string>& ids) {
    auto received = std::make_shared<Received>();
    KavenorPlayerIdentity::GetPlayerIdentities(ids).ContinueWith([received](const GetPlayerIdentitiesResult& result) {
        ResponseManager::AddNewResponseFromAnyThread(std::make_shared<ResponseDispatcher>([received, result] {
            received->result = result;
            received->onMainThread = std::this_thread::get_id() == SdkProvider::GetMainThread();
        }));
    });
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. After a
    // time-out the caller gets a record with an empty result and has to check for that.
    EXPECT_TRUE(phone.StepUntil([&] { return received->result.has_value(); }));
    return *received;
}

// Player id -> its status and handle ("" for no identity).
using Entries = std::map<std::string, std::pair<PlayerIdentityStatus, std::string>>;

// The result must hold identities, since they are dereferenced unchecked; callers test that first.
// An identity without a handle becomes "null", which keeps it apart from "" for no identity at
// all.
Entries EntriesOf(const GetPlayerIdentitiesResult& result) {
    Entries entries;
    for (const auto& [id, entry] : *result.identities) {
        entries[id] = {entry.status, entry.playerIdentity ? entry.playerIdentity->handle.value_or("null") : ""};
    }
    return entries;
}

TEST(PlayerIdentityTests, IdentitiesComeFromTheJavaThreadToTheMainThreadWithEachPlayersStatus) {
    // Without an injected status the platform answers normally. Empty entries mean the result must
    // carry no identities, which differs from an empty map.
    struct Row {
        const char* name;
        std::optional<int32_t> injected;
        RequestStatus status;
        std::optional<Entries> entries;
    };
    // 4242 has no named status, and the expected value is the same number cast to the enum:
    // unknown codes reach the game unchanged instead of turning into ErrorUnknown.
    const Row rows[] = {
        {"found and not found", std::nullopt, RequestStatus::Ok,
         Entries{{"player-a", {PlayerIdentityStatus::Ok, "Ann"}}, {"nobody", {PlayerIdentityStatus::NotFound, ""}}}},
        {"a network error", 1003, RequestStatus::ErrorNetwork, std::nullopt},
        {"a status outside the table", 4242, static_cast<RequestStatus>(4242), std::nullopt},
    };
    testing_support::TempFolder folder;
    EmulatedPhone phone(folder.Path());
    ASSERT_TRUE(phone.StepUntil([&] { return phone.StartUpFinished(); }));
    for (const Row& row : rows) {
        engine::LogCapture log;
        if (row.injected) phone.Sdk()->InjectStatus("getPlayerIdentities", *row.injected);
        const Received received = Request(phone, {"player-a", "nobody"});
        ASSERT_TRUE(received.result) << row.name;
        EXPECT_TRUE(received.onMainThread) << row.name;
        EXPECT_EQ(received.result->status, row.status) << row.name;
        // Presence is compared first, so a missing or unexpected map is reported here and the
        // comparison below can dereference both sides.
        EXPECT_EQ(received.result->identities.has_value(), row.entries.has_value()) << row.name;
        if (row.entries && received.result->identities) {
            EXPECT_EQ(EntriesOf(*received.result), *row.entries) << row.name;
        }
        EXPECT_EQ(log.Count("calling GetPlayerIdentities player-a, nobody"), 1u) << row.name;
    }
}

TEST(PlayerIdentityTests, WithoutTheJavaSdkClassTheRequestFailsInTheCallerAndNothingIsAnswered) {
    testing_support::TempFolder folder;
    engine::LogCapture log;
    EmulatedPhone::Options options;
    options.removeSdkClass = true;
    EmulatedPhone phone(folder.Path(), options);
    phone.Settle();
    try {
        // The error must leave this very call as an exception and not arrive later through the
        // task, hence the try block around the request alone.
        KavenorPlayerIdentity::GetPlayerIdentities({"player-a"});
        ADD_FAILURE() << "the request went through";
    } catch (const engine::JavaBridgeError& error) {
        EXPECT_STREQ(error.what(), "java.lang.ClassNotFoundException: com.kavenor.halvo.api.KvHalvoSdk");
    }
    phone.Settle();
    // The class lookup fails before the request is logged, so even the "calling" line is missing.
    EXPECT_EQ(log.CountContaining("calling GetPlayerIdentities"), 0u);
}

// The converter over answers the emulated platform never sends.
class PlayerIdentitiesConverterTests : public ::testing::Test {
protected:
    // _vm has its initializer, so it exists before this body installs it. The destructor body runs
    // before members are destroyed, so the host is taken out while _vm is still alive, and later
    // tests find none installed.
    PlayerIdentitiesConverterTests() { engine::JavaBridge::InstallHost(_vm); }
    ~PlayerIdentitiesConverterTests() override { engine::JavaBridge::InstallHost(nullptr); }

    // A missing id is passed as a null Java object under "playerId"; the field itself is still
    // there.
    engine::JavaObject Item(int32_t status, const std::optional<std::string>& id, const std::string& handle) {
        return _vm->Add(std::make_shared<JavaRecord>(
            "PlayerIdentity",
            JavaRecord::Values{{"status", status},
                               {"playerId", id ? engine::JavaValue{*id} : engine::JavaValue{engine::JavaObject{}}},
                               {"handle", handle}}));
    }
    // Fields not given are absent from the record, which is how the tests build answers without a
    // status or a list.
    engine::JavaObject Answer(JavaRecord::Values fields) {
        return _vm->Add(std::make_shared<JavaRecord>("GetPlayerIdentitiesResult", std::move(fields)));
    }
    engine::JavaObject List(std::vector<engine::JavaValue> items) {
        return _vm->Add(std::make_shared<JavaList>(std::move(items)));
    }

    std::shared_ptr<EmulatedJavaVm> _vm = std::make_shared<EmulatedJavaVm>();
};

TEST_F(PlayerIdentitiesConverterTests, EntriesAreKeyedByTheIdsSentAndOnlyOkEntriesCarryAnIdentity) {
    engine::LogCapture log;
    // Five items go in and three entries come out. Item statuses 0, 1 and 2 become Ok, NotFound
    // and Unavailable, and p2's handle is dropped because its status is not Ok.
    const GetPlayerIdentitiesResult result = KavenorJavaConverter::ToGetPlayerIdentitiesResult(
        Answer({{"status", 0},
                {"description", std::string("fine")},
                {"playerIdentities", List({Item(0, "p1", "One"), Item(1, "p2", "ignored"), Item(2, "p3", ""),
                                           Item(0, "p1", "Again"), Item(0, std::nullopt, "NoId")})}}));
    EXPECT_EQ(result.status, RequestStatus::Ok);
    EXPECT_EQ(result.description, "fine");
    ASSERT_TRUE(result.identities);
    EXPECT_EQ(EntriesOf(result), (Entries{{"p1", {PlayerIdentityStatus::Ok, "One"}},
                                          {"p2", {PlayerIdentityStatus::NotFound, ""}},
                                          {"p3", {PlayerIdentityStatus::Unavailable, ""}}}))
        << "a repeated id keeps its first answer; an entry without an id is left out";
    EXPECT_EQ(result.identities->at("p1").playerIdentity->playerId, "p1");
    EXPECT_EQ(log.Count("status=Ok, description=fine"), 1u);
    // The log shows the item as it was received, so the handle that the result leaves out still
    // appears here.
    EXPECT_EQ(log.Count("[1] status=NotFound ,playerId=p2, handle=ignored"), 1u);
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 2u);
}

TEST_F(PlayerIdentitiesConverterTests, AnAnswerWithoutAListOrThatCannotBeReadStillCompletesTheTaskOnce) {
    struct Row {
        const char* name;
        engine::JavaObject answer;
        RequestStatus status;
    };
    // The last row has status 0, yet one unreadable item, the number 7, turns the whole answer
    // into ErrorUnknown. A list without a status is likewise not handed on.
    const Row rows[] = {
        {"no list", Answer({{"status", 1002}, {"description", std::string("slow down")}}),
         RequestStatus::ErrorLimitExceeded},
        {"a null answer", engine::JavaObject{}, RequestStatus::ErrorUnknown},
        {"no status", Answer({{"playerIdentities", List({})}}), RequestStatus::ErrorUnknown},
        {"an item that is no object", Answer({{"status", 0}, {"playerIdentities", List({engine::JavaValue{7}})}}),
         RequestStatus::ErrorUnknown},
    };
    for (const Row& row : rows) {
        TaskCompletionSource<GetPlayerIdentitiesResult> tcs;
        KavenorAndroidGetPlayerIdentitiesCallback callback(tcs);
        // Called directly on this thread, so the task must be complete as soon as Invoke returns;
        // no frames are stepped.
        callback.Invoke("onGetPlayerIdentities", std::vector<engine::JavaValue>{row.answer});
        ASSERT_TRUE(tcs.GetTask().IsCompleted()) << row.name;
        // A refused second result proves that the callback had already set one. The empty result
        // offered here is not stored, so the checks below still read the callback's.
        EXPECT_FALSE(tcs.TrySetResult({})) << row.name << ": completed once";
        EXPECT_EQ(tcs.GetTask().Result().status, row.status) << row.name;
        EXPECT_FALSE(tcs.GetTask().Result().identities) << row.name;
    }
}

TEST(PlayerIdentityTests, OffTheDeviceThereIsNoCurrentPlayerAndEveryRequestFailsWithErrorUnknown) {
    engine::LogCapture log;
    testing_support::BootedEngine booted;
    EXPECT_EQ(KavenorPlayerIdentity::GetCurrentPlayer(), nullptr);
    const Task<GetPlayerIdentitiesResult> task = KavenorPlayerIdentity::GetPlayerIdentities({"p1"});
    // Waits for at least a second at most 1000 sleeps long, without stepping the engine: this
    // answer needs no main-thread frame to complete its task.
    for (int i = 0; i < 1000 && !task.IsCompleted(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().status, RequestStatus::ErrorUnknown);
    EXPECT_FALSE(task.Result().description);
    EXPECT_FALSE(task.Result().identities);
    EXPECT_EQ(log.Count("GetPlayerIdentities"), 1u);
}

}  // namespace
