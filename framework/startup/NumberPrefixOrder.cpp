/*
 * Compares two names by walking a cursor through each in step: ReadSegment takes the digits,
 * StepOverDot the separator, and the first unequal segment decides.
 */
#include "framework/startup/NumberPrefixOrder.h"

#include <cstdint>
#include <limits>

namespace BraskEngine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNumbered(std::string_view name) { return !name.empty() && IsDigit(name.front()); }

// The value of the digit run at `position`, which moves past it; saturates instead of overflowing.
uint64_t ReadSegment(std::string_view name, size_t& position) {
    // Below LIMIT, value * 10 + 9 still fits in 64 bits. From there on further digits leave the
    // value alone, but position still moves past them.
    constexpr uint64_t LIMIT = std::numeric_limits<uint64_t>::max() / 10 - 9;
    uint64_t value = 0;
    for (; position < name.size() && IsDigit(name[position]); ++position) {
        if (value < LIMIT) value = value * 10 + static_cast<uint64_t>(name[position] - '0');
    }
    return value;
}

bool StepOverDot(std::string_view name, size_t& position) {
    if (position >= name.size() || name[position] != '.') return false;
    ++position;
    return true;
}

}  // namespace

int CompareByNumberPrefix(std::string_view first, std::string_view second) {
    const bool firstNumbered = IsNumbered(first);
    const bool secondNumbered = IsNumbered(second);
    if (!firstNumbered || !secondNumbered) return static_cast<int>(firstNumbered) - static_cast<int>(secondNumbered);
    size_t a = 0;
    size_t b = 0;
    while (true) {
        const uint64_t valueA = ReadSegment(first, a);
        const uint64_t valueB = ReadSegment(second, b);
        if (valueA != valueB) return valueA < valueB ? -1 : 1;
        if (StepOverDot(first, a)) {
            // A name without a dot here keeps its cursor on a non-digit or the end, so its next
            // segment reads 0: "1" against "1.2" goes on to 0 against 2 and answers -1.
            StepOverDot(second, b);
        } else if (!StepOverDot(second, b)) {
            return 0;
        }
    }
}

}  // namespace BraskEngine
