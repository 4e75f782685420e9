#pragma once

#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>

// Colours as hexadecimal text, two digits per channel through Color32.
//   ToHexRGBA(Color::RED) == "FF0000FF";  ParseHexColor("#00FF00") == Color::GREEN
namespace engine {

// "RRGGBB", upper-case, alpha left out.
std::string ToHexRGB(const Color& color);
// "RRGGBBAA", upper-case.
std::string ToHexRGBA(const Color& color);
// "RRGGBB" (alpha 1) or "RRGGBBAA", an optional leading "#", digits in either case; nothing for
// any other text.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
