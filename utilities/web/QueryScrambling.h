#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

// The reversible scrambling of web-query texts, shared by the game's client (BasicEncryption) and the game's
// web service, which must agree on the key and the addend (settings of both).
//
// Every UTF-16 code unit c[i] of an input of n units becomes four hexadecimal digits: group i holds
// i + c[n-1-i] + addend. Before every third digit from the third on a random filler digit is inserted, the
// text is reversed and each digit is written as the key's letter of that value. The result has
// 4n + floor(4n/3) lower-case letters. A unit whose group value would need a fifth digit cannot be carried:
// scrambling refuses the whole text rather than send a corrupted one.
namespace BraskEngine::QueryScrambling {

inline constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
inline constexpr int KEY_LENGTH = 16;
// The largest value a group of four digits holds.
inline constexpr int64_t GROUP_LIMIT = 0xFFFF;

// Exactly 16 characters, each a lower-case ASCII letter, all different.
bool IsKeyValid(std::string_view key);

// The group value of the unit at position `index`, written in upper-case hexadecimal with at least four
// digits (a value above GROUP_LIMIT gives five or more).
std::string GroupDigits(char16_t unit, int64_t index, int64_t addend);

// The scrambled text; none when the key is invalid, the addend negative, or a unit's group value passes
// GROUP_LIMIT. `random` draws the filler digits.
std::optional<std::string> Scramble(std::u16string_view input, std::string_view key, int64_t addend,
                                    std::mt19937& random);

// The text back; none when it was not made with this key and addend: a character that is no key letter, a
// length that no input scrambles to, or a group whose value is not position + addend + a 16-bit unit.
std::optional<std::u16string> Unscramble(std::string_view scrambled, std::string_view key, int64_t addend);

// The unit of a four-digit group at position `index`; none when the digits are not hexadecimal or the value
// is out of range.
std::optional<char16_t> UnitOfGroup(std::string_view digits, int64_t index, int64_t addend);

// A filler generator seeded from the clock, different for every call even within one clock tick.
std::mt19937 ClockSeededRandom();

}  // namespace BraskEngine::QueryScrambling
