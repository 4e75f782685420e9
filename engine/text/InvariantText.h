#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number texts in the invariant culture: "." as decimal point, no digit grouping, never the process
// locale. Every stored, sent and parsed number goes through here.
//   FormatDouble(0.1) == "0.1";  FormatFloat(1e7f) == "1E+07";  ParseDouble(" 2.5 ") == 2.5
namespace engine::text {

std::string FormatInt(int64_t value);
std::string FormatUInt(uint64_t value);

// The shortest text that reads back as the same value; scientific ("1E+15", "1E-05") when the
// decimal exponent is -5 or below, or at least 15 (double) or 7 (float). "NaN", "Infinity", "-Infinity".
std::string FormatDouble(double value);
std::string FormatFloat(float value);

// At most `precision` significant digits (1..17), scientific when the exponent is -5 or below, or at
// least `precision`; trailing zeros dropped.
std::string FormatGeneral(double value, int precision);

// Exactly `decimals` digits after the point, rounded half away from zero.
std::string FormatFixed(double value, int decimals);

// Parses allow surrounding white space and a leading "+" or "-"; anything else fails.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<uint64_t> ParseUInt64(std::string_view text);
// Also accepts an exponent, "NaN", "Infinity" and "-Infinity".
std::optional<double> ParseDouble(std::string_view text);
// As ParseDouble, and also accepts "," digit-group separators in the integer part once a digit has
// been read: ParseDoubleGrouped("1,234.5") == 1234.5.
std::optional<double> ParseDoubleGrouped(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

std::string_view TrimWhitespace(std::string_view text);

}  // namespace engine::text
