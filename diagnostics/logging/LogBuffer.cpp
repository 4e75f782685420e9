/*
 * Stores typed text entries in a power-of-two ring and walks them from the oldest to the newest.
 * Positions may run past the ring's end, and At masks them on each access, so an entry can wrap
 * without special handling. A write first makes room with EnsureSpace, then stores the entry and
 * its closing 'N', and last calls FixPointers. Between calls the first position lies inside the
 * ring and the next one is at or after it, equal only when the ring is empty.
 */
#include "diagnostics/logging/LogBuffer.h"

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/text/InvariantText.h"
#include "engine/text/Utf.h"

namespace {

constexpr int MAX_POWER = 29;
// The type character, the two length characters and the closing 'N'.
constexpr int32_t ENTRY_OVERHEAD = 4;

}  // namespace

int LogBuffer::GetBufferSizeInChars(EBufferSize bufferSize) {
    const int power = static_cast<int>(bufferSize);
    if (power < 0 || power > MAX_POWER) {
        engine::Log::Error(std::string(LOG_TAG) + "Unknown buffer size " + std::to_string(power) +
                           "; a ring of one character is used");
        return 1;
    }
    // _4K has the value 12, so 1 << 12 = 4096 characters.
    return 1 << power;
}

// _buffer is declared before _idxModMask and so is built first, which lets the mask read its size.
// With 4096 characters the mask is 4095, and `position & mask` equals the position modulo the size
// only because the size is a power of two.
LogBuffer::LogBuffer(EBufferSize bufferSize, bool isShowTimeStamp)
    : _buffer(static_cast<size_t>(GetBufferSizeInChars(bufferSize)), LOG_TYPE_NULL),
      _idxModMask(static_cast<int32_t>(_buffer.size()) - 1),
      _isShowTimeStamp(isShowTimeStamp) {
    Clear();
}

// Equal positions mean an empty ring. The old characters stay in the buffer but are no longer
// reached.
void LogBuffer::Clear() {
    _firstEntryPos = 0;
    _nextEntryPos = 0;
    _buffer[0] = LOG_TYPE_NULL;
}

void LogBuffer::Log(std::string_view message, const engine::Object*) { LogInternal(LOG_TYPE_MESSAGE, message); }

void LogBuffer::LogWarning(std::string_view message, const engine::Object*) { LogInternal(LOG_TYPE_WARNING, message); }

void LogBuffer::LogError(std::string_view message, const engine::Object*) { LogInternal(LOG_TYPE_ERROR, message); }

void LogBuffer::LogInternal(char16_t type, std::string_view message) {
    std::string text;
    if (_isShowTimeStamp) {
        text = std::string(TIME_STAMP_BEGIN) +
               engine::text::FormatFloat(static_cast<float>(engine::Time::RealtimeSinceStartup())) + TIME_STAMP_END;
    }
    text += message;
    const std::u16string units = engine::text::Utf8ToUtf16(text);
    const auto length = static_cast<int64_t>(units.size());
    // The length counts UTF-16 units and includes the time stamp. In a ring of 32 a text of 28
    // just fits (28 + 4 = 32); a ring of one character refuses even an empty text.
    if (length + ENTRY_OVERHEAD > static_cast<int64_t>(_buffer.size())) {
        engine::Log::Error(std::string(LOG_TAG) + "message too long");
        return;
    }
    const auto textLength = static_cast<int32_t>(length);
    EnsureSpace(textLength);
    int32_t position = _nextEntryPos;
    At(position++) = type;
    // A length of 70000 is stored as 1 and 4464, since 1 * 65536 + 4464 = 70000.
    At(position++) = static_cast<char16_t>((static_cast<uint32_t>(textLength) >> 16U) & 0xFFFFU);
    At(position++) = static_cast<char16_t>(static_cast<uint32_t>(textLength) & 0xFFFFU);
    for (const char16_t unit : units) At(position++) = unit;
    _nextEntryPos = position;
    At(_nextEntryPos) = LOG_TYPE_NULL;
    FixPointers();
}

// Example in a ring of 32: two entries with 10-character texts take 13 each, so first is 0 and
// next is 26. Another such text needs 26 + 10 + 4 - 0 = 40, so the oldest entry goes and first
// becomes 13; 27 now fits. Counting the closing 'N' keeps the used part below the full size, so a
// full ring never looks empty. The sum is 64-bit to avoid overflow.
void LogBuffer::EnsureSpace(int32_t textLength) {
    const auto ringLength = static_cast<int64_t>(_buffer.size());
    while (static_cast<int64_t>(_nextEntryPos) + textLength + ENTRY_OVERHEAD - _firstEntryPos > ringLength &&
           _firstEntryPos != _nextEntryPos) {
        _firstEntryPos += 3 + EntryLength(_firstEntryPos);
    }
}

// Continuing that example, next is 39 after the write. Masking gives 7, which is below first (13),
// so 32 is added back and next is 39 again. Without this the positions would grow with every
// entry.
void LogBuffer::FixPointers() {
    _firstEntryPos &= _idxModMask;
    _nextEntryPos &= _idxModMask;
    if (_nextEntryPos < _firstEntryPos) _nextEntryPos += static_cast<int32_t>(_buffer.size());
}

int32_t LogBuffer::EntryLength(int32_t position) const {
    const auto high = static_cast<uint32_t>(At(position + 1));
    const auto low = static_cast<uint32_t>(At(position + 2));
    return static_cast<int32_t>((high << 16U) | low);
}

std::string LogBuffer::EntryText(int32_t position) const {
    const int32_t length = EntryLength(position);
    std::u16string units;
    units.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) units.push_back(At(position + 3 + i));
    return engine::text::Utf16ToUtf8(units);
}

// The position is left unmasked so that it can be compared with _nextEntryPos even when the
// entries wrap. The text is built only for types that have a callback; an unknown type character
// ends the walk, as no length could be relied on after it.
void LogBuffer::ForEachEntry(const DOnEntry& onMessage, const DOnEntry& onWarning, const DOnEntry& onError) const {
    int32_t position = _firstEntryPos;
    while (position < _nextEntryPos) {
        const char16_t type = At(position);
        const DOnEntry* callback = type == LOG_TYPE_MESSAGE   ? &onMessage
                                   : type == LOG_TYPE_WARNING ? &onWarning
                                   : type == LOG_TYPE_ERROR   ? &onError
                                                              : nullptr;
        if (callback == nullptr) break;
        if (*callback) (*callback)(EntryText(position));
        position += 3 + EntryLength(position);
    }
}

void LogBuffer::DumpToHalvoLog(std::string_view logPrefix, bool isClearLog) {
    const std::string prefix(logPrefix);
    ForEachEntry([&prefix](const std::string& text) { engine::Log::Info(prefix + text); },
                 [&prefix](const std::string& text) { engine::Log::Warning(prefix + text); },
                 [&prefix](const std::string& text) { engine::Log::Error(prefix + text); });
    // Clearing waits until the walk is over, since it resets the positions the walk reads.
    if (isClearLog) Clear();
}

std::string LogBuffer::ToString() {
    _sb.clear();
    ForEachEntry([this](const std::string& text) { _sb += text + "\n"; },
                 [this](const std::string& text) { _sb += "WARN: " + text + "\n"; },
                 [this](const std::string& text) { _sb += "ERROR: " + text + "\n"; });
    return _sb;
}
