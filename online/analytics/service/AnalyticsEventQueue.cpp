/*
 * Keeps undelivered lines in memory in arrival order, mirrors them to a file and hands the oldest
 * to a sender in batches. Append adds a line both to the pending list and to the text awaiting the
 * next file write; Update writes that text first and then may post one batch. OnBatchSent settles
 * the batch: a failure leaves its lines and moves the next send time, while the other results
 * remove them and rewrite the file. This relies on the lines in flight being the first _inFlight
 * entries of _pending, so nothing may be removed or inserted ahead of them.
 */
#include "online/analytics/service/AnalyticsEventQueue.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/text/InvariantText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace BraskEngine::Analytics {

namespace {

void Warn(const std::string& text) { engine::Log::Warning(std::string(AnalyticsEventQueue::LOG_TAG) + text); }

std::string Count(size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace

AnalyticsEventQueue::AnalyticsEventQueue(std::filesystem::path file) : _file(std::move(file)) { Load(); }

AnalyticsEventQueue::~AnalyticsEventQueue() { Flush(); }

void AnalyticsEventQueue::Load() {
    if (_file.empty() || !engine::FileSystem::FileExists(_file)) return;
    const std::optional<std::string> text = engine::FileSystem::ReadAllText(_file);
    if (!text) return;
    size_t start = 0;
    // Only text closed by a line break counts as a line, and blank lines are skipped. From
    // "a\n\nb\nc" the lines "a" and "b" are taken, 2 bytes each with their break, and the one byte
    // "c" is left over.
    for (size_t end = text->find('\n'); end != std::string::npos; end = text->find('\n', start)) {
        if (end > start) {
            _pending.emplace_back(text->substr(start, end - start));
            _pendingBytes += end - start + 1;
        }
        start = end + 1;
    }
    bool heal = false;
    if (start < text->size()) {
        // A write cut short by a kill: the line's start is all that reached the file.
        Warn("Load: an incomplete last line of " + Count(text->size() - start, "byte") + " is dropped");
        heal = true;
    }
    if (_pendingBytes > MAX_QUEUED_BYTES) {
        DropOldest();
        heal = true;
    }
    // Without this rewrite the next append would continue the incomplete last line and spoil a
    // good event, and dropped lines would come back at the next load.
    if (heal) Rewrite();
}

void AnalyticsEventQueue::Append(std::string line) {
    // The extra byte is the line break, so _pendingBytes matches the size of the file that Rewrite
    // would produce.
    _pendingBytes += line.size() + 1;
    _unwritten.append(line).push_back('\n');
    _pending.push_back(std::move(line));
    if (_pendingBytes > MAX_QUEUED_BYTES) {
        DropOldest();
        // The file may still hold the dropped lines, and an append cannot remove them. Rewrite
        // also covers the new line, which is why Flush is not needed here.
        Rewrite();
        return;
    }
    if (_unwritten.size() >= WRITE_THRESHOLD_BYTES) Flush();
}

void AnalyticsEventQueue::DropOldest() {
    // Lines in flight stay: their answer removes them.
    size_t dropped = 0;
    auto first = _pending.begin() + static_cast<std::ptrdiff_t>(_inFlight);
    auto last = first;
    // Going down to half (2 MiB of 4 MiB) leaves room for many appends before the next full
    // rewrite. Bytes in flight count towards the total although those lines are skipped.
    while (last != _pending.end() && _pendingBytes > MAX_QUEUED_BYTES / 2) {
        _pendingBytes -= last->size() + 1;
        ++last;
        ++dropped;
    }
    _pending.erase(first, last);
    Warn("The queue is full: the " + Count(dropped, "oldest event") + " not sent are dropped");
}

void AnalyticsEventQueue::Flush() {
    // After a failed rewrite an append is not enough: _unwritten was already cleared, so some
    // lines may exist only in _pending.
    if (_rewritePending) {
        Rewrite();
        return;
    }
    if (_unwritten.empty()) return;
    if (!_file.empty()) {
        if (!engine::FileSystem::CreateDirectories(_file.parent_path()) ||
            !engine::FileSystem::AppendAllText(_file, _unwritten)) {
            return;  // kept for the next write; the file system has logged why
        }
    }
    _unwritten.clear();
}

void AnalyticsEventQueue::Rewrite() {
    _unwritten.clear();
    _rewritePending = false;
    if (_file.empty()) return;
    std::string text;
    text.reserve(_pendingBytes);
    for (const std::string& line : _pending) text.append(line).push_back('\n');
    // A new file renamed over the old one: a kill at any moment leaves one of the two whole. It is not
    // flushed to the device, so that the frame never waits for the disk.
    std::filesystem::path replacement = _file;
    // The suffix joins the file name, as in "events.jsonl.new", so the replacement lies in the
    // same folder as the file it is renamed over.
    replacement += ".new";
    if (!engine::FileSystem::CreateDirectories(_file.parent_path()) ||
        !engine::FileSystem::WriteAllText(replacement, text) ||
        !engine::FileSystem::MoveFile(replacement, _file, true)) {
        // The old file stays as it was (lines delivered since may go again) until the next write.
        _rewritePending = true;
    }
}

void AnalyticsEventQueue::Update(double now, const std::string& url, IAnalyticsBatchSender* sender) {
    // Kept because an answer brings no time of its own; OnBatchSent counts its delays from the
    // latest update.
    _now = now;
    Flush();
    if (url.empty() || _inFlight > 0 || _pending.empty() || now < _nextSendTime) return;
    if (sender == nullptr) {
        if (!_warnedNoSender) Warn("Update: no sender is installed; the events stay queued");
        _warnedNoSender = true;
        return;
    }
    IAnalyticsBatchSender::Batch batch{url, std::string(CONTENT_TYPE), {}, 0};
    for (const std::string& line : _pending) {
        // The first line is taken whatever its size, otherwise one line above MAX_BATCH_BYTES
        // would block the queue for good.
        if (batch.eventCount == MAX_BATCH_EVENTS ||
            (batch.eventCount > 0 && batch.body.size() + line.size() + 1 > MAX_BATCH_BYTES)) {
            break;
        }
        batch.body.append(line).push_back('\n');
        ++batch.eventCount;
    }
    // Both values are set before Send, so that an answer given from within the call already finds
    // its batch.
    _inFlight = batch.eventCount;
    const uint64_t batchId = ++_batchId;
    sender->Send(
        batch, [life = std::weak_ptr<AnalyticsEventQueue*>(_life), batchId](IAnalyticsBatchSender::ESendResult result) {
            if (const std::shared_ptr<AnalyticsEventQueue*> queue = life.lock()) (*queue)->OnBatchSent(batchId, result);
        });
}

void AnalyticsEventQueue::OnBatchSent(uint64_t batchId, IAnalyticsBatchSender::ESendResult result) {
    if (batchId != _batchId || _inFlight == 0) return;  // an answer given twice
    const size_t count = _inFlight;
    _inFlight = 0;
    if (result == IAnalyticsBatchSender::ESendResult::FAILED) {
        ++_failures;
        // The delays run 2, 4, 8 and so on to 256 s at the eighth failure; the ninth would give
        // 512 and is held at 300. The cap on the exponent keeps the power small however long the
        // failures last.
        const double delay =
            std::min(MAX_RETRY_DELAY_SECS, FIRST_RETRY_DELAY_SECS * std::pow(2.0, std::min(_failures - 1, 16)));
        _nextSendTime = _now + delay;
        Warn("Sending " + Count(count, "event") + " failed (attempt " + std::to_string(_failures) + "): next try in " +
             engine::text::FormatDouble(delay) + " s");
        return;
    }
    if (result == IAnalyticsBatchSender::ESendResult::REJECTED) {
        Warn("The endpoint refused a batch of " + Count(count, "event") + ": it is dropped");
    }
    // A refused batch is removed like a delivered one, since keeping it would hold up everything
    // behind it. The front lines are still the posted ones: appends go to the back and DropOldest
    // skips those in flight.
    for (size_t i = 0; i < count; ++i) {
        _pendingBytes -= _pending.front().size() + 1;
        _pending.pop_front();
    }
    _failures = 0;
    _nextSendTime = _now + SEND_INTERVAL_SECS;
    Rewrite();
}

}  // namespace BraskEngine::Analytics
