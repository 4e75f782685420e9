/*
 * Keeps typed values in the device store as text and parses them back; only bools go in as
 * integers. The text getters hand their parser to GetStringAsValue, which deals with a missing key
 * or a failed parse, and the setters go through SetValueAsString, except SetDate, which writes its
 * own form. No setter calls Save, so writing to disk is left to the caller.
 */
#include "utilities/prefs/PlayerPrefsUtils.h"

#include "engine/text/InvariantText.h"

#include <cmath>

namespace BraskEngine {

bool PlayerPrefsUtils::GetBool(std::string_view key, bool defaultValue) {
    return engine::DeviceStore::GetInt(key, defaultValue ? 1 : 0) != 0;
}

void PlayerPrefsUtils::SetBool(std::string_view key, bool value) { engine::DeviceStore::SetInt(key, value ? 1 : 0); }

int64_t PlayerPrefsUtils::GetLong(std::string_view key, int64_t defaultValue) {
    // The type is named because deduction would fail on the function pointer, which still has to
    // convert to a Delegate.
    return GetStringAsValue<int64_t>(key, defaultValue, &engine::text::ParseInt64);
}

uint64_t PlayerPrefsUtils::GetULong(std::string_view key, uint64_t defaultValue) {
    return GetStringAsValue<uint64_t>(key, defaultValue, &engine::text::ParseUInt64);
}

double PlayerPrefsUtils::GetDouble(std::string_view key, double defaultValue) {
    return GetStringAsValue<double>(key, defaultValue, &engine::text::ParseDouble);
}

DecimalNumber PlayerPrefsUtils::GetDecimal(std::string_view key, const DecimalNumber& defaultValue) {
    return GetStringAsValue<DecimalNumber>(key, defaultValue, &DecimalNumber::Parse);
}

void PlayerPrefsUtils::SetDecimal(std::string_view key, const DecimalNumber& value) { SetValueAsString(key, value); }

// The exact type picks the ToValueText overload; a plain int given to SetValueAsString would be
// ambiguous between the integer and double ones.
void PlayerPrefsUtils::SetLong(std::string_view key, int64_t value) { SetValueAsString(key, value); }

void PlayerPrefsUtils::SetULong(std::string_view key, uint64_t value) { SetValueAsString(key, value); }

void PlayerPrefsUtils::SetDouble(std::string_view key, double value) { SetValueAsString(key, value); }

engine::DateTime PlayerPrefsUtils::GetDateTime(std::string_view key, engine::DateTime defaultValue) {
    return GetStringAsValue<engine::DateTime>(key, defaultValue, &engine::DateTime::Parse);
}

void PlayerPrefsUtils::SetDateTime(std::string_view key, engine::DateTime value) { SetValueAsString(key, value); }

// The time of day is dropped, so two values of one day store the same text.
void PlayerPrefsUtils::SetDate(std::string_view key, engine::DateTime value) {
    engine::DeviceStore::SetString(key, value.ToShortDateString());
}

std::string PlayerPrefsUtils::ToValueText(int64_t value) { return engine::text::FormatInt(value); }
std::string PlayerPrefsUtils::ToValueText(uint64_t value) { return engine::text::FormatUInt(value); }
// The invariant number text writes no sign for a zero: a negative zero keeps it here, so that every
// double reads back as itself.
std::string PlayerPrefsUtils::ToValueText(double value) {
    // -0.0 == 0 holds, so only signbit tells the two zeros apart.
    if (value == 0 && std::signbit(value)) return "-0";
    return engine::text::FormatDouble(value);
}
std::string PlayerPrefsUtils::ToValueText(engine::DateTime value) { return value.ToString(); }

}  // namespace BraskEngine
