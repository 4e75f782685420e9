/*
 * Builds display texts by formatting to a fixed number of decimals and then editing the string, so
 * grouping and trimming work on digits that are already rounded.
 */
#include "round/format/DisplayNumber.h"

#include "engine/text/InvariantText.h"

namespace {

constexpr size_t DIGITS_PER_GROUP = 3;

}  // namespace

std::string DisplayNumber::Grouped(double value) {
    std::string digits = engine::text::FormatFixed(value, 0);
    if (digits.find_first_not_of("-0123456789") != std::string::npos) return digits;  // NaN, Infinity
    const size_t first = digits.front() == '-' ? 1 : 0;
    // Works from the right, so earlier inserts do not shift later positions: "-1234567" becomes
    // "-1234,567", then "-1,234,567". Counting from `first` prevents a comma right after the sign.
    for (size_t end = digits.size(); end > first + DIGITS_PER_GROUP; end -= DIGITS_PER_GROUP) {
        digits.insert(end - DIGITS_PER_GROUP, 1, ',');
    }
    return digits;
}

std::string DisplayNumber::UpToTwoDecimals(double value) {
    std::string text = engine::text::FormatFixed(value, 2);
    // Text without a point is left alone, since trimming would eat real zeros.
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A value such as -0.001 can round to "-0.00", which is trimmed to "-0".
    if (text == "-0") text = "0";
    return text;
}
