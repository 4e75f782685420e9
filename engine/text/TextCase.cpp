/*
 * Changes or ignores the case of ASCII letters one char at a time, so the bytes of multi-byte
 * UTF-8 characters pass through unchanged and a text keeps its length.
 */
#include "engine/text/TextCase.h"

#include <algorithm>

namespace engine::text {

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string ToUpperInvariant(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), UpperAscii);
    return result;
}

std::string ToLowerInvariant(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), LowerAscii);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The four-iterator form of std::equal also compares where the ranges end, so texts of
    // different length are unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace engine::text
