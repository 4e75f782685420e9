#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace BraskEngine {

// The complex-script text services the localised texts go through: the Arabic text shaper (letters
// joined into their contextual forms, optionally reordered for right-to-left display) and the Thai
// glyph position adjuster (tone marks and vowels placed over their consonants). Both leave the text
// unchanged until a platform layer installs its shaper.
//   std::string shaped = TextShaper::ShapeArabic(text, false);
class TextShaper {
public:
    class IShaper {
    public:
        virtual ~IShaper() = default;
        virtual std::string ShapeArabic(std::string_view text, bool reorderRightToLeft) const = 0;
        virtual std::string AdjustThaiGlyphPositions(std::string_view text) const = 0;
    };

    TextShaper() = delete;

    static std::string ShapeArabic(std::string_view text, bool reorderRightToLeft);
    static std::string AdjustThaiGlyphPositions(std::string_view text);
    // Null goes back to the unchanged texts.
    static void Install(std::shared_ptr<const IShaper> shaper);
};

}  // namespace BraskEngine
