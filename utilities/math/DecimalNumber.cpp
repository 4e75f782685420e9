/*
 * Reads text as a decimal number and rebuilds it in one canonical spelling, without passing
 * through floating point, so no digit is rounded. The text is trimmed, its sign taken off and the
 * rest split at the first point; both parts are checked before the result is put together.
 */
#include "utilities/math/DecimalNumber.h"

#include "engine/text/InvariantText.h"

#include <algorithm>

namespace BraskEngine {

namespace {

bool IsDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<DecimalNumber> DecimalNumber::Parse(std::string_view text) {
    text = engine::text::TrimWhitespace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // A second point ends up in fraction and fails the digit test, so "1.2.3" is refused.
    if (!IsDigits(whole) || !IsDigits(fraction) || (whole.empty() && fraction.empty())) return std::nullopt;
    if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    // ".5" becomes "0.5", and the added zero counts towards MAX_DIGITS.
    std::string digits = whole.empty() ? "0" : std::string(whole);
    if (digits.size() + fraction.size() > MAX_DIGITS) return std::nullopt;
    // Both parts are tested, so "-0.00" loses its sign and gives "0.00" while "-0.01" keeps it.
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; }) &&
                      std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
    std::string canonical = negative && !zero ? "-" : "";
    canonical += digits;
    if (!fraction.empty()) canonical.append(".").append(fraction);
    return DecimalNumber(std::move(canonical));
}

}  // namespace BraskEngine
