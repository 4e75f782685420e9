/*
 * Splits a JSON text into tokens, one for each successful Read, by moving _pos forward over the
 * input. Two members carry the grammar between calls: _open is the stack of brackets not yet
 * closed, and _expect says what may come next in the innermost one. Read skips white space and
 * comments, settles commas and closing brackets, then hands the character to a name or value
 * reader. That reader stores the token and its value and sets the next _expect. Fail reports the
 * place where _pos stands, so the scanners move it to the fault before they call it.
 */
#include "utilities/json/JsonTextReader.h"

#include "utilities/json/JsonException.h"

#include "engine/text/InvariantText.h"
#include "engine/text/Utf.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace BraskEngine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The -1 for any other character is what makes ReadHexUnit refuse the escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The first position from `p` holding the quote or a backslash, or `end`. Eight bytes at a time
// while that many remain.
const char* FindQuoteOrEscape(const char* p, const char* end, char quote) {
    // ONES times a character repeats it in all eight bytes, so a XOR with the chunk turns matching
    // bytes into zero.
    constexpr uint64_t ONES = 0x0101010101010101ULL;
    constexpr uint64_t HIGHS = 0x8080808080808080ULL;
    const uint64_t quotes = ONES * static_cast<unsigned char>(quote);
    const uint64_t backslashes = ONES * static_cast<unsigned char>('\\');
    while (end - p >= 8) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, p, 8);
        const uint64_t a = chunk ^ quotes;
        const uint64_t b = chunk ^ backslashes;
        // The subtraction sets the high bit of a zero byte. Its borrow can also mark a byte above
        // a true match, but never one below it, so the lowest mark is exact.
        const uint64_t found = ((a - ONES) & ~a & HIGHS) | ((b - ONES) & ~b & HIGHS);
        // The lowest mark is the earliest character when the load is little-endian. A match in
        // byte 3 sets bit 31, and 31 >> 3 gives 3.
        if (found != 0) return p + (std::countr_zero(found) >> 3);
        p += 8;
    }
    while (p != end && *p != quote && *p != '\\') ++p;
    return p;
}

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// Counted from the start of the text at each call, so scanning keeps no line counter; the cost
// falls on those who ask for a position.
size_t JsonTextReader::Line() const {
    size_t line = 1;
    for (size_t i = 0; i < _pos && i < _text.size(); ++i) {
        if (_text[i] == '\n') ++line;
    }
    return line;
}

// Counts bytes back to the last line feed, so a character of several UTF-8 bytes adds several
// columns. In "ab\ncd" with _pos 4 the result is 2.
size_t JsonTextReader::Column() const {
    size_t column = 1;
    for (size_t i = _pos < _text.size() ? _pos : _text.size(); i > 0 && _text[i - 1] != '\n'; --i) ++column;
    return column;
}

void JsonTextReader::Fail(const char* fault) const { throw JsonException(fault, Line(), Column()); }

bool JsonTextReader::Read() {
    SkipWhitespace();
    // With nothing open, _expect is not consulted, which is how another top-level value can follow
    // a finished one without a comma.
    if (_open.empty()) {
        if (_pos == _text.size()) {
            _token = JsonTextToken::None;
            _endOfInput = true;
            return false;
        }
        const char c = _text[_pos];
        if (c == '{') return Open('{', JsonTextToken::ObjectStart);
        if (c == '[') return Open('[', JsonTextToken::ArrayStart);
        Fail("A JSON text must hold an object or an array");
    }
    if (_pos == _text.size()) Fail("The text ends inside a value");
    char c = _text[_pos];
    switch (_expect) {
        case Expect::CommaOrEnd:
            if (c != ',') return Close(c);
            ++_pos;
            SkipWhitespace();
            if (_pos == _text.size()) Fail("The text ends inside a value");
            c = _text[_pos];
            // After a comma the closing bracket is no longer an option, so "[1,]" fails in
            // ReadValue and "{'a':1,}" in ReadPropertyName.
            _expect = _open.back() == '{' ? Expect::Name : Expect::Value;
            break;
        case Expect::NameOrEnd:
            if (c == '}') return Close(c);
            _expect = Expect::Name;
            break;
        case Expect::ValueOrEnd:
            if (c == ']') return Close(c);
            _expect = Expect::Value;
            break;
        case Expect::Name:
        case Expect::Value: break;
    }
    // The switch leaves only Name or Value here. Value also arrives directly from
    // ReadPropertyName, once the colon has been passed.
    if (_expect == Expect::Name) {
        ReadPropertyName(c);
    } else {
        ReadValue(c);
    }
    return true;
}

// Alternates between white space and comments until neither is found. A comment without its end
// runs to the end of the text, and Read then decides whether the text may stop there.
void JsonTextReader::SkipWhitespaceAndComments() {
    // Scans through a local pointer: the compiler cannot keep _pos in a register while reading chars.
    const char* const begin = _text.data();
    const char* const end = begin + _text.size();
    const char* p = begin + _pos;
    constexpr uint64_t EIGHT_BLANKS = 0x2020202020202020ULL;
    while (true) {
        while (p != end && IsSpace(*p)) {
            if (*p != ' ') {
                ++p;
                continue;
            }
            // A run of blanks (indentation): eight bytes at a time up to the first other byte.
            for (uint64_t chunk = 0; end - p >= 8; p += 8) {
                std::memcpy(&chunk, p, 8);
                // Blanks become zero bytes, so the lowest set bit lies in the first byte that is
                // not a blank. With two blanks before a quote it lies in byte 2 and p moves by 2.
                if (const uint64_t other = chunk ^ EIGHT_BLANKS; other != 0) {
                    p += std::countr_zero(other) >> 3;
                    break;
                }
            }
            while (p != end && *p == ' ') ++p;
        }
        // A slash that starts no comment is left in place, and the token reader refuses it.
        if (end - p < 2 || *p != '/') break;
        const std::string_view rest(p + 2, static_cast<size_t>(end - p - 2));
        if (p[1] == '/') {
            const size_t lineEnd = rest.find('\n');
            p = lineEnd == std::string_view::npos ? end : p + 2 + lineEnd + 1;
        } else if (p[1] == '*') {
            const size_t commentEnd = rest.find("*/");
            p = commentEnd == std::string_view::npos ? end : p + 2 + commentEnd + 2;
        } else {
            break;
        }
    }
    _pos = static_cast<size_t>(p - begin);
}

bool JsonTextReader::Open(char bracket, JsonTextToken token) {
    // Checked before the push: the 512th open container is accepted and the 513th refused.
    if (_open.size() >= MAX_DEPTH) Fail("The text nests containers too deeply");
    ++_pos;
    _open.push_back(bracket);
    _token = token;
    _expect = bracket == '{' ? Expect::NameOrEnd : Expect::ValueOrEnd;
    return true;
}

// Receives whatever character stood where a comma or an end was due, so this check also reports a
// missing comma. _open must not be empty.
bool JsonTextReader::Close(char bracket) {
    const bool isObject = _open.back() == '{';
    if (bracket != (isObject ? '}' : ']')) Fail(isObject ? "Expected ',' or '}'" : "Expected ',' or ']'");
    ++_pos;
    _open.pop_back();
    _token = isObject ? JsonTextToken::ObjectEnd : JsonTextToken::ArrayEnd;
    // The closed container counts as a finished value of its parent. If no parent is left, Read
    // ignores this and the next Open replaces it.
    _expect = Expect::CommaOrEnd;
    return true;
}

void JsonTextReader::ReadPropertyName(char quote) {
    if (quote != '"' && quote != '\'') Fail("Expected a property name");
    // The name stays in _stringValue while the colon is looked for, as skipping white space does
    // not touch it.
    ReadString(quote);
    SkipWhitespace();
    if (_pos == _text.size() || _text[_pos] != ':') Fail("Expected ':' after a property name");
    ++_pos;
    _token = JsonTextToken::PropertyName;
    _expect = Expect::Value;
}

void JsonTextReader::ReadValue(char c) {
    switch (c) {
        // Open has already set _expect for the inside of the new container, so these cases return
        // before the CommaOrEnd below can overwrite it.
        case '{': Open('{', JsonTextToken::ObjectStart); return;
        case '[': Open('[', JsonTextToken::ArrayStart); return;
        case '"':
        case '\'':
            ReadString(c);
            _token = JsonTextToken::String;
            break;
        case 't': ReadLiteral("true", JsonTextToken::Boolean, true); break;
        case 'f': ReadLiteral("false", JsonTextToken::Boolean, false); break;
        case 'n': ReadLiteral("null", JsonTextToken::Null, false); break;
        default:
            if (c != '-' && !IsDigit(c)) Fail("Unexpected character");
            ReadNumber();
            break;
    }
    _expect = Expect::CommaOrEnd;
}

void JsonTextReader::ReadLiteral(std::string_view literal, JsonTextToken token, bool value) {
    // A text that ends early compares as unequal, so no length check is needed. Characters after
    // the literal are left to the next Read: "truex" gives a Boolean first, then fails at the x.
    if (_text.compare(_pos, literal.size(), literal) != 0) Fail("Unexpected character");
    _pos += literal.size();
    _token = token;
    _boolean = value;
}

// Starts with _pos on the opening quote and ends just past the closing one. Only a string with
// escapes is copied.
void JsonTextReader::ReadString(char quote) {
    const char* const begin = _text.data();
    const char* const end = begin + _text.size();
    const char* const first = begin + _pos + 1;
    const char* p = FindQuoteOrEscape(first, end, quote);
    // Set before the check, so that the error points to the end of the text.
    _pos = static_cast<size_t>(p - begin);
    if (p == end) Fail("The text ends inside a string");
    if (*p == quote) {
        // No escapes: the text is a view of the input.
        ++_pos;
        _stringValue = std::string_view(first, static_cast<size_t>(p - first));
        _stringEscaped = false;
        return;
    }
    // Replaces the previous decoded string, which is why an escaped StringValue does not outlive
    // the next Read.
    _unescaped.assign(first, p);
    while (true) {
        // _pos is on a backslash at the start of each round. Decoding moves it past the escape,
        // and the plain run behind it is appended in one piece.
        ReadEscape();
        const char* const runStart = begin + _pos;
        p = FindQuoteOrEscape(runStart, end, quote);
        _unescaped.append(runStart, p);
        _pos = static_cast<size_t>(p - begin);
        if (p == end) Fail("The text ends inside a string");
        if (*p == quote) {
            ++_pos;
            _stringValue = _unescaped;
            _stringEscaped = true;
            return;
        }
    }
}

void JsonTextReader::ReadEscape() {
    ++_pos;  // the backslash
    if (_pos == _text.size()) Fail("The text ends inside a string");
    const char c = _text[_pos++];
    switch (c) {
        case '"': _unescaped += '"'; return;
        case '\'': _unescaped += '\''; return;
        case '\\': _unescaped += '\\'; return;
        case '/': _unescaped += '/'; return;
        case 'b': _unescaped += '\b'; return;
        case 'f': _unescaped += '\f'; return;
        case 'n': _unescaped += '\n'; return;
        case 'r': _unescaped += '\r'; return;
        case 't': _unescaped += '\t'; return;
        case 'u': break;
        // Steps back so that the reported column is that of the unknown letter.
        default: --_pos; Fail("Unknown escape in a string");
    }
    const uint32_t unit = ReadHexUnit();
    if (IsHighSurrogate(unit) && _text.compare(_pos, 2, "\\u") == 0) {
        const size_t afterHigh = _pos;
        _pos += 2;
        const uint32_t low = ReadHexUnit();
        if (IsLowSurrogate(low)) {
            // Each surrogate carries ten bits. For D83D and DE00 this is 0x10000 + 0xF400 + 0x200
            // = 0x1F600.
            engine::text::AppendUtf8(_unescaped, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            return;
        }
        _pos = afterHigh;  // a lone high surrogate; the next escape stands on its own
    }
    engine::text::AppendUtf8(_unescaped, unit);  // lone surrogates become U+FFFD
}

// _pos moves only after all four digits are valid, so a failure is reported at the first digit.
// "00e9" gives 0xE9.
uint32_t JsonTextReader::ReadHexUnit() {
    if (_pos + 4 > _text.size()) Fail("The text ends inside a \\u escape");
    uint32_t unit = 0;
    for (size_t i = 0; i < 4; ++i) {
        const int digit = HexValue(_text[_pos + i]);
        if (digit < 0) Fail("A \\u escape needs four hexadecimal digits");
        unit = (unit << 4) | static_cast<uint32_t>(digit);
    }
    _pos += 4;
    return unit;
}

// Finds the end of the number by the JSON grammar first and converts afterwards. The caller
// guarantees a minus sign or a digit at _pos.
void JsonTextReader::ReadNumber() {
    const char* const begin = _text.data();
    const char* const end = begin + _text.size();
    const char* const first = begin + _pos;
    const char* p = first;
    auto skipDigits = [&p, end] {
        while (p != end && IsDigit(*p)) ++p;
    };
    auto requireDigit = [this, &p, end, begin] {
        if (p == end || !IsDigit(*p)) {
            _pos = static_cast<size_t>(p - begin);
            Fail("Malformed number");
        }
    };
    const bool negative = *p == '-';
    if (negative) ++p;
    requireDigit();
    // Up to 18 digits are summed while scanning: no such number overflows 64 bits.
    uint64_t magnitude = 0;
    const char* const digits = p;
    // A leading zero ends the integer part, so "012" yields 0 and the next Read fails at the 1.
    if (*p == '0') {
        ++p;
    } else {
        // With more than 18 digits the sum may wrap, which is defined for unsigned values; it is
        // then not used.
        for (; p != end && IsDigit(*p); ++p) magnitude = magnitude * 10 + static_cast<uint64_t>(*p - '0');
    }
    bool isReal = false;
    if (p != end && *p == '.') {
        isReal = true;
        ++p;
        requireDigit();
        skipDigits();
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        isReal = true;
        ++p;
        if (p != end && (*p == '+' || *p == '-')) ++p;
        requireDigit();
        skipDigits();
    }
    _pos = static_cast<size_t>(p - begin);
    if (!isReal) {
        // The largest 18-digit number is below 2^63, so negating it is fine too. Longer ones go
        // through from_chars: 9223372036854775807 still fits, while 9223372036854775808 falls
        // through to Double.
        bool fits = p - digits <= 18;
        if (fits) {
            _integer = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
        } else {
            fits = std::from_chars(first, p, _integer).ec == std::errc{};
        }
        if (fits) {
            _token = _integer >= INT32_MIN && _integer <= INT32_MAX ? JsonTextToken::Int : JsonTextToken::Long;
            return;
        }
    }
    _token = JsonTextToken::Double;
    const auto result = std::from_chars(first, p, _double);
    if (result.ec != std::errc{}) {
        // Beyond the double range: the nearest infinity, or zero.
        _double = engine::text::ParseDouble(std::string_view(first, static_cast<size_t>(p - first))).value_or(0.0);
    }
}

}  // namespace BraskEngine
