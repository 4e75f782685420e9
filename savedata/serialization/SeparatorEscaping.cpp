/*
 * Rewrites keys and values so that separators inside them cannot be taken for real ones, and turns
 * them back. The constructor records the separators and a table of the bytes that may begin one;
 * Append uses the table to pass over plain bytes and asks ReservedLengthAt only at the candidates.
 * Unescape is static and needs no separators, because an escaped byte has the same form for all of
 * them.
 */
#include "savedata/serialization/SeparatorEscaping.h"

#include "engine/core/Errors.h"

namespace BraskEngine {

namespace {

constexpr char ESCAPE = '%';
constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";

void AppendEscapedByte(std::string& out, char c) {
    const auto byte = static_cast<unsigned char>(c);
    out += ESCAPE;
    out += HEX_DIGITS[byte >> 4];
    out += HEX_DIGITS[byte & 0x0F];
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Plain char may be signed; without the cast a UTF-8 byte above 0x7F could become a huge index.
size_t ByteIndex(char c) { return static_cast<unsigned char>(c); }

}  // namespace

SeparatorEscaping::SeparatorEscaping(std::initializer_list<std::string_view> separators) {
    // The escape sign is itself reserved: a plain "%41" is written "%2541", or it would be read
    // back as "A".
    for (const char c : {ESCAPE, '\n', '\r'}) _mayBegin[ByteIndex(c)] = true;
    for (const std::string_view separator : separators) {
        if (separator.empty()) continue;
        if (_count == MAX_SEPARATORS) throw engine::ArgumentError("[SeparatorEscaping] Too many separators");
        _separators[_count++] = std::string(separator);
        _mayBegin[ByteIndex(separator.front())] = true;
    }
}

size_t SeparatorEscaping::ReservedLengthAt(std::string_view text, size_t position) const {
    const char c = text[position];
    if (c == ESCAPE || c == '\n' || c == '\r') return 1;
    for (size_t i = 0; i < _count; ++i) {
        if (text.substr(position).starts_with(_separators[i])) return _separators[i].size();
    }
    return 0;
}

void SeparatorEscaping::Append(std::string& out, std::string_view text,
                               const std::optional<std::string>& nullText) const {
    size_t position = 0;
    // With the null text "null" the value "null" becomes "%6Eull", which no longer equals the null
    // text.
    if (nullText && !nullText->empty() && text == *nullText) {
        AppendEscapedByte(out, text.front());
        position = 1;
    }
    size_t plainStart = position;
    while (position < text.size()) {
        if (!_mayBegin[ByteIndex(text[position])]) {
            ++position;
            continue;
        }
        const size_t reserved = ReservedLengthAt(text, position);
        if (reserved == 0) {
            ++position;
            continue;
        }
        out.append(text.substr(plainStart, position - plainStart));
        for (size_t i = 0; i < reserved; ++i) AppendEscapedByte(out, text[position + i]);
        position += reserved;
        plainStart = position;
    }
    out.append(text.substr(plainStart));
}

std::string SeparatorEscaping::Unescape(std::string_view text) {
    if (text.find(ESCAPE) == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A decoded byte is not scanned again, so "%2541" gives "%41" and not "A".
        if (text[i] == ESCAPE && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace BraskEngine
