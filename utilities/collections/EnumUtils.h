#pragma once

#include "utilities/collections/TextConversion.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Errors.h"
#include "engine/text/InvariantText.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

// Texts to enumeration values, over the enumerations' ENGINE_ENUM_NAMES tables.
namespace BraskEngine::EnumUtils {

// A prebuilt name-to-value table for one enumeration with a fallback value. Without case sensitivity
// names are upper-cased (ASCII letters) both in the table and before each lookup; two names that then
// become equal are refused with engine::ArgumentError.
template <engine::NamedEnum T>
class FromStringMap {
public:
    FromStringMap() : FromStringMap(T{}, true) {}
    explicit FromStringMap(bool isCaseSensitive) : FromStringMap(T{}, isCaseSensitive) {}
    explicit FromStringMap(T defaultValue) : FromStringMap(defaultValue, true) {}
    FromStringMap(T defaultValue, bool isCaseSensitive) : _isCaseSensitive(isCaseSensitive) {
        constexpr auto table = engine::EnumNameTable<T>();
        _dict.reserve(table.size());
        for (const auto& [value, name] : table) {
            if (!_dict.emplace(Key(name), value).second) {
                throw engine::ArgumentError("[EnumUtils] Two members of the enumeration have the name " + Key(name));
            }
        }
        _defaultValue = defaultValue;
    }

    // The member for the name, or the default value.
    T Lookup(std::string_view name) const {
        const auto found = _dict.find(Key(name));
        return found == _dict.end() ? _defaultValue : found->second;
    }

    // The member through `value` and true, or the default value through `value` and false.
    bool TryLookup(std::string_view name, T& value) const {
        value = _defaultValue;
        const auto found = _dict.find(Key(name));
        if (found == _dict.end()) return false;
        value = found->second;
        return true;
    }

private:
    std::string Key(std::string_view name) const {
        std::string key(name);
        if (!_isCaseSensitive) {
            for (char& c : key) {
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return key;
    }

    std::unordered_map<std::string, T> _dict;
    T _defaultValue{};
    bool _isCaseSensitive = true;
};

// Whether the text conversion of `input` is exactly a member name of T (a number is not a name).
template <engine::NamedEnum T, class Input>
bool EnumHasValue(const Input& input) {
    return engine::EnumFromName<T>(ToText(input)).has_value();
}

// Parses the text conversion of `input` as T: a member name, member names separated by commas (their
// values combined, for flag enumerations), or a decimal integer taken as the value even when no member
// has it; white space around the text and each name is allowed, names are case-sensitive. On success
// the value goes to `enumerator`; otherwise (an empty text, an unknown name, a number beyond the
// underlying type) it stays as it was.
template <engine::NamedEnum T, class Input>
bool ToEnum(const Input& input, T& enumerator) {
    using Underlying = std::underlying_type_t<T>;
    const std::string text = ToText(input);
    const std::string_view trimmed = engine::text::TrimWhitespace(text);
    if (trimmed.empty()) return false;
    const char first = trimmed.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        if constexpr (std::is_signed_v<Underlying>) {
            const std::optional<int64_t> number = engine::text::ParseInt64(trimmed);
            if (!number || *number < std::numeric_limits<Underlying>::min() ||
                *number > std::numeric_limits<Underlying>::max()) {
                return false;
            }
            enumerator = static_cast<T>(*number);
        } else {
            const std::optional<uint64_t> number = engine::text::ParseUInt64(trimmed);
            if (!number || *number > std::numeric_limits<Underlying>::max()) return false;
            enumerator = static_cast<T>(*number);
        }
        return true;
    }
    Underlying combined = 0;
    size_t start = 0;
    while (true) {
        const size_t comma = trimmed.find(',', start);
        const std::string_view part = engine::text::TrimWhitespace(trimmed.substr(start, comma - start));
        const std::optional<T> value = engine::EnumFromName<T>(part);
        if (!value) return false;
        combined = static_cast<Underlying>(combined | engine::ToUnderlying(*value));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    enumerator = static_cast<T>(combined);
    return true;
}

// Parses the text conversion of `input` as one member of T: a member name (exact, case-sensitive) or
// the decimal number of a member, with white space around it allowed. Unlike ToEnum it refuses
// numbers that no member has and comma-separated lists: design data and configuration name one
// member. On failure `enumerator` stays as it was.
//   ToEnumMember(std::string("SHOP"), feature);   // "11" also gives SHOP; "99", "SHOP, EVENTS", "shop" fail
template <engine::NamedEnum T, class Input>
bool ToEnumMember(const Input& input, T& enumerator) {
    const std::string text = ToText(input);
    if (text.find(',') != std::string::npos) return false;
    T parsed{};
    if (!ToEnum(text, parsed) || !engine::EnumIsDefined(parsed)) return false;
    enumerator = parsed;
    return true;
}

}  // namespace BraskEngine::EnumUtils
