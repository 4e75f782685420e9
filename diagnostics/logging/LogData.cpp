/*
 * Filters incoming log lines and keeps them in a pool whose active list runs from oldest to
 * newest. OnLog decides whether a line is kept, and AddLine takes a pooled object, fills it and
 * raises the added event. Handlers receive references to pooled lines, whose contents change when
 * a line is reused.
 */
#include "diagnostics/logging/LogData.h"

#include "engine/text/Utf.h"

#include <algorithm>
#include <vector>

namespace {

std::string CutToUnits(const std::string& message, int units) {
    if (units <= 0) return {};
    const std::u16string utf16 = engine::text::Utf8ToUtf16(message);
    // A message that already fits is returned unchanged, without converting it back from UTF-16.
    if (utf16.size() <= static_cast<size_t>(units)) return message;
    return engine::text::Utf16ToUtf8(std::u16string_view(utf16).substr(0, static_cast<size_t>(units)));
}

}  // namespace

LogData::LogData(int poolSize, int partMessageLength)
    : _lines(std::max(poolSize, 0), [] { return std::make_shared<Line>(); }, {}),
      _partMessageLength(partMessageLength) {}

const LogData::ILine* LogData::_pLastLine() const {
    const BraskEngine::LinkedListNode<LinePtr>* last = _lines.ActiveList().Last();
    return last != nullptr ? last->Value().get() : nullptr;
}

void LogData::OnLog(const std::string& message, const std::string& stackTrace, engine::LogType logType) {
    if (_isLoggingPaused) return;
    if (_lineFilter && !_lineFilter(message, stackTrace, logType)) return;
    AddLine(message, stackTrace, logType);
}

void LogData::AddLine(const std::string& message, const std::string& stackTrace, engine::LogType logType) {
    LinePtr line = _lines.Allocate();
    if (!line) {
        _lines.FreeOldest(1);
        line = _lines.Allocate();
        if (!line) return;
        // Raised before the fields below are overwritten, so handlers still read the old text. A
        // pool that has no line even after freeing one, such as a pool of size 0, drops the
        // message above.
        _onLineRemoved.Raise(*line);
    }
    line->_fullMessage = message;
    line->_stackTrace = stackTrace;
    line->_logType = logType;
    line->_partMessage = CutToUnits(message, _partMessageLength);
    _onLineAdded.Raise(*line);
}

void LogData::Reset() {
    // A handler may log: raise over a copy of the held lines.
    std::vector<LinePtr> held;
    for (const LinePtr& line : _lines.ActiveObjects()) held.push_back(line);
    for (const LinePtr& line : held) _onLineRemoved.Raise(*line);
    // Comes last, so the lines are still held while the handlers run.
    _lines.FreeAll();
}
