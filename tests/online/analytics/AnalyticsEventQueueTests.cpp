/*
 * Drives the event queue through Append and Update, with the time passed in as a number, so that
 * send intervals and back-off run without real waiting. A fake sender records each batch and holds
 * its callback until the test answers, which lets a test act while a batch is in flight. Results
 * are read from the queue's file, its pending lines and the captured log. A second queue on the
 * same file stands for a restart of the program.
 */
#include "online/analytics/service/AnalyticsEventQueue.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using BraskEngine::Analytics::AnalyticsEventQueue;
using BraskEngine::Analytics::IAnalyticsBatchSender;
using ESendResult = IAnalyticsBatchSender::ESendResult;

namespace {

// Just a text to find again in the batch: FakeSender opens no connection.
constexpr const char* URL = "http://127.0.0.1:9/collect";

// Keeps every batch and its answer callback; the test answers when it likes.
class FakeSender final : public IAnalyticsBatchSender {
public:
    // The callback is kept and not called, so the queue regards the batch as in flight until
    // Answer.
    void Send(const Batch& batch, DOnSent onSent) override {
        batches.push_back(batch);
        pending.push_back(std::move(onSent));
    }
    void Answer(ESendResult result) {
        ASSERT_FALSE(pending.empty());
        // The oldest callback is taken out of the list before it runs, so a Send made from inside
        // it could add to the list without harm.
        DOnSent onSent = std::move(pending.front());
        pending.erase(pending.begin());
        onSent(result);
    }

    std::vector<Batch> batches;
    std::vector<DOnSent> pending;
};

// Line(1) is {"name":"e1"} without a line end; the queue adds that when it writes.
std::string Line(int n) { return "{\"name\":\"e" + std::to_string(n) + "\"}"; }

class AnalyticsEventQueueTests : public ::testing::Test {
protected:
    // A missing file reads as empty, so a comparison with "" holds whether the file is absent or
    // has no content.
    std::string FileText() const { return engine::FileSystem::ReadAllText(file).value_or(""); }

    engine::LogCapture log;
    testing_support::TempFolder folder;
    // Built from folder and therefore declared after it. The queues are locals of the tests and go
    // before these members, so the sender outlives each of them.
    std::filesystem::path file = folder / "Analytics/events.jsonl";
    FakeSender sender;
};

}  // namespace

TEST_F(AnalyticsEventQueueTests, LinesReachTheFileAtTheNextUpdateAndSurviveARestart) {
    {
        AnalyticsEventQueue queue(file);
        queue.Append(Line(1));
        queue.Append(Line(2));
        EXPECT_EQ(FileText(), "");  // gathered until the frame's update
        // With neither address nor sender, Update still writes the gathered lines to the file.
        queue.Update(0.0, "", nullptr);
        EXPECT_EQ(FileText(), Line(1) + "\n" + Line(2) + "\n");
        queue.Append(Line(3));
        queue.Update(0.1, "", nullptr);
    }
    // A kill after the write: the next run takes over every line written, and sends them.
    AnalyticsEventQueue restarted(file);
    EXPECT_EQ(restarted._pPendingCount(), 3u);
    restarted.Update(0.0, URL, &sender);
    ASSERT_EQ(sender.batches.size(), 1u);
    EXPECT_EQ(sender.batches[0].body, Line(1) + "\n" + Line(2) + "\n" + Line(3) + "\n");
    EXPECT_EQ(sender.batches[0].contentType, "application/x-ndjson");
    EXPECT_EQ(sender.batches[0].url, URL);
    EXPECT_EQ(sender.batches[0].eventCount, 3u);
}

TEST_F(AnalyticsEventQueueTests, ALineCutShortByAKillIsDroppedAndTheRestKept) {
    // The last piece has no line end, which marks it as cut short; its 10 characters are the bytes
    // named in the warning. Loading alone already rewrites the file without it, as no Update is
    // called here.
    folder.Write("Analytics/events.jsonl", Line(1) + "\n" + Line(2) + "\n{\"name\":\"e");
    AnalyticsEventQueue queue(file);
    EXPECT_EQ(queue._pPendingCount(), 2u);
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[AnalyticsEventQueue] Load: an incomplete last line of 10 bytes is dropped"),
              1u);
    EXPECT_EQ(FileText(), Line(1) + "\n" + Line(2) + "\n");
}

TEST_F(AnalyticsEventQueueTests, ADeliveredBatchLeavesTheFileAndLinesAddedMeanwhileStay) {
    AnalyticsEventQueue queue(file);
    queue.Append(Line(1));
    queue.Update(0.0, URL, &sender);
    EXPECT_TRUE(queue._pIsSending());
    queue.Append(Line(2));  // recorded while the batch is in flight
    queue.Update(0.5, URL, &sender);
    EXPECT_EQ(sender.batches.size(), 1u);  // one batch at a time; the frame goes on
    sender.Answer(ESendResult::DELIVERED);
    EXPECT_EQ(FileText(), Line(2) + "\n");
    queue.Update(1.0, URL, &sender);  // before the send interval: nothing
    EXPECT_EQ(sender.batches.size(), 1u);
    queue.Update(1.5, URL, &sender);
    ASSERT_EQ(sender.batches.size(), 2u);
    EXPECT_EQ(sender.batches[1].body, Line(2) + "\n");
    sender.Answer(ESendResult::DELIVERED);
    EXPECT_EQ(FileText(), "");
    EXPECT_EQ(queue._pPendingCount(), 0u);
}

// Each round sends at the due time, fails, and checks that nothing goes out 0.01 s before the next
// due time. The wait starts at 2 s and doubles to 256 s; the ninth would be 512 s and is held at
// 300 s. All due times are whole seconds, which a double stores exactly, so the delays can be
// compared for equality.
TEST_F(AnalyticsEventQueueTests, AFailingEndpointIsRetriedWithADoublingDelayUpToFiveMinutes) {
    AnalyticsEventQueue queue(file);
    queue.Append(Line(1));
    double now = 0.0;
    std::vector<double> delays;
    for (int attempt = 0; attempt < 10; ++attempt) {
        queue.Update(now, URL, &sender);
        ASSERT_EQ(sender.batches.size(), static_cast<size_t>(attempt + 1));
        sender.Answer(ESendResult::FAILED);
        delays.push_back(queue._pNextSendTime() - now);
        queue.Update(queue._pNextSendTime() - 0.01, URL, &sender);  // not yet due
        EXPECT_EQ(sender.batches.size(), static_cast<size_t>(attempt + 1));
        now = queue._pNextSendTime();
    }
    EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 128, 256, 300, 300}));
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[AnalyticsEventQueue] Sending 1 event failed (attempt 3): next try in 8 s"),
              1u);
    // Nothing is lost meanwhile, also across a restart; a success ends the back-off.
    EXPECT_EQ(FileText(), Line(1) + "\n");
    // The loop left now at the due time of the next try, so this update sends again.
    queue.Update(now, URL, &sender);
    sender.Answer(ESendResult::DELIVERED);
    EXPECT_EQ(queue._pFailureCount(), 0);
    EXPECT_EQ(FileText(), "");
}

TEST_F(AnalyticsEventQueueTests, ARefusedBatchIsDroppedWithAWarning) {
    AnalyticsEventQueue queue(file);
    queue.Append(Line(1));
    queue.Update(0.0, URL, &sender);
    // Unlike FAILED, REJECTED is final: the line is gone as soon as the answer arrives and no
    // retry follows.
    sender.Answer(ESendResult::REJECTED);
    EXPECT_EQ(queue._pPendingCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[AnalyticsEventQueue] The endpoint refused a batch of 1 event: it is dropped"),
              1u);
}

TEST_F(AnalyticsEventQueueTests, BatchesAreBoundedAndAnAnswerAfterTheQueueIsGoneDoesNothing) {
    auto queue = std::make_unique<AnalyticsEventQueue>(file);
    for (size_t i = 0; i < AnalyticsEventQueue::MAX_BATCH_EVENTS + 5; ++i) queue->Append(Line(static_cast<int>(i)));
    queue->Update(0.0, URL, &sender);
    ASSERT_EQ(sender.batches.size(), 1u);
    EXPECT_EQ(sender.batches[0].eventCount, AnalyticsEventQueue::MAX_BATCH_EVENTS);
    // The queue is destroyed while its callback is still pending. The late answer must neither
    // reach the destroyed object nor change the file, so a new queue finds all lines, including
    // those of the batch reported as delivered.
    queue.reset();
    sender.Answer(ESendResult::DELIVERED);
    EXPECT_EQ(AnalyticsEventQueue(file)._pPendingCount(), AnalyticsEventQueue::MAX_BATCH_EVENTS + 5);
}

TEST_F(AnalyticsEventQueueTests, WithoutAnAddressOrASenderEventsStayQueued) {
    AnalyticsEventQueue queue(file);
    queue.Append(Line(1));
    // An empty address holds the events back without a warning. The two updates with an address
    // but no sender together log a single one.
    queue.Update(0.0, "", &sender);
    queue.Update(5.0, URL, nullptr);
    queue.Update(9.0, URL, nullptr);
    EXPECT_TRUE(sender.batches.empty());
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[AnalyticsEventQueue] Update: no sender is installed; the events stay queued"),
              1u);
    EXPECT_EQ(queue._pPendingCount(), 1u);
}

TEST_F(AnalyticsEventQueueTests, AFullQueueDropsItsOldestLinesButNotThoseInFlight) {
    AnalyticsEventQueue queue(file);
    const std::string big(1000, 'x');
    queue.Append("first");
    queue.Update(0.0, URL, &sender);  // "first" is in flight
    size_t appended = 0;
    // Appends lines of 1000 bytes until the queue reports that it is full, so the test does not
    // depend on the value of the limit.
    while (log.CountContaining("The queue is full") == 0) {
        queue.Append(big);
        ++appended;
    }
    // The oldest line would be the first to go, but it is in flight and must stay until its
    // answer. The pending count includes it, so being lower than the number appended means that at
    // least two of the big lines were dropped.
    EXPECT_EQ(queue._pPendingLines().front(), "first");
    EXPECT_LT(queue._pPendingCount(), appended);
    EXPECT_LE(FileText().size(), AnalyticsEventQueue::MAX_QUEUED_BYTES);
    // Once delivered, the protected line leaves too and a big one moves to the front.
    sender.Answer(ESendResult::DELIVERED);
    EXPECT_EQ(queue._pPendingLines().front(), big);
}
