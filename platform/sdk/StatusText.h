#pragma once

#include "engine/core/EnumNames.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Kavenor {

// A platform status as the SDK's logs name it: its name, or its number when the platform reported one
// outside the table.
template <class Status>
std::string StatusText(Status status) {
    const std::string_view name = engine::EnumName(status);
    return name.empty() ? std::to_string(static_cast<std::underlying_type_t<Status>>(status)) : std::string(name);
}

}  // namespace Kavenor
