#pragma once

#include "online/analytics/service/IAnalyticsBatchSender.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace BraskEngine::Analytics {

// The analytics events not yet delivered, one JSON line each, kept in a file so that they survive a
// restart or a kill. Lines appended are written to the file at the next update (or once a few kilobytes
// have gathered); a line that the file holds is never lost until the endpoint has taken it. With a collect
// address and a sender, an update posts the oldest lines as one batch; a failed batch is tried again after
// a delay that doubles with each failure, up to five minutes. Nothing here waits for the network.
//   AnalyticsEventQueue queue(persistent / "Analytics/events.jsonl");
//   queue.Append(line);                       // per event
//   queue.Update(now, url, sender.get());     // per frame
class AnalyticsEventQueue {
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsEventQueue] ";
    static constexpr std::string_view CONTENT_TYPE = "application/x-ndjson";
    static constexpr size_t WRITE_THRESHOLD_BYTES = size_t{64} * 1024;
    static constexpr size_t MAX_BATCH_EVENTS = 200;
    static constexpr size_t MAX_BATCH_BYTES = size_t{256} * 1024;
    // Beyond this the oldest lines not in flight are dropped, down to half of it.
    static constexpr size_t MAX_QUEUED_BYTES = size_t{4} * 1024 * 1024;
    static constexpr double SEND_INTERVAL_SECS = 1.0;
    static constexpr double FIRST_RETRY_DELAY_SECS = 2.0;
    static constexpr double MAX_RETRY_DELAY_SECS = 300.0;

    // Takes over the complete lines that the file holds; an empty path keeps the queue in memory only.
    explicit AnalyticsEventQueue(std::filesystem::path file);
    ~AnalyticsEventQueue();
    AnalyticsEventQueue(const AnalyticsEventQueue&) = delete;
    AnalyticsEventQueue& operator=(const AnalyticsEventQueue&) = delete;

    // One event's line, without a line break.
    void Append(std::string line);
    // Writes the lines appended since the last write to the file.
    void Flush();
    // Writes what was appended, then, when `url` and `sender` are given, no batch is in flight and the
    // next send is due at real time `now` (seconds), starts the next batch.
    void Update(double now, const std::string& url, IAnalyticsBatchSender* sender);

    size_t _pPendingCount() const { return _pending.size(); }
    const std::deque<std::string>& _pPendingLines() const { return _pending; }
    bool _pIsSending() const { return _inFlight > 0; }
    int _pFailureCount() const { return _failures; }
    double _pNextSendTime() const { return _nextSendTime; }
    const std::filesystem::path& _pFile() const { return _file; }

private:
    void Load();
    // The file becomes the pending lines (atomically).
    void Rewrite();
    void DropOldest();
    void OnBatchSent(uint64_t batchId, IAnalyticsBatchSender::ESendResult result);

    std::filesystem::path _file;
    std::deque<std::string> _pending;  // every line not yet delivered, oldest first
    size_t _pendingBytes = 0;
    std::string _unwritten;  // the lines appended since the last write, each ending in a line break
    size_t _inFlight = 0;    // the oldest lines, posted and not yet answered
    uint64_t _batchId = 0;
    int _failures = 0;
    double _now = 0.0;
    double _nextSendTime = 0.0;
    bool _rewritePending = false;
    bool _warnedNoSender = false;
    // Answers that come after the queue has gone do nothing.
    std::shared_ptr<AnalyticsEventQueue*> _life = std::make_shared<AnalyticsEventQueue*>(this);
};

}  // namespace BraskEngine::Analytics
