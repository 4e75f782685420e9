/*
 * Stateless helpers that turn sizes, identifiers and field names into text, match texts against
 * wildcard patterns and make one-colour textures. The text functions that must judge whole
 * characters decode UTF-8 first, while wildcard matching compares bytes. A pattern is split into
 * parts once and can then be matched against many texts.
 */
#include "utilities/collections/Utils.h"

#include "utilities/collections/NumberFormatPattern.h"
#include "utilities/math/GeometryExtensions.h"

#include "engine/render/Texture.h"
#include "engine/text/Utf.h"

#include <cmath>

namespace BraskEngine::Utils {

namespace {

bool IsAsciiUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool IsAsciiLower(char32_t c) { return c >= U'a' && c <= U'z'; }
bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// DecodeUtf8 moves pos forward itself, which is why the loop has no step. The result lets a caller
// look at neighbouring characters by index.
std::u32string CodePoints(std::string_view text) {
    std::u32string codePoints;
    for (size_t pos = 0; pos < text.size();) codePoints += engine::text::DecodeUtf8(text, pos);
    return codePoints;
}

}  // namespace

std::string MemSizeToString(int64_t bytes, std::string_view numberFormat, int minSuffixLength) {
    // Converting before taking the magnitude avoids negating the smallest int64_t, which would
    // overflow. A float holds 24 significant bits, so 16777217 counts as 16777216.
    double magnitude = std::fabs(static_cast<float>(bytes));
    size_t suffix = 0;
    // 1536 becomes 1.5 with the second suffix. The loop stops at the last suffix, so a huge size
    // may keep a number of 1024 or more.
    while (magnitude >= 1024 && suffix + 1 < _fileSizeSuffixes.size()) {
        magnitude /= 1024;
        ++suffix;
    }
    std::string text = FormatNumberPattern(bytes < 0 ? -magnitude : magnitude, numberFormat);
    text += ' ';
    text += _fileSizeSuffixes[suffix];
    // Only the suffix is padded, on its right; the number's own width still varies.
    if (minSuffixLength > 0 && _fileSizeSuffixes[suffix].size() < static_cast<size_t>(minSuffixLength)) {
        text.append(static_cast<size_t>(minSuffixLength) - _fileSizeSuffixes[suffix].size(), ' ');
    }
    return text;
}

// Different inputs can give the same result: "a-b" and "a b" both become "a_b".
std::string MakeSafeIDStr(std::string_view unsafeIDStr) {
    std::string safe;
    safe.reserve(unsafeIDStr.size());
    for (size_t pos = 0; pos < unsafeIDStr.size();) {
        const char32_t c = engine::text::DecodeUtf8(unsafeIDStr, pos);
        if (IsAsciiUpper(c) || IsAsciiLower(c) || IsAsciiDigit(c) || c == U'_') {
            safe += static_cast<char>(c);
        } else {
            safe.append(c >= 0x10000 ? 2 : 1, '_');  // one per UTF-16 code unit
        }
    }
    return safe;
}

// Empty parts are kept, since they mark a wildcard at an edge or two in a row: "a*b*" gives "a",
// "b" and "". A pattern without a wildcard gives a single part, so the result is never empty.
std::vector<std::string> GetWildcardPatternParts(std::string_view pattern, char32_t wildcard) {
    std::string separator;
    engine::text::AppendUtf8(separator, wildcard);
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t found = pattern.find(separator, start);
        // When nothing is found the length is huge, and substr cuts it to the rest of the pattern.
        parts.emplace_back(pattern.substr(start, found - start));
        if (found == std::string_view::npos) return parts;
        start = found + separator.size();
    }
}

bool TextMatchesWildcardPattern(std::string_view text, const std::vector<std::string>& patternParts) {
    if (patternParts.empty() || !text.starts_with(patternParts.front())) return false;
    size_t position = patternParts.front().size();
    for (size_t i = 1; i + 1 < patternParts.size(); ++i) {
        const std::string& part = patternParts[i];
        // Nothing is found at or beyond the end of the text, not even an empty part.
        const int found = Extensions::SafeIndexOf(text, part, static_cast<int>(position));
        if (found < 0) return false;
        // Moving past the match keeps middle parts in order and apart. For "a*b*c" on "aXbc" the
        // search starts at 1, finds "b" at 2 and goes on from 3. Taking the earliest match leaves
        // the most text for later parts.
        position = static_cast<size_t>(found) + part.size();
    }
    return text.ends_with(patternParts.back());
}

bool TextMatchesWildcardPattern(std::string_view text, std::string_view pattern, char32_t wildcard) {
    return TextMatchesWildcardPattern(text, GetWildcardPatternParts(pattern, wildcard));
}

// Drops leading underscores and puts a space before an upper-case letter that follows a lower-case
// one or precedes one, so "_maxHPValue" gives "Max HP Value". Inner underscores stay, and no space
// is put next to them.
std::string FormatLikeInspectorVariable(std::string_view fieldName) {
    const size_t first = fieldName.find_first_not_of('_');
    if (first == std::string_view::npos) return {};
    const std::u32string name = CodePoints(fieldName.substr(first));

    std::string label;
    for (size_t p = 0; p < name.size(); ++p) {
        const char32_t b = name[p];
        bool startsWord = p == 0;
        if (p > 0) {
            const char32_t a = name[p - 1];
            const bool last = p + 1 == name.size();
            // The space stands for the missing neighbour and is neither an underscore nor a
            // letter, so a final capital is judged by the character before it: "itemA" gives "Item
            // A".
            const char32_t c = last ? U' ' : name[p + 1];
            startsWord = a != U'_' && b != U'_' && c != U'_' &&
                         !(IsAsciiDigit(b) && (IsAsciiDigit(a) || IsAsciiUpper(a))) &&
                         ((!last && IsAsciiUpper(b) && IsAsciiLower(c)) || (IsAsciiUpper(b) && IsAsciiLower(a)));
            if (startsWord) label += ' ';
        }
        // Later words already start with a capital, so this changes only the first character.
        engine::text::AppendUtf8(label, startsWord && IsAsciiLower(b) ? b - U'a' + U'A' : b);
    }
    return label;
}

// Each call makes a new texture; to reuse one, keep the returned pointer.
std::shared_ptr<engine::Texture> GetSolidTexture(const engine::Color& colour, int width, int height) {
    auto texture = std::make_shared<engine::Texture>(std::string(), width, height);
    texture->Fill(colour);
    texture->Apply();
    return texture;
}

}  // namespace BraskEngine::Utils
