#pragma once

#include <string>
#include <string_view>

namespace BraskEngine {

// A number in a custom numeric format pattern of digit placeholders: "0" (a digit always shown) and
// "#" (a digit shown when significant), with an optional "." before the decimals, rounded half away
// from zero, invariant ("." as decimal point):
//   FormatNumberPattern(1.5, "0.0") == "1.5";  FormatNumberPattern(2, "0.##") == "2";
//   FormatNumberPattern(0.5, "#.0") == ".5";   FormatNumberPattern(7.25, "00.0") == "07.3"
// Any other character in the pattern throws engine::ArgumentError.
std::string FormatNumberPattern(double value, std::string_view pattern);

}  // namespace BraskEngine
