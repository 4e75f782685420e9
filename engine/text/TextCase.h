#pragma once

#include <string>
#include <string_view>

// Letter case of the invariant culture: ASCII letters change, every other character stays as it is.
namespace engine::text {

std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);
// Equal ignoring the case of ASCII letters.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine::text
