/*
 * Converts numbers to text, and text to numbers and booleans. General formatting first produces a
 * scientific text, which Decompose splits into sign, digits and exponent and LayOut writes out in
 * plain or scientific notation. NaN and the infinities are answered before that, since they have
 * no digits to split. The parsers ignore surrounding whitespace and answer nothing if the rest is
 * not entirely a value; the float and grouped forms both go through ParseDouble.
 */
#include "engine/text/InvariantText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine::text {

namespace {

// A fixed list, because std::isspace depends on the C locale and is undefined for negative char
// values.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Folds only the ASCII letters; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

// ParseDouble accepts these spellings back, so special values survive a round trip.
std::optional<std::string> SpecialValueText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return std::nullopt;
}

// Lays out a digit string with a decimal exponent (value = 0.d1d2d3... * 10^(exponent+1), i.e. the
// first digit stands at 10^exponent) in general form.
std::string LayOut(bool negative, std::string digits, int exponent, int scientificFrom) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = negative ? "-" : "";
    if (digits == "0") return "0";
    // Below 10^-4 the text turns scientific: 0.0001 stays plain, 0.00001 becomes "1E-05". The
    // upper limit is the caller's: with 15, 10^14 is written out and 10^15 becomes "1E+15".
    if (exponent <= -5 || exponent >= scientificFrom) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits: 7 gives "07", 123 stays "123".
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        // Digits "25" with exponent -3 get two zeros after the point: "0.0025".
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    // Digits "12345" with exponent 2 have three integer digits and give "123.45"; "12" with
    // exponent 3 is padded to "1200".
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
    } else {
        out.append(digits, 0, integerDigits);
        out += '.';
        out.append(digits, integerDigits);
    }
    return out;
}

// Splits a scientific text of the form "-d.dddde+XX" into its sign, digits and exponent.
std::string Decompose(std::string_view scientific, bool& negative, int& exponent) {
    // "-1.25e-07" gives negative, the digits "125" and the exponent -7. The text must contain an
    // exponent.
    negative = !scientific.empty() && scientific[0] == '-';
    if (negative) scientific.remove_prefix(1);
    const size_t e = scientific.find_first_of("eE");
    std::string digits;
    for (char c : scientific.substr(0, e)) {
        if (c != '.') digits += c;
    }
    exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    return digits;
}

// Without a precision, to_chars writes the fewest digits that read back as the same T. That is why
// float has its own instance: 0.1f gives "0.1", but widened to double first it would give
// "0.10000000149011612".
template <class T>
std::string FormatShortest(T value, int scientificFrom) {
    if (auto special = SpecialValueText(static_cast<double>(value))) return *special;
    // Also true for negative zero, which therefore loses its sign.
    if (value == 0) return "0";
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    bool negative = false;
    int exponent = 0;
    std::string digits = Decompose(std::string_view(buffer.data(), result.ptr - buffer.data()), negative, exponent);
    return LayOut(negative, std::move(digits), exponent, scientificFrom);
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = TrimWhitespace(text);
    // from_chars accepts a minus but no plus, so the plus is removed here. The second test is
    // needed because "+-5" would then parse as -5.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code catches overflow, such as 2147483648 for int32_t; the pointer test catches
    // leftovers, as in "12abc".
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view TrimWhitespace(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // The result points into the caller's characters and is valid only as long as they are.
    return text;
}

std::string FormatInt(int64_t value) { return std::to_string(value); }
std::string FormatUInt(uint64_t value) { return std::to_string(value); }

std::string FormatDouble(double value) { return FormatShortest(value, 15); }
// The 7 chooses the notation and does not limit the digits: 1234567 stays plain, 10000000 becomes
// "1E+07".
std::string FormatFloat(float value) { return FormatShortest(value, 7); }

std::string FormatGeneral(double value, int precision) {
    if (auto special = SpecialValueText(value)) return *special;
    // Keeps the precision - 1 passed to snprintf from going negative, which printf would treat as
    // no precision at all. 17 significant digits are enough to identify any double.
    if (precision < 1) precision = 1;
    if (precision > 17) precision = 17;
    if (value == 0) return "0";
    std::array<char, 64> buffer{};
    // %e puts one digit before the point, hence the - 1. Rounding happens before the exponent is
    // read: 999.9 at precision 3 prints as "1.00e+03" and ends as "1E+03".
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", precision - 1, value);
    bool negative = false;
    int exponent = 0;
    std::string digits = Decompose(std::string_view(buffer.data(), static_cast<size_t>(length)), negative, exponent);
    return LayOut(negative, std::move(digits), exponent, precision);
}

std::string FormatFixed(double value, int decimals) {
    if (auto special = SpecialValueText(value)) return *special;
    if (decimals < 0) decimals = 0;
    const double scale = std::pow(10.0, decimals);
    // Rounding first settles exact halves, which printf commonly rounds to even: 2.5 with no
    // decimals gives "3".
    const double rounded = std::round(value * scale) / scale;  // half away from zero
    std::array<char, 512> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, rounded);
    std::string out(buffer.data());
    // Text of only minus, zeros and point is a negative that rounded to zero: -0.004 with two
    // decimals gives "0.00".
    if (out.find_first_not_of("-0.") == std::string::npos && out[0] == '-') out.erase(0, 1);  // no "-0"
    return out;
}

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }
std::optional<uint64_t> ParseUInt64(std::string_view text) { return ParseInteger<uint64_t>(text); }

std::optional<double> ParseDouble(std::string_view text) {
    text = TrimWhitespace(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // A second sign is refused here, since from_chars would take a minus itself and read "--1" as
    // 1.
    if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;
    if (EqualsIgnoreCase(text, "NaN")) return std::numeric_limits<double>::quiet_NaN();
    if (EqualsIgnoreCase(text, "Infinity")) {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars leaves value unchanged on a range error, so it is computed again: "1e999" gives
    // infinity.
    if (result.ec == std::errc::result_out_of_range && result.ptr == text.data() + text.size()) {
        // Well formed but beyond the double range: strtod gives the nearest infinity or zero ("C" locale).
        value = std::strtod(std::string(text).c_str(), nullptr);
    } else if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<double> ParseDoubleGrouped(std::string_view text) {
    text = TrimWhitespace(text);
    std::string plain;
    plain.reserve(text.size());
    bool digitSeen = false;
    bool inIntegerPart = true;
    for (const char c : text) {
        // Commas are dropped only after a digit and before the integer part ends: "1,234.5" gives
        // 1234.5, while ",5" and "1.2,3" keep theirs and fail in ParseDouble. Group sizes are not
        // checked, so "1,2,34" gives 1234.
        if (c == ',' && inIntegerPart && digitSeen) continue;
        if (c >= '0' && c <= '9') {
            digitSeen = true;
        } else if (c != '+' && c != '-') {
            inIntegerPart = false;  // the point, the exponent or anything else ends the integer part
        }
        plain += c;
    }
    return ParseDouble(plain);
}

std::optional<float> ParseFloat(std::string_view text) {
    const auto value = ParseDouble(text);
    if (!value) return std::nullopt;
    return static_cast<float>(*value);
}

// Only the two words count, in any letter case; "1" and "0" answer nothing.
std::optional<bool> ParseBool(std::string_view text) {
    text = TrimWhitespace(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace engine::text
