#pragma once

#include "utilities/math/DecimalNumber.h"

#include "engine/core/Delegate.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BraskEngine {

// How values that the device store cannot hold live in it: a bool as the integer 1 or 0 (any non-zero
// integer reads as true), 64-bit integers, doubles, decimal numbers and date-times as their invariant text. Every getter
// answers the caller's default when the key is missing or its text does not parse.
//   PlayerPrefsUtils::SetDateTime("AOCE_ACT", now);   // "06/15/2024 13:05:09"
//   engine::DateTime closed = PlayerPrefsUtils::GetDateTime("AOCE_ACT", engine::DateTime::MinValue());
class PlayerPrefsUtils {
public:
    PlayerPrefsUtils() = delete;

    // Reads a value from its stored text; nothing when the text is not one.
    template <class T>
    using TryParseValue = engine::Delegate<std::optional<T>(std::string_view text)>;

    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);

    static int64_t GetLong(std::string_view key, int64_t defaultValue);
    static uint64_t GetULong(std::string_view key, uint64_t defaultValue);
    static double GetDouble(std::string_view key, double defaultValue);
    static void SetLong(std::string_view key, int64_t value);
    static void SetULong(std::string_view key, uint64_t value);
    static void SetDouble(std::string_view key, double value);
    // A decimal number as its invariant text (DecimalNumber).
    static DecimalNumber GetDecimal(std::string_view key, const DecimalNumber& defaultValue);
    static void SetDecimal(std::string_view key, const DecimalNumber& value);

    // Any date-time form the engine parses; the general form "MM/dd/yyyy HH:mm:ss" is written (whole
    // seconds, no kind: a value read back is Unspecified).
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue);
    static void SetDateTime(std::string_view key, engine::DateTime value);
    // The short date "MM/dd/yyyy"; read back with GetDateTime.
    static void SetDate(std::string_view key, engine::DateTime value);

    // The generic form of the text getters above.
    template <class T>
    static T GetStringAsValue(std::string_view key, T defaultValue, const TryParseValue<T>& parse);
    // The generic form of the text setters above: the value's text (ToValueText).
    template <class T>
    static void SetValueAsString(std::string_view key, const T& value);

    // The stored text of a value: invariant decimal text, the shortest text that reads back as the same
    // double, the general date-time form.
    static std::string ToValueText(int64_t value);
    static std::string ToValueText(uint64_t value);
    static std::string ToValueText(double value);
    static std::string ToValueText(engine::DateTime value);
    static std::string ToValueText(const DecimalNumber& value) { return value.Text(); }
};

template <class T>
T PlayerPrefsUtils::GetStringAsValue(std::string_view key, T defaultValue, const TryParseValue<T>& parse) {
    if (!engine::DeviceStore::HasKey(key)) return defaultValue;
    const std::optional<T> parsed = parse(engine::DeviceStore::GetString(key));
    return parsed ? *parsed : defaultValue;
}

template <class T>
void PlayerPrefsUtils::SetValueAsString(std::string_view key, const T& value) {
    engine::DeviceStore::SetString(key, ToValueText(value));
}

}  // namespace BraskEngine
