/*
 * Turns UTF-16 text into lowercase letters and back. Scramble takes the units from last to first,
 * writes each as four hex digits shifted by position and addend, mixes in random filler, reverses
 * the whole and replaces digits by key letters; Unscramble undoes these steps in opposite order.
 * Both need the same key and addend, and give nullopt for input they cannot handle.
 */
#include "utilities/web/QueryScrambling.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>

namespace BraskEngine::QueryScrambling {
namespace {

// Length of the scrambled form of n units.
size_t ScrambledLength(size_t units) { return 4 * units + (4 * units) / 3; }

int DigitValue(char digit) {
    const size_t at = HEX_DIGITS.find(digit);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

bool IsKeyValid(std::string_view key) {
    if (key.size() != KEY_LENGTH) return false;
    std::array<bool, 26> seen{};
    for (const char letter : key) {
        if (letter < 'a' || letter > 'z') return false;
        bool& taken = seen[static_cast<size_t>(letter - 'a')];
        // A repeated letter would stand for two digits, and Unscramble could not tell them apart.
        if (taken) return false;
        taken = true;
    }
    return true;
}

std::string GroupDigits(char16_t unit, int64_t index, int64_t addend) {
    // Unit 65 at index 2 with addend 10 gives 77, digit values 0, 0, 4, 13. The sum must not be
    // negative, and above 65535 a fifth digit appears.
    int64_t value = index + static_cast<int64_t>(unit) + addend;
    std::string digits;
    do {
        digits.push_back(HEX_DIGITS[static_cast<size_t>(value & 0xF)]);
        value >>= 4;
    } while (value > 0);
    while (digits.size() < 4) digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::optional<std::string> Scramble(std::u16string_view input, std::string_view key, int64_t addend,
                                    std::mt19937& random) {
    if (!IsKeyValid(key) || addend < 0) return std::nullopt;
    const size_t count = input.size();
    std::string digits;
    digits.reserve(4 * count);
    for (size_t i = 0; i < count; ++i) {
        const std::string group = GroupDigits(input[count - 1 - i], static_cast<int64_t>(i), addend);
        // Unscramble cuts groups of exactly four, so a longer one cannot be represented.
        if (group.size() > 4) return std::nullopt;
        digits += group;
    }
    std::uniform_int_distribution<int> filler(0, 15);
    std::string mixed;
    mixed.reserve(ScrambledLength(count));
    for (size_t j = 0; j < digits.size(); ++j) {
        // One unit's digits a b c d become a b f c d, f being filler: 4 + 4 / 3 = 5 characters.
        if (j % 3 == 2) mixed.push_back(HEX_DIGITS[static_cast<size_t>(filler(random))]);
        mixed.push_back(digits[j]);
    }
    std::reverse(mixed.begin(), mixed.end());
    for (char& digit : mixed) digit = key[static_cast<size_t>(DigitValue(digit))];
    return mixed;
}

std::optional<char16_t> UnitOfGroup(std::string_view digits, int64_t index, int64_t addend) {
    if (digits.size() != 4) return std::nullopt;
    int64_t value = 0;
    for (const char digit : digits) {
        const int v = DigitValue(digit);
        if (v < 0) return std::nullopt;
        value = value * 16 + v;
    }
    const int64_t unit = value - index - addend;
    if (unit < 0 || unit > GROUP_LIMIT) return std::nullopt;
    return static_cast<char16_t>(unit);
}

std::optional<std::u16string> Unscramble(std::string_view scrambled, std::string_view key, int64_t addend) {
    if (!IsKeyValid(key) || addend < 0) return std::nullopt;
    std::string digits(scrambled.rbegin(), scrambled.rend());
    std::string kept;
    kept.reserve(digits.size());
    for (size_t p = 0; p < digits.size(); ++p) {
        const size_t at = key.find(digits[p]);
        // Filler is checked too, before being dropped.
        if (at == std::string_view::npos) return std::nullopt;
        if (p % 4 != 2) kept.push_back(HEX_DIGITS[at]);
    }
    const size_t m = kept.size();
    // Both 10 and 11 characters keep 8 digits, but only 10 is a length Scramble produces. Empty
    // input passes and gives empty text.
    if (m % 4 != 0 || ScrambledLength(m / 4) != scrambled.size()) return std::nullopt;
    std::u16string text;
    text.reserve(m / 4);
    for (size_t k = 0; 4 * k < m; ++k) {
        // The first unit sits in the last group: with m = 8, reading starts at 4, index 1.
        const size_t start = m - 4 * k - 4;
        const std::optional<char16_t> unit =
            UnitOfGroup(std::string_view(kept).substr(start, 4), static_cast<int64_t>(start / 4), addend);
        if (!unit) return std::nullopt;
        text.push_back(*unit);
    }
    return text;
}

std::mt19937 ClockSeededRandom() {
    static std::atomic<uint32_t> calls{0};
    const auto ticks = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The counter separates calls that fall on the same clock tick.
    std::seed_seq seed{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32), calls.fetch_add(1)};
    return std::mt19937(seed);
}

}  // namespace BraskEngine::QueryScrambling
