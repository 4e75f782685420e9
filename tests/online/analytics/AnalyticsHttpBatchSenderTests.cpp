/*
 * Drives the HTTP sender against a local collector, first through the whole path and then alone.
 * In the fixture tests an event goes from the facade to the queue and its file, from there as a
 * batch to the sender, and the answer decides whether the batch leaves the file, is dropped or is
 * tried again. The later tests call the sender directly to pin down how each answer is classed,
 * what happens to a batch when the sender is destroyed, and how the time-out setting is read. The
 * posts complete while frames go by, so the tests step the engine until a condition holds.
 */
#include "online/analytics/AnalyticsFacade.h"
#include "online/analytics/service/AnalyticsHttpBatchSender.h"
#include "online/analytics/service/AnalyticsServiceClient.h"

#include "tests/localserver/LocalServices.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/online/analytics/AnalyticsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using analytics_testing::AnalyticsSettings;
using analytics_testing::EventNames;
using analytics_testing::ReadEventLines;
using analytics_testing::StartAnalytics;
using local_server::LocalServices;
using online_testing::StepUntil;
using namespace BraskEngine::Analytics;
using ESendResult = IAnalyticsBatchSender::ESendResult;

namespace {

// A line that is not valid JSON makes the parser throw, which fails the calling test.
std::vector<std::string> NamesOf(const std::vector<std::string>& lines) {
    std::vector<nlohmann::json> parsed;
    parsed.reserve(lines.size());
    for (const std::string& line : lines) parsed.push_back(nlohmann::json::parse(line));
    return EventNames(parsed);
}

// Needs a started facade. No frame passes between the events, so they are all recorded before the
// queue next gets a chance to send.
void Raise(const std::vector<std::string>& names) {
    for (const std::string& name : names) AnalyticsFacade::_pInstance()->CustomEvent(name);
}

// Looked up on each call instead of being kept, and dereferenced unchecked, so it may be called
// only while the service client has a queue.
AnalyticsEventQueue& Queue() { return *AnalyticsServiceClient::_pQueue(); }

// A booted game whose live analytics environment posts to the local collector, through the sender that
// the start-up installed.
class AnalyticsHttpPosting : public ::testing::Test {
protected:
    // The engine's settings are built from the folder and the server's address, so both must be
    // declared ahead of the engine. An empty time-out leaves the setting out and the sender's
    // default applies.
    explicit AnalyticsHttpPosting(std::optional<double> timeoutSeconds = std::nullopt)
        : engine(Settings(folder.Path(), server.BaseUrl() + LocalServices::ANALYTICS_PATH, timeoutSeconds)) {
        StartAnalytics(engine);
    }

    // Static because it is called from the initialiser list, before the fixture is complete.
    static engine::EngineSettings Settings(const std::filesystem::path& folder, const std::string& url,
                                           std::optional<double> timeoutSeconds) {
        engine::EngineSettings settings = AnalyticsSettings(folder, true, url);
        if (timeoutSeconds) settings.values["analytics"]["sendTimeoutSeconds"] = *timeoutSeconds;
        return settings;
    }

    bool Stored(size_t count) const { return server.AnalyticsLines().size() >= count; }

    // Members go in reverse order: the engine shuts down first, while the folder, the server and
    // the log capture still exist.
    engine::LogCapture log;
    LocalServices server;
    testing_support::TempFolder folder;
    testing_support::BootedEngine engine;
};

class AnalyticsHttpPostingWithShortTimeout : public AnalyticsHttpPosting {
protected:
    // Half a second keeps the time-out test short while still leaving room for several frames
    // during the wait.
    AnalyticsHttpPostingWithShortTimeout() : AnalyticsHttpPosting(0.5) {}
};

}  // namespace

TEST_F(AnalyticsHttpPosting, EventsRaisedArePostedAsOneBatchAndStoredInOrder) {
    Raise({"one", "two", "three"});
    // Both conditions are needed: the collector stores the lines before the client has handled the
    // answer, so the queue can still hold the events when the server already has them.
    ASSERT_TRUE(StepUntil(*engine, [&] { return Stored(3) && Queue()._pPendingCount() == 0; }));
    EXPECT_EQ(NamesOf(server.AnalyticsLines()), (std::vector<std::string>{"one", "two", "three"}));
    const std::vector<LocalServices::Received> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].headers.find("Content-Type")->second, "application/x-ndjson");
    // Delivery also clears the events from the file; otherwise the next run would post them again.
    EXPECT_TRUE(ReadEventLines(folder.Path()).empty());
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 0u);
}

TEST_F(AnalyticsHttpPosting, AFailingServerIsRetriedWithBackOffAndEachEventIsStoredOnce) {
    server.FailPath(LocalServices::ANALYTICS_PATH, 500);
    Raise({"one", "two"});
    // A 500 counts as a failure that may pass, so the batch stays pending, unlike the 400 in the
    // refused-batch test.
    ASSERT_TRUE(StepUntil(*engine, [&] { return Queue()._pFailureCount() == 1; }));
    // The tolerance allows for the time between the failure being handled and this line reading
    // the clock.
    EXPECT_NEAR(Queue()._pNextSendTime() - engine::Time::RealtimeSinceStartup(),
                AnalyticsEventQueue::FIRST_RETRY_DELAY_SECS, 0.2);
    EXPECT_EQ(ReadEventLines(folder.Path()).size(), 2u);  // kept on the device
    EXPECT_EQ(log.CountContaining("[AnalyticsHttpBatchSender] The post of 2 events failed: "), 1u);
    Raise({"three"});  // recorded while the endpoint is failing

    server.ClearPathSwitches();
    ASSERT_TRUE(StepUntil(*engine, [&] { return Queue()._pPendingCount() == 0; }));
    // The condition is never true, so this steps for the whole 1.5 seconds and its result is
    // ignored. A duplicate post in that time would show in the counts below.
    StepUntil(
        *engine, [] { return false; }, std::chrono::milliseconds(1500));  // no further post follows
    EXPECT_EQ(NamesOf(server.AnalyticsLines()), (std::vector<std::string>{"one", "two", "three"}));
    // One failed post of two events and one retry. Since the collector holds all three events
    // after two requests, "three" must have travelled with the retried pair.
    EXPECT_EQ(server.CountRequests(LocalServices::ANALYTICS_PATH), 2);
    EXPECT_EQ(Queue()._pFailureCount(), 0);
    EXPECT_TRUE(ReadEventLines(folder.Path()).empty());
}

TEST_F(AnalyticsHttpPosting, ARefusedBatchIsDroppedAndTheNextEventsGoThrough) {
    server.FailPath(LocalServices::ANALYTICS_PATH, 400);
    Raise({"refused"});
    ASSERT_TRUE(StepUntil(*engine, [&] { return Queue()._pPendingCount() == 0; }));
    // A refusal is final and does not count as a failure, so it causes no back-off and "taken" can
    // follow. The event leaves the queue undelivered, which is why the log must say so.
    EXPECT_EQ(Queue()._pFailureCount(), 0);
    EXPECT_EQ(log.CountContaining("[AnalyticsHttpBatchSender] The post of 1 event was refused: "), 1u);
    EXPECT_EQ(log.CountContaining("The endpoint refused a batch of 1 event: it is dropped"), 1u);

    server.ClearPathSwitches();
    Raise({"taken"});
    ASSERT_TRUE(StepUntil(*engine, [&] { return Stored(1) && Queue()._pPendingCount() == 0; }));
    EXPECT_EQ(NamesOf(server.AnalyticsLines()), (std::vector<std::string>{"taken"}));
    EXPECT_EQ(server.CountRequests(LocalServices::ANALYTICS_PATH), 2);
}

TEST_F(AnalyticsHttpPosting, AServerThatIsDownFailsAndIsRetriedOnceItIsBack) {
    // Read before the stop, because the second server must listen on the same port: the running
    // engine keeps posting to the address it was booted with.
    const int port = server.Port();
    server.Stop();  // the port now refuses connections
    Raise({"one", "two"});
    ASSERT_TRUE(StepUntil(*engine, [&] { return Queue()._pFailureCount() == 1; }));
    // After a refused connection the batch is no longer in flight but still pending, which is the
    // state a retry starts from.
    EXPECT_FALSE(Queue()._pIsSending());
    EXPECT_EQ(Queue()._pPendingCount(), 2u);
    EXPECT_EQ(log.CountContaining("[AnalyticsHttpBatchSender] The post of 2 events failed: "), 1u);

    LocalServices restarted(port);
    ASSERT_TRUE(StepUntil(*engine, [&] { return restarted.AnalyticsLines().size() >= 2; }));
    EXPECT_EQ(NamesOf(restarted.AnalyticsLines()), (std::vector<std::string>{"one", "two"}));
    // The server can hold the lines a little before the client has seen the answer, so the queue
    // is awaited separately.
    ASSERT_TRUE(StepUntil(*engine, [&] { return Queue()._pPendingCount() == 0; }));
}

TEST_F(AnalyticsHttpPostingWithShortTimeout, ASlowServerTimesOutWhileTheFramesGoOnAndTheBatchIsSentAgain) {
    // The first post is held until the server stops: only the time-out ends it.
    server.DelayPath(LocalServices::ANALYTICS_PATH, std::chrono::hours(1));
    Raise({"one"});
    ASSERT_TRUE(StepUntil(*engine, [&] { return Queue()._pIsSending(); }));
    int frames = 0;
    // The first half is always true and is there to count: the counter goes up once each time the
    // condition is tested.
    ASSERT_TRUE(StepUntil(*engine, [&] { return ++frames > 0 && !Queue()._pIsSending(); }));
    EXPECT_GT(frames, 5);  // the engine stepped while the post was waiting
    EXPECT_EQ(Queue()._pFailureCount(), 1);
    EXPECT_EQ(log.CountContaining("[AnalyticsHttpBatchSender] The post of 1 event failed: "), 1u);

    server.ClearPathSwitches();
    ASSERT_TRUE(StepUntil(*engine, [&] { return Stored(1) && Queue()._pPendingCount() == 0; }));
    EXPECT_EQ(NamesOf(server.AnalyticsLines()), (std::vector<std::string>{"one"}));
    // The post that timed out and the one that was taken. The event is stored once because the
    // held request did not store it.
    EXPECT_EQ(server.CountRequests(LocalServices::ANALYTICS_PATH), 2);
}

// The file is what links the two runs: the first engine ends with its post unanswered, and the
// second one, over the same folder, finds the events there.
TEST(AnalyticsHttpAcrossRuns, EventsOnTheDiskWhenTheAppIsKilledArePostedByTheNextRun) {
    LocalServices server;
    testing_support::TempFolder folder;
    const std::string url = server.BaseUrl() + LocalServices::ANALYTICS_PATH;
    server.DelayPath(LocalServices::ANALYTICS_PATH, std::chrono::hours(1));  // never answered in the first run
    {
        testing_support::BootedEngine first(AnalyticsSettings(folder.Path(), true, url));
        StartAnalytics(first);
        Raise({"one", "two"});
        // Waits until the collector has seen the request, so the run ends with a batch truly in
        // flight and not merely recorded.
        ASSERT_TRUE(StepUntil(*first, [&] { return server.CountRequests(LocalServices::ANALYTICS_PATH) == 1; }));
        // Sending alone removes nothing from the file; the lines stay until an answer arrives.
        ASSERT_EQ(ReadEventLines(folder.Path()).size(), 2u);
    }
    server.ClearPathSwitches();
    testing_support::BootedEngine second(AnalyticsSettings(folder.Path(), true, url));
    StartAnalytics(second);
    ASSERT_TRUE(StepUntil(*second, [&] { return server.AnalyticsLines().size() >= 2; }));
    EXPECT_EQ(NamesOf(server.AnalyticsLines()), (std::vector<std::string>{"one", "two"}));
    ASSERT_TRUE(StepUntil(*second, [&] { return Queue()._pPendingCount() == 0; }));
    EXPECT_TRUE(ReadEventLines(folder.Path()).empty());
}

namespace {

struct AnswerCase {
    const char* name;
    // Any other value makes the collector give that status whatever the body holds.
    int status;  // the collector's answer; 0: its own
    std::string body;
    ESendResult expected;
};

class AnalyticsHttpBatchSenderAnswers : public ::testing::TestWithParam<AnswerCase> {};

}  // namespace

TEST_P(AnalyticsHttpBatchSenderAnswers, EachAnswerIsReportedOnceAsItsOutcome) {
    const AnswerCase& answer = GetParam();
    LocalServices server;
    testing_support::BootedEngine engine;
    if (answer.status != 0) server.FailPath(LocalServices::ANALYTICS_PATH, answer.status);
    // Used without the queue or the facade, so the test has to call Update itself.
    AnalyticsHttpBatchSender sender(5.0);
    std::vector<ESendResult> results;
    sender.Send({server.BaseUrl() + LocalServices::ANALYTICS_PATH, "application/x-ndjson", answer.body, 1},
                [&](ESendResult result) { results.push_back(result); });
    EXPECT_TRUE(results.empty());  // the answer comes later
    // The callback runs from Update, so the answer becomes visible on the test's own thread of
    // calls and the vector needs no lock.
    ASSERT_TRUE(StepUntil(*engine, [&] {
        sender.Update();
        return !results.empty();
    }));
    // Further updates after the answer must not report it a second time.
    for (int frame = 0; frame < 3; ++frame) sender.Update();
    EXPECT_EQ(results, std::vector<ESendResult>{answer.expected});
    EXPECT_EQ(sender._pInFlightCount(), 0u);
}

// The first two cases get the collector's own verdict on the body: a JSON line is taken, other
// text is refused. Among the forced statuses 404 and 413 are final, while 408 and 429 count as
// failures to retry like the 5xx ones, although they too are 4xx.
INSTANTIATE_TEST_SUITE_P(Answers, AnalyticsHttpBatchSenderAnswers,
                         ::testing::Values(AnswerCase{"Taken", 0, "{\"name\":\"a\"}\n", ESendResult::DELIVERED},
                                           AnswerCase{"BadBody", 0, "not json\n", ESendResult::REJECTED},
                                           AnswerCase{"NotFound", 404, "{}\n", ESendResult::REJECTED},
                                           AnswerCase{"TooLarge", 413, "{}\n", ESendResult::REJECTED},
                                           AnswerCase{"RequestTimeout", 408, "{}\n", ESendResult::FAILED},
                                           AnswerCase{"TooManyRequests", 429, "{}\n", ESendResult::FAILED},
                                           AnswerCase{"ServerError", 500, "{}\n", ESendResult::FAILED},
                                           AnswerCase{"Unavailable", 503, "{}\n", ESendResult::FAILED}),
                         [](const ::testing::TestParamInfo<AnswerCase>& param) {
                             // GoogleTest builds the test's name from this, so each name must be
                             // unique and made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

TEST(AnalyticsHttpBatchSender, ABatchInFlightWhenTheSenderGoesIsAnsweredAsFailed) {
    LocalServices server;
    testing_support::BootedEngine engine;
    server.DelayPath(LocalServices::ANALYTICS_PATH, std::chrono::hours(1));
    // Declared outside the block because the callback is still called while the sender is being
    // destroyed and needs a living vector to write to.
    std::vector<ESendResult> results;
    {
        AnalyticsHttpBatchSender sender;
        sender.Send({server.BaseUrl() + LocalServices::ANALYTICS_PATH, "application/x-ndjson", "{}\n", 1},
                    [&](ESendResult result) { results.push_back(result); });
        ASSERT_TRUE(StepUntil(*engine, [&] { return server.CountRequests(LocalServices::ANALYTICS_PATH) == 1; }));
    }
    // Each batch handed over gets an answer, even at destruction, so an owner is not left waiting.
    // FAILED, not REJECTED, keeps the events eligible for another try.
    EXPECT_EQ(results, std::vector<ESendResult>{ESendResult::FAILED});
}

TEST(AnalyticsHttpBatchSender, TheTimeOutSettingIsReadAndRefusedOutsideItsRange) {
    struct Case {
        nlohmann::json value;
        double expected;
        bool refused;
    };
    // The accepted range is above 0 and up to 600 inclusive: 600 is kept, 601 falls back to the
    // default with an error. A null stands for a setting that is absent, which gives the default
    // without an error. The text "10" is refused, not converted.
    const std::vector<Case> cases = {{nullptr, AnalyticsHttpBatchSender::DEFAULT_TIMEOUT_SECS, false},
                                     {5, 5.0, false},
                                     {0.5, 0.5, false},
                                     {600, 600.0, false},
                                     {0, AnalyticsHttpBatchSender::DEFAULT_TIMEOUT_SECS, true},
                                     {-3, AnalyticsHttpBatchSender::DEFAULT_TIMEOUT_SECS, true},
                                     {601, AnalyticsHttpBatchSender::DEFAULT_TIMEOUT_SECS, true},
                                     {"10", AnalyticsHttpBatchSender::DEFAULT_TIMEOUT_SECS, true}};
    for (const Case& c : cases) {
        // A new capture for each case, so an error from an earlier case is not counted again.
        engine::LogCapture log;
        engine::EngineSettings settings;
        if (!c.value.is_null()) settings.values["analytics"]["sendTimeoutSeconds"] = c.value;
        EXPECT_EQ(AnalyticsHttpBatchSender::TimeoutFromSettings(settings), c.expected) << c.value;
        EXPECT_EQ(log.CountOfType(engine::LogType::Error), c.refused ? 1u : 0u) << c.value;
    }
}
