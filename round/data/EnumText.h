#pragma once

#include "engine/core/EnumNames.h"
#include "engine/text/InvariantText.h"

#include <optional>
#include <string>

// Reads an enumeration from design data: a member's name (exact, case-sensitive) or a decimal whole
// number, which is taken as the value even when no member has it.
template <engine::NamedEnum T>
bool ParseEnumText(const std::string& text, T& value) {
    if (const std::optional<T> named = engine::EnumFromName<T>(text)) {
        value = *named;
        return true;
    }
    if (const std::optional<int32_t> number = engine::text::ParseInt32(text)) {
        value = static_cast<T>(*number);
        return true;
    }
    return false;
}
