#pragma once

#include "engine/core/EnumNames.h"
#include "engine/text/InvariantText.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace BraskEngine {

// The text conversion of a value, as logs and joined lists show it: texts as they are, "True" and
// "False", invariant numbers, enumeration member names, and ToString() of anything that has one.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return engine::text::FormatInt(value);
    } else if constexpr (std::is_integral_v<T>) {
        return engine::text::FormatUInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return engine::text::FormatFloat(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return engine::text::FormatDouble(value);
    } else if constexpr (engine::NamedEnum<T>) {
        return std::string(engine::EnumName(value));
    } else {
        return value.ToString();
    }
}

}  // namespace BraskEngine
