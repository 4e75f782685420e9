/*
 * Prints a double under a pattern of "0" and "#" by working on text. The value is first written
 * with as many decimals as the pattern has places, then optional zeros are cut, the integer part
 * is padded, and the sign goes back last. The sign is taken off early so that the digit counts see
 * digits only.
 */
#include "utilities/collections/NumberFormatPattern.h"

#include "engine/core/Errors.h"
#include "engine/text/InvariantText.h"

#include <algorithm>

namespace BraskEngine {

std::string FormatNumberPattern(double value, std::string_view pattern) {
    const size_t point = pattern.find('.');
    const std::string_view integerPart = pattern.substr(0, point);
    const std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    // A second "." ends up in fractionPart, so it is refused here too.
    if (integerPart.find_first_not_of("0#") != std::string_view::npos ||
        fractionPart.find_first_not_of("0#") != std::string_view::npos) {
        throw engine::ArgumentError("[NumberFormatPattern] Unsupported number format: " + std::string(pattern));
    }
    const size_t minimumIntegerDigits = static_cast<size_t>(std::count(integerPart.begin(), integerPart.end(), '0'));
    const size_t minimumDecimals =
        fractionPart.find('#') == std::string_view::npos ? fractionPart.size() : fractionPart.find('#');
    std::string text = engine::text::FormatFixed(value, static_cast<int>(fractionPart.size()));

    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    size_t dot = text.find('.');
    if (dot != std::string::npos) {
        // With 2 and "0.##" the text "2.00" shrinks to "2.", and the point then goes as well.
        size_t keep = text.size();
        while (keep > dot + 1 + minimumDecimals && text[keep - 1] == '0') --keep;
        if (keep == dot + 1) keep = dot;  // no decimals left: no point either
        text.resize(keep);
    }
    dot = text.find('.');
    size_t integerDigits = dot == std::string::npos ? text.size() : dot;
    if (integerDigits == 1 && text[0] == '0' && minimumIntegerDigits == 0) {
        text.erase(0, 1);
        integerDigits = 0;
    }
    if (integerDigits < minimumIntegerDigits) text.insert(0, minimumIntegerDigits - integerDigits, '0');
    // A value that rounds to zero loses its sign: -0.04 with "0.0" gives "0.0".
    if (negative && text.find_first_not_of("0.") != std::string::npos) text.insert(0, 1, '-');
    return text;
}

}  // namespace BraskEngine
