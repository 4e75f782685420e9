/*
 * Checks the stand-alone SDK by calling it the way a game would and recording what comes back. SDK
 * calls, or the tests themselves, queue events as JSON text in KavenorEventSenderImpl, and nothing
 * reaches the registered receiver until DispatchEventsToGameApp runs. The last two tests leave
 * that recorder aside: one waits for a cloud save answer from another thread, the other runs the
 * engine's frames until the facade has logged the placeholder profile in.
 */
#include "platform/cloudsave/KavenorCloudSave.h"
#include "platform/facades/KavenorFacade.h"
#include "platform/sdk/KavenorEventSenderImpl.h"
#include "platform/sdk/KavenorSdk.h"
#include "platform/sdk/KavenorSdkJson.h"
#include "platform/sdk/SdkProvider.h"

#include "savedata/slots/SaveSlotFacade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/JavaBridge.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace {

using namespace Kavenor;
using namespace Kavenor::KavenorCloudSave;
using Bytes = std::vector<uint8_t>;
using BraskEngine::Kavenor::KavenorFacade;

// Records the events the SDK hands to the game.
class Receiver final : public Event::KavenorEventReceiver {
public:
    void OnKavenorUIVisible() override { events.push_back("visible"); }
    void OnKavenorUIHidden() override { events.push_back("hidden"); }
    void OnUserStateChange(const std::shared_ptr<KavenorSdk::KavenorSdkState>& state) override {
        // Either profile may be null and is then written as "none", but a profile that is present
        // must carry a playerId, since it is dereferenced unchecked.
        events.push_back("state " + (state->currentProfile ? *state->currentProfile->playerId : std::string("none")) +
                         " after " +
                         (state->previousProfile ? *state->previousProfile->playerId : std::string("none")));
    }
    std::vector<std::string> events;
};

class StandAloneSdkTests : public ::testing::Test {
protected:
    // The bodies run after the members are built and before they are destroyed, so the registered
    // pointer refers to a live _receiver for as long as it is set.
    StandAloneSdkTests() { Event::RegisterEventReceiver(&_receiver); }
    ~StandAloneSdkTests() override { Event::RegisterEventReceiver(nullptr); }

    // Declared before the engine, so it is built first and destroyed last and can capture what the
    // engine logs while starting and stopping.
    engine::LogCapture _log;
    testing_support::BootedEngine _engine;
    Receiver _receiver;
};

TEST_F(StandAloneSdkTests, AskingWhetherTheSdkExistsMakesNothingAndTheFirstCallMakesTheStandAloneOne) {
    // Both questions have to come before CheckUserAuth, the call that creates the SDK.
    EXPECT_FALSE(KavenorSdk::IsInitialized());
    EXPECT_FALSE(SdkProvider::IsAndroid());
    KavenorSdk::CheckUserAuth();
    EXPECT_TRUE(KavenorSdk::IsInitialized());
    EXPECT_EQ(KavenorSdk::GetSdkVersion(), "unversioned");
    for (int feature = 0; feature <= 7; ++feature) {
        EXPECT_FALSE(SdkProvider::GetSdk()->IsFeatureSupported(static_cast<Feature>(feature))) << feature;
    }
}

TEST_F(StandAloneSdkTests, TwoChecksInOneFrameQueueALoginAndThenTheSameProfileAgain) {
    KavenorSdk::CheckUserAuth();
    KavenorSdk::CheckUserAuth();
    KavenorSdk::ShowKavenorAccessButton();
    EXPECT_EQ(_log.Count("KavenorSdkDummyImpl ShowKavenorAccessButton."), 1u);
    // Both state events are still waiting here. The second names PLAYER_ID as its own predecessor
    // because the first check had already set the current profile.
    KavenorEventSenderImpl::DispatchEventsToGameApp();
    EXPECT_EQ(_receiver.events,
              (std::vector<std::string>{"state PLAYER_ID after none", "state PLAYER_ID after PLAYER_ID"}));
    EXPECT_EQ(_log.Count("UpdateCrashReporterConfig guid: guid"), 1u) << "only the login re-reads the configuration";
}

TEST_F(StandAloneSdkTests, AnUnknownEventIsDroppedAndEndsTheFramesDispatch) {
    KavenorEventSenderImpl::AddKavenorEvent(KavenorSdkJson::WriteEvent(Event::ON_KAVENOR_UI_VISIBLE, ""));
    KavenorEventSenderImpl::AddKavenorEvent(KavenorSdkJson::WriteEvent("onSomethingElse", ""));
    KavenorEventSenderImpl::AddKavenorEvent(KavenorSdkJson::WriteEvent(Event::ON_KAVENOR_UI_HIDDEN, ""));
    // Malformed text is refused when it is added, so it never takes a place in the queue.
    EXPECT_THROW(KavenorEventSenderImpl::AddKavenorEvent("not json"), KavenorSdkJson::FormatError);
    // This dispatch delivers "visible", logs one error for the unknown event and stops there,
    // leaving the hidden event queued.
    KavenorEventSenderImpl::DispatchEventsToGameApp();
    EXPECT_EQ(_receiver.events, std::vector<std::string>{"visible"});
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 1u);
    // The unknown event is gone from the queue, so the next dispatch starts with the hidden one.
    KavenorEventSenderImpl::DispatchEventsToGameApp();
    EXPECT_EQ(_receiver.events, (std::vector<std::string>{"visible", "hidden"}));
}

TEST_F(StandAloneSdkTests, AStateWithEmptyPlayerIdsReadsAsNoProfiles) {
    const std::string message = KavenorSdkJson::WriteState({});  // none written as empty texts
    KavenorEventSenderImpl::AddKavenorEvent(KavenorSdkJson::WriteEvent(Event::ON_USER_STATE_CHANGE, message));
    KavenorEventSenderImpl::DispatchEventsToGameApp();
    // An empty playerId is what marks a profile as absent when the state is read back; otherwise
    // the text would show empty ids instead of "none".
    EXPECT_EQ(_receiver.events, std::vector<std::string>{"state none after none"});
    EXPECT_EQ(
        message,
        R"({"currentProfile":{"gamerProfileId":"","loggingId":"","kavenorAccessToken":"","locale":{"language":"","country":"","variant":""},"playerId":""},)"
        R"("previousProfile":{"gamerProfileId":"","loggingId":"","kavenorAccessToken":"","locale":{"language":"","country":"","variant":""},"playerId":""}})");
}

TEST_F(StandAloneSdkTests, TheFixedCloudSaveKeepsNothingAndAnswersOnTheTaskPool) {
    // Written by the continuation on a pool thread and polled by the test thread, so each access
    // holds the mutex.
    std::optional<KavenorCloudSave::ReadSlotResult> read;
    std::mutex mutex;
    KavenorCloudSave::SaveSlot("MAIN", SlotInfo{Bytes{1, 2}, std::nullopt});
    KavenorCloudSave::ReadSlot("MAIN").ContinueWith([&](const KavenorCloudSave::ReadSlotResult& result) {
        const std::scoped_lock lock(mutex);
        read = result;
    });
    // Polls up to 2000 times with a pause of at least 1 ms, so an answer gets about two seconds
    // before the test fails.
    for (int i = 0; i < 2000; ++i) {
        {
            // The lock ends with this inner block; holding it through the sleep would keep the
            // continuation from storing its result.
            const std::scoped_lock lock(mutex);
            if (read) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::scoped_lock lock(mutex);
    ASSERT_TRUE(read.has_value());
    // An absent slot is a successful read without slotInfo, not an error status, even though MAIN
    // was saved just before.
    EXPECT_EQ(read->status, CloudSaveStatus::Ok);
    EXPECT_FALSE(read->slotInfo.has_value()) << "no slot record at all";
}

TEST_F(StandAloneSdkTests, ThePlaceholderProfileLogsInToTheFirstSlotInItsLanguage) {
    engine::GameObject& object = engine::GameObject::Create("Platform");
    engine::World::Current().CreateChild(object, "SDK", false).AddComponent<SdkProvider>();
    // Withdraws the fixture's recorder before the facade is added; nothing below reads its events.
    Event::RegisterEventReceiver(nullptr);
    auto* facade = object.AddComponent<KavenorFacade>();
    _engine->StepFrames(3);
    // Fatal on failure, because the next check dereferences the logged-in profile.
    ASSERT_TRUE(KavenorFacade::_pIsLoggedIn());
    EXPECT_EQ(*KavenorFacade::_pLoggedInProfile()->gamerProfileId, "GAMER_PROFILE_ID");
    EXPECT_EQ(facade->_pCurrentLanguage(), "en-US");
    EXPECT_EQ(KavenorFacade::_pProfileIdListAsStr(), "GAMER_PROFILE_ID");
    EXPECT_EQ(BraskEngine::SaveData::SaveSlotFacade::_pCurrentSlot(), 0);
}

}  // namespace
