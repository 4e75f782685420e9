#pragma once

#include "engine/core/EnumNames.h"

#include <string>
#include <string_view>

// The SDK's log channel: every line of the SDK goes to the engine's log at information level. Callable
// from any thread.
namespace Kavenor::KvLog {

void Log(std::string_view message);

// A status's identifier for a log line, or its number for one outside the table (the platform's numbers
// pass through).
template <engine::NamedEnum E>
std::string NameOrNumber(E value) {
    const std::string_view name = engine::EnumName(value);
    return name.empty() ? std::to_string(static_cast<std::underlying_type_t<E>>(value)) : std::string(name);
}

}  // namespace Kavenor::KvLog
