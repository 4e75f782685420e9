#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Bytes as they cross the Java bridge: standard Base64 with padding and no line breaks.
namespace Kavenor::Base64 {

std::string Encode(std::span<const uint8_t> bytes);
// None for a text that is not standard Base64.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

}  // namespace Kavenor::Base64
