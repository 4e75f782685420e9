/*
 * Writes zero-padded numbers and reads date and time fields through a cursor. Reader holds the
 * unread rest of the text as a view, so matching something means cutting it off the front, and the
 * viewed characters must outlive the reader. Larger reads are built from ReadChar and ReadNumber,
 * and ReadClock restores the cursor when a later field fails.
 */
#include "engine/time/TimeText.h"

#include <charconv>

namespace engine::timetext {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    }
    return true;
}

}  // namespace

void AppendPadded(std::string& out, int64_t value, int width) {
    // Room for any int64_t, which takes at most 20 characters with its sign, so the conversion
    // cannot run out of space.
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    const auto length = static_cast<int>(result.ptr - digits);
    // The width is a minimum: 7 with width 2 gives "07", while 123 with width 2 stays "123".
    if (length < width) out.append(static_cast<size_t>(width - length), '0');
    out.append(digits, result.ptr);
}

bool Reader::ReadChar(char c) {
    if (!Peek(c)) return false;
    _text.remove_prefix(1);
    return true;
}

bool Reader::ReadLiteral(std::string_view literal) {
    if (!_text.starts_with(literal)) return false;
    _text.remove_prefix(literal.size());
    return true;
}

bool Reader::SkipWhitespace() {
    const size_t count = _text.find_first_not_of(" \t\r\n\f\v");
    // When nothing but white space is left, the search finds no position and the whole rest is
    // dropped.
    const size_t skipped = count == std::string_view::npos ? _text.size() : count;
    _text.remove_prefix(skipped);
    return skipped > 0;
}

std::optional<int64_t> Reader::ReadNumber(int minDigits, int maxDigits) {
    int count = 0;
    int64_t value = 0;
    // Digits beyond the maximum stay for the next read: "123" with a maximum of 2 gives 12 and
    // leaves "3". The maximum is also what keeps the value from overflowing; up to 18 digits fit.
    while (count < maxDigits && static_cast<size_t>(count) < _text.size() && IsDigit(_text[count])) {
        value = value * 10 + (_text[count] - '0');
        ++count;
    }
    if (count < minDigits) return std::nullopt;
    _text.remove_prefix(static_cast<size_t>(count));
    return value;
}

std::optional<int64_t> Reader::ReadFractionTicks() {
    const size_t before = _text.size();
    const std::optional<int64_t> digits = ReadNumber(1, 7);
    if (!digits) return std::nullopt;
    int64_t ticks = *digits;
    // Scales by the number of digits consumed, not by the value, which has lost its leading zeros:
    // "05" reads as 5 from two digits, and five multiplications give 500,000 ticks, or 0.05 s.
    for (size_t read = before - _text.size(); read < 7; ++read) ticks *= 10;
    return ticks;
}

std::optional<ClockFields> Reader::ReadClock(ClockForm form) {
    // ReadClockFields may have consumed the hours and a colon before it fails, so the whole cursor
    // is saved here.
    const Reader start = *this;
    std::optional<ClockFields> fields = ReadClockFields(form);
    if (!fields) *this = start;
    return fields;
}

std::optional<ClockFields> Reader::ReadClockFields(ClockForm form) {
    const int minDigits = form == ClockForm::Lenient ? 1 : 2;
    ClockFields fields;
    const std::optional<int64_t> hours = ReadNumber(minDigits, 2);
    if (!hours || !ReadChar(':')) return std::nullopt;
    const std::optional<int64_t> minutes = ReadNumber(minDigits, 2);
    if (!minutes) return std::nullopt;
    fields.hours = *hours;
    fields.minutes = *minutes;
    // "5:30" ends here in the lenient form, with seconds left at zero; the exact form goes on and
    // fails without them.
    if (form == ClockForm::Lenient && !Peek(':')) return fields;
    const std::optional<int64_t> seconds = ReadChar(':') ? ReadNumber(minDigits, 2) : std::nullopt;
    if (!seconds) return std::nullopt;
    fields.seconds = *seconds;
    // The exact form leaves a following dot unread for the caller. In the lenient form a dot
    // commits to a fraction, so "1:02:03." fails.
    if (form == ClockForm::Exact || !ReadChar('.')) return fields;
    const std::optional<int64_t> fraction = ReadFractionTicks();
    if (!fraction) return std::nullopt;
    fields.fractionTicks = *fraction;
    return fields;
}

std::optional<int> Reader::ReadName(std::span<const std::string_view> names) {
    // The first match wins, so where one name begins another, the longer one must come earlier in
    // the list.
    for (size_t i = 0; i < names.size(); ++i) {
        if (StartsWithIgnoreCase(_text, names[i])) {
            _text.remove_prefix(names[i].size());
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace engine::timetext
