#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Conversion points between the project's UTF-8 texts and UTF-16 code units. Every text is UTF-8;
// code that counts or indexes UTF-16 units (lengths, escapes, hashes, safe ids) converts here.
namespace engine::text {

// Malformed UTF-8 becomes U+FFFD, one per offending byte.
std::u16string Utf8ToUtf16(std::string_view utf8);

// A lone surrogate unit becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Number of UTF-16 code units the UTF-8 text converts to.
size_t Utf16Length(std::string_view utf8);

// Appends the UTF-8 form of one code point (U+FFFD for surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// Decodes the code point starting at `pos` and advances `pos` past it; malformed input yields
// U+FFFD and advances by one byte.
char32_t DecodeUtf8(std::string_view utf8, size_t& pos);

}  // namespace engine::text
