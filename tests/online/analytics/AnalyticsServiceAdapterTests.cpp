/*
 * Follows events from the facade through the service adapter into the service client, which writes
 * them as JSON lines to a file and posts them in batches when it has an address. The tests cover
 * start-up with and without a service configuration, the typed text of a line, a change of user,
 * consent, and the hand-over from one run to the next. Fake senders stand in for the network by
 * answering at once or holding the answer back. Recording and writing are separate steps, so a
 * test passes a frame before it reads the file.
 */
#include "online/analytics/AnalyticsFacade.h"
#include "online/analytics/adapters/AnalyticsSystem_DeltaDNA.h"
#include "online/analytics/adapters/AnalyticsSystem_HalvoAnalytics.h"
#include "online/analytics/adapters/EngineAnalytics.h"
#include "online/analytics/service/AnalyticsServiceClient.h"
#include "online/analytics/user/UserTrackingFacade.h"
#include "online/time/InternetTime.h"

#include "tests/online/analytics/AnalyticsTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/SystemInfo.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using analytics_testing::AnalyticsSettings;
using analytics_testing::ReadEventLines;
using BraskEngine::InitialisationState;
namespace UserTrackingFacade = BraskEngine::UserTrackingFacade;
using namespace BraskEngine::Analytics;

namespace {

// The facade with the analytics service's adapter (an event target) and the engine-analytics adapter.
class AnalyticsServiceAdapterTests : public ::testing::Test {
protected:
    // The folder must be declared before the engine, whose settings are built from its path. An
    // empty address is the default; the posting tests pass one of their own.
    explicit AnalyticsServiceAdapterTests(bool withService = true, const std::string& liveUrl = "")
        : engine(AnalyticsSettings(folder.Path(), withService, liveUrl)) {
        engine::GameObject::Create("InternetTime").AddComponent<BraskEngine::InternetTime>();  // the game clock
        engine::GameObject& root = engine::GameObject::Create("Analytics");
        facade = root.AddComponent<AnalyticsFacade>();
        engine::GameObject& service = engine::GameObject::Create("DeltaDNA");
        // The adapter's object is both a child, so that the facade starts it, and a target, so
        // that it receives events.
        service.SetParent(&root);
        service.AddComponent<AnalyticsSystem_DeltaDNA>();
        facade->_mainEventSystems = {&service};
    }

    void StartUp() {
        facade->OnStartInitialising();
        // The service adapter needs a frame to finish, so up to three are allowed; without the
        // bound a start-up that hangs would loop for ever. With no service record the state is
        // already FINISHED and no frame is stepped.
        for (int frame = 0; frame < 3 && facade->_pInitialisationState() != InitialisationState::FINISHED; ++frame) {
            engine->Step();
        }
        ASSERT_EQ(facade->_pInitialisationState(), InitialisationState::FINISHED);
    }

    engine::LogCapture log;
    testing_support::TempFolder folder;
    testing_support::BootedEngine engine;
    AnalyticsFacade* facade = nullptr;
};

class AnalyticsWithoutServiceRecord : public AnalyticsServiceAdapterTests {
protected:
    AnalyticsWithoutServiceRecord() : AnalyticsServiceAdapterTests(false) {}
};

class FakeSender final : public IAnalyticsBatchSender {
public:
    // Answers before Send returns, so the caller must cope with its callback running inside its
    // own call.
    void Send(const Batch& batch, DOnSent onSent) override {
        bodies.push_back(batch.body);
        onSent(ESendResult::DELIVERED);
    }
    std::vector<std::string> bodies;
};

class AnalyticsPostingBatches : public AnalyticsServiceAdapterTests {
protected:
    // The base constructor has already booted the engine by the time the body runs, so this sender
    // takes the place of whatever the boot installed. Batches go to the fake and the address is
    // not contacted.
    AnalyticsPostingBatches() : AnalyticsServiceAdapterTests(true, "http://127.0.0.1:9/collect") {
        AnalyticsServiceClient::InstallBatchSender(sender);
    }
    // Runs before the base class destroys the engine, so the fake is taken out of the client while
    // the engine still exists.
    ~AnalyticsPostingBatches() override { AnalyticsServiceClient::InstallBatchSender(nullptr); }

    // Shared with the client, so the test can go on reading the bodies it collected.
    std::shared_ptr<FakeSender> sender = std::make_shared<FakeSender>();
};

}  // namespace

TEST_F(AnalyticsServiceAdapterTests, StartUpWaitsForTheLibraryThenRecordsEachEventAsATypedLine) {
    // The two halves of start-up are visible here: the client is started and configured within the
    // call, but the adapter reports completion only after the next frame.
    facade->OnStartInitialising();
    EXPECT_EQ(facade->_pInitialisationState(), InitialisationState::INITIALISING);  // until configured
    EXPECT_TRUE(AnalyticsServiceClient::_pIsStarted());
    EXPECT_EQ(AnalyticsServiceClient::_pLoggingLevel(), AnalyticsServiceClient::ELogLevel::INFO);
    EXPECT_EQ(AnalyticsServiceClient::GetConfiguration()->_pSelectedEnvironment(), 1);
    engine->Step();
    ASSERT_EQ(facade->_pInitialisationState(), InitialisationState::FINISHED);

    // One parameter of each kind, including a null and a text with a quote that needs escaping.
    facade->CustomEvent("level_end", {{"levelID", 3},
                                      {"isTutorial", false},
                                      {"levelTime", 12.5f},
                                      {"upgradePower", 2.0},
                                      {"levelStatus", std::string("PAS\"SED")},
                                      {"upgradeCurrency1", std::monostate{}}});
    engine->Step();
    const std::vector<nlohmann::json> lines = ReadEventLines(folder.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("name"), "level_end");
    EXPECT_EQ(lines[0].at("user"), engine::SystemInfo::DeviceUniqueIdentifier());
    EXPECT_TRUE(lines[0].at("time").get<std::string>().starts_with("2026-12-27T09:00:00.")) << lines[0].at("time");
    // The parameters keep their order and their kinds in the file's text.
    const std::string text = *engine::FileSystem::ReadAllText(folder / AnalyticsServiceClient::EVENTS_FILE);
    EXPECT_NE(text.find(R"("name":"level_end","params":{"levelID":{"int":3},"isTutorial":{"bool":false},)"
                        R"("levelTime":{"float":12.5},"upgradePower":{"double":2},"levelStatus":{"text":"PAS\"SED"},)"
                        R"("upgradeCurrency1":null}})"),
              std::string::npos)
        << text;
}

TEST_F(AnalyticsServiceAdapterTests, ANewUserIdRestartsTheLibraryAndTheSameIdDoesNothing) {
    StartUp();
    const std::optional<std::string> deviceId = UserTrackingFacade::_pUserID();
    facade->CustomEvent("before");
    // The setter notifies the running client, which stops and starts again under the new id within
    // this call. The event that follows is therefore recorded without another frame.
    UserTrackingFacade::_pUserID(std::string("gp-1"));
    EXPECT_EQ(log.Count(engine::LogType::Log, "[AnalyticsServiceClient] StopSDK: stopped"), 1u);
    EXPECT_EQ(AnalyticsServiceClient::_pUserId(), std::optional<std::string>("gp-1"));
    facade->CustomEvent("after");
    // Still one stop in the log after this: setting the id already in use must not cost a restart.
    UserTrackingFacade::_pUserID(std::string("gp-1"));
    EXPECT_EQ(log.Count(engine::LogType::Log, "[AnalyticsServiceClient] StopSDK: stopped"), 1u);
    engine->Step();
    const std::vector<nlohmann::json> lines = ReadEventLines(folder.Path());
    ASSERT_EQ(lines.size(), 2u);
    // The user is fixed when an event is recorded, not when the file is written: both lines are
    // read after the same frame, yet each carries the id of its moment.
    EXPECT_EQ(lines[0].at("user"), *deviceId);
    EXPECT_EQ(lines[1].at("user"), "gp-1");
    // The restart stays inside the client and does not send the facade back to INITIALISING.
    EXPECT_EQ(facade->_pInitialisationState(), InitialisationState::FINISHED);
}

TEST_F(AnalyticsServiceAdapterTests, ARefusedConsentKeepsEventsOffTheRecord) {
    StartUp();
    facade->CustomEvent("given");
    // Consent is looked at when the event is raised. An event refused here is gone and does not
    // reappear once consent is given again.
    UserTrackingFacade::SetUserConsentDenied();
    facade->CustomEvent("refused");
    UserTrackingFacade::SetUserConsentGiven();
    facade->CustomEvent("given_again");
    engine->Step();
    EXPECT_EQ(analytics_testing::EventNames(ReadEventLines(folder.Path())),
              (std::vector<std::string>{"given", "given_again"}));
    // The facade warns about adapters that did not process an event, so an event withheld for lack
    // of consent must not be reported that way.
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 0u);
}

TEST_F(AnalyticsWithoutServiceRecord, StartUpFinishesAtOnceAndEventsAreNotRecorded) {
    facade->OnStartInitialising();
    // Without a configuration there is nothing to wait for: the adapter logs an error but still
    // completes, so the rest of the start-up is not blocked.
    EXPECT_EQ(facade->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[AnalyticsSystem_DeltaDNA] Initialise: No config"), 1u);
    facade->CustomEvent("lost");
    facade->CustomEvent("lost");
    engine->Step();
    EXPECT_TRUE(ReadEventLines(folder.Path()).empty());
    // Two events are lost but the message appears once, which keeps a run without the service from
    // filling the log.
    EXPECT_EQ(log.CountContaining("RecordEvent: the library is not started"), 1u);
}

TEST_F(AnalyticsServiceAdapterTests, TheEngineAnalyticsAdapterSwitchesOnAndProcessesNoEvent) {
    engine::GameObject& halvo = engine::GameObject::Create("Halvo");
    halvo.SetParent(&facade->GetGameObject());
    halvo.AddComponent<AnalyticsSystem_HalvoAnalytics>();
    // Added before StartUp, because the targets are resolved from this list at start-up.
    facade->_mainEventSystems.push_back(&halvo);
    StartUp();
    EXPECT_TRUE(EngineAnalytics::_pEnabled());
    EXPECT_TRUE(EngineAnalytics::_pInitializationResumed());
    facade->CustomEvent("level_start");
    // Two targets but a count of 1: the service adapter took the event, and only the
    // engine-analytics adapter declined it.
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[AnalyticsFacade] 1 analytics systems did not process the event: level_start"),
              1u);
}

TEST_F(AnalyticsPostingBatches, RecordedEventsArePostedAndLeaveTheFile) {
    StartUp();
    facade->CustomEvent("one");
    facade->CustomEvent("two");
    // Long enough for the queue to send once. Both events were recorded before the first frame, so
    // they share one body.
    engine->StepSeconds(1.5);
    ASSERT_EQ(sender->bodies.size(), 1u);
    EXPECT_NE(sender->bodies[0].find("\"name\":\"one\""), std::string::npos);
    EXPECT_NE(sender->bodies[0].find("\"name\":\"two\""), std::string::npos);
    // The fake has answered DELIVERED, and that answer is what removes the lines.
    EXPECT_TRUE(ReadEventLines(folder.Path()).empty());
}

namespace {

// The analytics of the main scene on an engine over `folder`, started.
void StartAnalytics(testing_support::BootedEngine& engine) {
    // Same set-up as the fixture, as a function, because the test below boots two engines one
    // after the other in a single test.
    engine::GameObject::Create("InternetTime").AddComponent<BraskEngine::InternetTime>();
    engine::GameObject& root = engine::GameObject::Create("Analytics");
    auto* facade = root.AddComponent<AnalyticsFacade>();
    engine::GameObject& service = engine::GameObject::Create("DeltaDNA");
    service.SetParent(&root);
    service.AddComponent<AnalyticsSystem_DeltaDNA>();
    facade->_mainEventSystems = {&service};
    facade->OnStartInitialising();
    // The frame the service adapter needs to finish; the state is not checked here.
    engine->Step();
}

// Answers nothing until the test says so.
class SilentSender final : public IAnalyticsBatchSender {
public:
    void Send(const Batch& batch, DOnSent onSent) override {
        bodies.push_back(batch.body);
        // Holds one callback only: a second Send before the answer would overwrite the first. The
        // test below relies on one batch being in flight at a time.
        pending = std::move(onSent);
    }
    std::vector<std::string> bodies;
    DOnSent pending;
};

}  // namespace

TEST(AnalyticsAcrossRuns, EventsWrittenBeforeTheAppIsKilledArePostedByTheNextRun) {
    testing_support::TempFolder folder;
    // Created outside the block, so it outlives the first engine along with the callback it holds.
    auto sender = std::make_shared<SilentSender>();
    {
        // The first run has an address but its endpoint never answers; the app is then killed.
        testing_support::BootedEngine first(AnalyticsSettings(folder.Path(), true, "http://127.0.0.1:9/collect"));
        AnalyticsServiceClient::InstallBatchSender(sender);
        StartAnalytics(first);
        AnalyticsFacade::_pInstance()->CustomEvent("one");
        // Gives the queue time to send "one", so that "two" is recorded with a batch already in
        // flight.
        first->StepSeconds(2.0);
        AnalyticsFacade::_pInstance()->CustomEvent("two");  // recorded while the batch is in flight
        first->StepSeconds(2.0);
        // Four seconds have passed and "two" is waiting, yet there is still one body: no second
        // batch leaves before the first is answered.
        ASSERT_EQ(sender->bodies.size(), 1u);  // one batch in flight; the frames went on
        // Both the event in flight and the waiting one are in the file, since neither has been
        // confirmed.
        EXPECT_EQ(ReadEventLines(folder.Path()).size(), 2u);
        // Taken out before the engine ends, so the next run starts without this sender.
        AnalyticsServiceClient::InstallBatchSender(nullptr);
    }
    auto next = std::make_shared<SilentSender>();
    testing_support::BootedEngine second(AnalyticsSettings(folder.Path(), true, "http://127.0.0.1:9/collect"));
    AnalyticsServiceClient::InstallBatchSender(next);
    StartAnalytics(second);
    second->StepSeconds(1.0);
    // The new run reads both lines back and sends them together, although the earlier run had
    // already sent "one": without an answer it counts as undelivered.
    ASSERT_EQ(next->bodies.size(), 1u);
    EXPECT_NE(next->bodies[0].find("\"name\":\"one\""), std::string::npos);
    EXPECT_NE(next->bodies[0].find("\"name\":\"two\""), std::string::npos);
    // The test gives the answer itself, and the file is emptied within this call, with no frame in
    // between.
    next->pending(IAnalyticsBatchSender::ESendResult::DELIVERED);
    EXPECT_TRUE(ReadEventLines(folder.Path()).empty());
    AnalyticsServiceClient::InstallBatchSender(nullptr);
}
