#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Building blocks of the fixed-field date and time texts: zero-padded numbers out, a cursor in.
namespace engine::timetext {

// Appends `value` (not negative) with at least `width` digits, padded with leading zeros.
void AppendPadded(std::string& out, int64_t value, int width);

// The fields of a clock time as written; callers check their ranges.
struct ClockFields {
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
    int64_t fractionTicks = 0;
};

enum class ClockForm {
    Lenient,  // "H:mm[:ss[.f]]", one or two digits per field, 1 to 7 fraction digits
    Exact,    // "HH:mm:ss"
};

// Reads a text left to right; every Read... consumes what it matched and nothing when it fails.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _text.empty(); }
    bool Peek(char c) const { return !_text.empty() && _text.front() == c; }
    bool ReadChar(char c);
    bool ReadLiteral(std::string_view literal);
    // Skips white space; answers whether there was any.
    bool SkipWhitespace();
    // Between `minDigits` and `maxDigits` decimal digits (as many as there are, up to the maximum).
    std::optional<int64_t> ReadNumber(int minDigits, int maxDigits);
    // 1 to 7 digits of a decimal fraction of a second, as ticks.
    std::optional<int64_t> ReadFractionTicks();
    std::optional<ClockFields> ReadClock(ClockForm form);
    // The index of the name at the cursor, compared without regard to ASCII letter case.
    std::optional<int> ReadName(std::span<const std::string_view> names);

private:
    std::optional<ClockFields> ReadClockFields(ClockForm form);

    std::string_view _text;
};

}  // namespace engine::timetext
