#pragma once

#include "utilities/collections/CollectionExtensions.h"

#include "engine/math/Color.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture;
}

// Small self-contained helpers of the framework.
namespace BraskEngine::Utils {

inline constexpr std::array<std::string_view, 5> _fileSizeSuffixes = {"B", "KB", "MB", "GB", "TB"};
inline constexpr char32_t DEFAULT_WILD_CARD_CHAR = U'*';

// A byte count in the largest unit up to TB below 1024 of it (the magnitude taken in single
// precision), in the numeric pattern, a blank and the unit padded with blanks to minSuffixLength:
//   MemSizeToString(1536) == "1.5 KB";  MemSizeToString(-2048) == "-2.0 KB";  MemSizeToString(1, "0.0", 3) == "1.0 B  "
std::string MemSizeToString(int64_t bytes, std::string_view numberFormat = "0.0", int minSuffixLength = 0);

// The id with every UTF-16 code unit that is not an ASCII letter, digit or "_" replaced by one "_"
// ("Level 1-2" gives "Level_1_2"; a character outside the basic plane gives "__").
std::string MakeSafeIDStr(std::string_view unsafeIDStr);

// The pattern cut at every wildcard into (wildcards + 1) parts, empty ones included.
std::vector<std::string> GetWildcardPatternParts(std::string_view pattern, char32_t wildcard = DEFAULT_WILD_CARD_CHAR);

// Whether the text starts with the first part, holds the middle parts in order after it, and ends with
// the last part (which may overlap what came before); case-sensitive. False without parts.
bool TextMatchesWildcardPattern(std::string_view text, const std::vector<std::string>& patternParts);
bool TextMatchesWildcardPattern(std::string_view text, std::string_view pattern,
                                char32_t wildcard = DEFAULT_WILD_CARD_CHAR);

// A field name as an inspector label: "myFieldName" gives "My Field Name", "HTMLFile" "HTML File",
// "field2Name" "Field2 Name"; leading underscores are dropped. Letters outside ASCII count as neither
// upper nor lower case.
std::string FormatLikeInspectorVariable(std::string_view fieldName);

// A new texture of width x height pixels, every one of them `colour`, applied; not in the engine's
// texture table. A side outside 1 .. engine::Texture::MAX_SIZE throws engine::ArgumentOutOfRangeError.
std::shared_ptr<engine::Texture> GetSolidTexture(const engine::Color& colour, int width = 1, int height = 1);

// The first element of listA, in its order, that listB holds (through elemOut), and true; else
// elemOut is T's default and the result false.
template <class T>
bool TryGetCommonListElement(const std::vector<T>& listA, const std::vector<T>& listB, T& elemOut) {
    for (const T& element : listA) {
        if (CollectionExtensions::Contains(listB, element)) {
            elemOut = element;
            return true;
        }
    }
    elemOut = T{};
    return false;
}

}  // namespace BraskEngine::Utils
