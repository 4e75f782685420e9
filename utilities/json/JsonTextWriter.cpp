/*
 * Builds JSON text by appending to one string while a stack of open containers decides on commas,
 * line breaks and which calls are legal. A value passes through BeginValue, which writes what must
 * stand before it, then its own text, then EndValue, which notes a finished top-level value. A
 * property name writes the comma and line break itself and sets a flag, so that the value after it
 * adds neither. Opening a container pushes an entry and closing it pops one, so the stack size is
 * also the indentation.
 */
#include "utilities/json/JsonTextWriter.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/text/InvariantText.h"
#include "engine/text/Utf.h"

#include <charconv>
#include <cmath>

namespace BraskEngine {

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

void AppendUnicodeEscape(std::string& out, char16_t unit) {
    const char escape[6] = {'\\',
                            'u',
                            HEX_DIGITS[(unit >> 12) & 0xF],
                            HEX_DIGITS[(unit >> 8) & 0xF],
                            HEX_DIGITS[(unit >> 4) & 0xF],
                            HEX_DIGITS[unit & 0xF]};
    out.append(escape, sizeof escape);
}

bool IsPlain(unsigned char c) { return c >= 0x20 && c <= 0x7E && c != '"' && c != '\\'; }

}  // namespace

// A moved-from string has an unspecified value, hence the clear. The structure state is kept:
// after a finished top-level value, a validating writer still refuses another one.
std::string JsonTextWriter::TakeText() {
    std::string text = std::move(_text);
    _text.clear();
    return text;
}

// Returns normally when validation is off, so code after a call must cope with the broken
// structure, an empty _open included.
void JsonTextWriter::Refuse(std::string_view what) const {
    if (_validate) throw engine::InvalidOperationError("[JsonTextWriter] " + std::string(what));
}

void JsonTextWriter::NewLine(size_t depth) {
    _text += '\n';
    _text.append(depth, '\t');
}

void JsonTextWriter::BeginValue(bool isContainer) {
    if (_open.empty()) {
        if (_topLevelWritten) Refuse("a complete top-level value was already written");
        // In pretty form a top-level container starts on a new line, while a top-level scalar does
        // not.
        if (_prettyPrint && isContainer) _text += '\n';
        return;
    }
    Container& container = _open.back();
    if (container.afterPropertyName) {
        container.afterPropertyName = false;
        return;
    }
    if (container.isObject) Refuse("a value in an object needs a property name first");
    if (container.hasItems) _text += ',';
    if (_prettyPrint) NewLine(_open.size());
    container.hasItems = true;
}

void JsonTextWriter::StartContainer(bool isObject, char bracket) {
    BeginValue(true);
    _text += bracket;
    // Pushed after BeginValue, so that the comma and the indentation are those of the parent.
    _open.push_back({isObject, false, false});
}

void JsonTextWriter::EndContainer(bool isObject, char bracket) {
    if (_open.empty() || _open.back().isObject != isObject) {
        Refuse(isObject ? "no object is the innermost open container" : "no array is the innermost open container");
    }
    // Still tested because Refuse may have let an unmatched close through.
    if (!_open.empty()) _open.pop_back();
    // Indents after the pop, which puts the closing bracket one tab less deep than the items. An
    // empty container gets this line break too.
    if (_prettyPrint) NewLine(_open.size());
    _text += bracket;
    EndValue();
}

void JsonTextWriter::WriteObjectStart() { StartContainer(true, '{'); }
void JsonTextWriter::WriteObjectEnd() { EndContainer(true, '}'); }
void JsonTextWriter::WriteArrayStart() { StartContainer(false, '['); }
void JsonTextWriter::WriteArrayEnd() { EndContainer(false, ']'); }

void JsonTextWriter::WritePropertyName(std::string_view name) {
    if (_open.empty() || !_open.back().isObject) {
        Refuse("a property name needs an open object");
    } else if (_open.back().afterPropertyName) {
        Refuse("a property name cannot follow another property name");
    }
    if (!_open.empty()) {
        Container& container = _open.back();
        if (container.hasItems) _text += ',';
        container.hasItems = true;
        // Makes the next BeginValue return early, so the value follows the colon directly.
        container.afterPropertyName = true;
    }
    if (_prettyPrint) NewLine(_open.size());
    WriteQuoted(name);
    _text += _prettyPrint ? " : " : ":";
}

void JsonTextWriter::EndValue() {
    if (_open.empty()) _topLevelWritten = true;
}

void JsonTextWriter::Write(bool value) {
    BeginValue(false);
    _text += value ? "true" : "false";
    EndValue();
}

template <class Integer>
void JsonTextWriter::WriteInteger(Integer value) {
    BeginValue(false);
    // The longest values, such as -9223372036854775808, take 20 characters, so the conversion
    // cannot run out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _text.append(buffer, result.ptr);
    EndValue();
}

void JsonTextWriter::Write(int32_t value) { WriteInteger(value); }
void JsonTextWriter::Write(int64_t value) { WriteInteger(value); }
void JsonTextWriter::Write(uint64_t value) { WriteInteger(value); }

void JsonTextWriter::Write(double value) {
    if (!std::isfinite(value)) {
        engine::Log::Warning("[JsonTextWriter] A number that is not finite was written as null");
        // Delegated before BeginValue runs here, since WriteNull makes that call itself and a
        // second one could add a stray comma.
        WriteNull();
        return;
    }
    BeginValue(false);
    const std::string text = engine::text::FormatGeneral(value, 15);
    _text += text;
    // Keeps the kind of the number: "3" becomes "3.0", which JsonTextReader reads back as a Double
    // instead of an Int.
    if (text.find_first_of(".E") == std::string::npos) _text += ".0";
    EndValue();
}

void JsonTextWriter::Write(std::string_view value) {
    BeginValue(false);
    WriteQuoted(value);
    EndValue();
}

void JsonTextWriter::Write(const char* value) {
    if (value == nullptr) {
        WriteNull();
    } else {
        Write(std::string_view(value));
    }
}

void JsonTextWriter::WriteNull() {
    BeginValue(false);
    _text += "null";
    EndValue();
}

// Copies runs of plain characters in one append and stops only at characters that need an escape.
void JsonTextWriter::WriteQuoted(std::string_view text) {
    _text += '"';
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t runStart = pos;
        while (pos < text.size() && IsPlain(static_cast<unsigned char>(text[pos]))) ++pos;
        _text.append(text, runStart, pos - runStart);
        if (pos == text.size()) break;
        const auto c = static_cast<unsigned char>(text[pos]);
        switch (c) {
            case '"':
                _text += "\\\"";
                ++pos;
                continue;
            case '\\':
                _text += "\\\\";
                ++pos;
                continue;
            case '\b':
                _text += "\\b";
                ++pos;
                continue;
            case '\t':
                _text += "\\t";
                ++pos;
                continue;
            case '\n':
                _text += "\\n";
                ++pos;
                continue;
            case '\f':
                _text += "\\f";
                ++pos;
                continue;
            case '\r':
                _text += "\\r";
                ++pos;
                continue;
            default: break;
        }
        // Handles the remaining control characters, DEL and non-ASCII text. The loop depends on
        // this call moving pos past what it decoded.
        const char32_t codePoint = engine::text::DecodeUtf8(text, pos);
        if (codePoint >= 0x10000) {
            // Splits the code point into two surrogates of ten bits each. U+1F600 has the offset
            // 0xF600, which gives D83D and DE00.
            const char32_t offset = codePoint - 0x10000;
            AppendUnicodeEscape(_text, static_cast<char16_t>(0xD800 + (offset >> 10)));
            AppendUnicodeEscape(_text, static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        } else {
            AppendUnicodeEscape(_text, static_cast<char16_t>(codePoint));
        }
    }
    _text += '"';
}

}  // namespace BraskEngine
