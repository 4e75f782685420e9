#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace BraskEngine {

// A decimal number (money, rates) kept exactly as its invariant text: an optional "-", the integer digits
// without leading zeros and, after a ".", the fraction digits as given ("12.50" keeps its scale), at most
// MAX_DIGITS digits in all. A zero has no sign. No arithmetic: it is stored and read back unchanged.
//   std::optional<DecimalNumber> price = DecimalNumber::Parse(" +0012.50 ");   // "12.50"
class DecimalNumber {
public:
    static constexpr size_t MAX_DIGITS = 29;

    DecimalNumber() : _text("0") {}
    // Surrounding white space and a leading "+" are allowed; none for anything else (an exponent, a group
    // separator, too many digits, no digit at all).
    static std::optional<DecimalNumber> Parse(std::string_view text);

    const std::string& Text() const { return _text; }
    friend bool operator==(const DecimalNumber& a, const DecimalNumber& b) { return a._text == b._text; }

private:
    explicit DecimalNumber(std::string text) : _text(std::move(text)) {}

    std::string _text;
};

}  // namespace BraskEngine
