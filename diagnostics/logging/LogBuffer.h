#pragma once

#include "engine/core/Delegate.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

// A fixed-size ring of UTF-16 characters holding the most recent messages, warnings and errors written
// to it, which it can print back. Nothing feeds it but its callers.
//
// The ring holds a run of entries from the oldest on, closed by the character 'N': an entry is its
// type character ('M', 'W' or 'E'), its text length L in two characters (the high 16 bits first) and
// the L characters of its text, which with time stamps on is "@" + seconds since start-up + ": " +
// message. Positions wrap at the end of the ring, so an entry may continue at its start. A new entry
// drops as many whole entries from the oldest end as it needs room for.
//   LogBuffer buffer(LogBuffer::EBufferSize::_4K, true);
//   buffer.LogWarning("low memory");
//   engine::Log::Info(buffer.ToString());     // "WARN: @12.5: low memory\n"
class LogBuffer {
public:
    // The ring's size as a power of two characters.
    enum class EBufferSize {
        ZERO = 0,
        TEST = 5,
        _1K = 10,
        _2K = 11,
        _4K = 12,
        _8K = 13,
        _16K = 14,
        _32K = 15,
        _64K = 16,
        _128K = 17,
        _256K = 18,
        _512K = 19,
        _1M = 20,
        _2M = 21,
        _4M = 22,
        _8M = 23,
        _16M = 24,
        _32M = 25,
        _64M = 26,
        _128M = 27,
        _256M = 28,
        _512M = 29,
    };

    static constexpr const char* LOG_TAG = "[LogBuffer] ";
    static constexpr char16_t LOG_TYPE_NULL = u'N';
    static constexpr char16_t LOG_TYPE_MESSAGE = u'M';
    static constexpr char16_t LOG_TYPE_WARNING = u'W';
    static constexpr char16_t LOG_TYPE_ERROR = u'E';
    static constexpr const char* TIME_STAMP_BEGIN = "@";
    static constexpr const char* TIME_STAMP_END = ": ";

    using DOnEntry = engine::Delegate<void(const std::string& text)>;

    // 2 to the power of the size's value (ZERO gives a ring of one character, which holds nothing); a
    // value outside the enumeration is taken as ZERO (logged).
    static int GetBufferSizeInChars(EBufferSize bufferSize);

    explicit LogBuffer(EBufferSize bufferSize, bool isShowTimeStamp = false);

    void Clear();

    // An entry of type 'M', 'W' or 'E'; `context` is ignored. A text that cannot fit even an empty ring
    // is refused with the error "[LogBuffer] message too long" in the engine's log.
    void Log(std::string_view message, const engine::Object* context = nullptr);
    void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    void LogError(std::string_view message, const engine::Object* context = nullptr);

    // Calls the callback of each entry's type with its text (time stamp included), oldest first; an
    // empty callback skips those entries.
    void ForEachEntry(const DOnEntry& onMessage, const DOnEntry& onWarning, const DOnEntry& onError) const;
    // Sends every entry to the engine's log at its own level, each text after `logPrefix`; then, with
    // `isClearLog`, clears the ring.
    void DumpToHalvoLog(std::string_view logPrefix = {}, bool isClearLog = true);
    // One line per entry, oldest first: messages as they are, warnings after "WARN: ", errors after
    // "ERROR: ", each followed by a line feed.
    std::string ToString();

    // The positions of the oldest entry and of the place of the next one (see the class comment).
    int32_t _pFirstEntryPos() const { return _firstEntryPos; }
    int32_t _pNextEntryPos() const { return _nextEntryPos; }
    int _pBufferLength() const { return static_cast<int>(_buffer.size()); }

private:
    void LogInternal(char16_t type, std::string_view message);
    void EnsureSpace(int32_t textLength);
    void FixPointers();
    char16_t At(int32_t position) const { return _buffer[static_cast<size_t>(position & _idxModMask)]; }
    char16_t& At(int32_t position) { return _buffer[static_cast<size_t>(position & _idxModMask)]; }
    int32_t EntryLength(int32_t position) const;
    std::string EntryText(int32_t position) const;

    std::vector<char16_t> _buffer;
    int32_t _idxModMask;
    bool _isShowTimeStamp;
    int32_t _firstEntryPos = 0;
    int32_t _nextEntryPos = 0;
    std::string _sb;
};
