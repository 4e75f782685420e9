#pragma once

#include "engine/ui/layout/TextAnchor.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The headless metrics of a text: without fonts, every character (a picture tag counts as one)
// advances half its font size and a line is 1.2 times the largest font size on it. Lines are placed in
// the text's area by its alignment: each line at the left edge, centred or at the right edge, and the
// block of lines at the top, in the middle or at the bottom (over the area when the text is larger than
// it); "\n" and <br> break lines (adding the paragraph spacing),
// and with word wrapping a line that would pass the wrap width breaks after its last blank (or
// before the character when the line has none). Rich-text tags are not shown; among them <size=..>
// (units, "N%" of the base size, "+N"/"-N") changes the size and <link="id"> ... </link> marks a link.
// Anything between "<" and ">" that is not a known tag is shown as written.
class TextLayout {
public:
    static constexpr float ADVANCE = 0.5f;
    static constexpr float LINE_HEIGHT = 1.2f;

    struct Settings {
        float fontSize = 36.0f;
        bool richText = true;
        bool wordWrapping = false;
        float wrapWidth = 0.0f;  // no wrapping at 0 or less
        float paragraphSpacing = 0.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float areaWidth = 0.0f;  // the area the lines are aligned in
        float areaHeight = 0.0f;
    };

    // A shown character: its box measured from the area's top-left corner, x to the right and top
    // downwards; `link` is the index of its link, or -1.
    struct Glyph {
        char32_t character = 0;
        float x = 0.0f;
        float top = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        int line = 0;
        int link = -1;
    };

    struct Link {
        std::string id;
        std::string text;  // the shown characters
    };

    static TextLayout Build(std::string_view text, const Settings& settings);

    // The widest line (trailing blanks not counted) and the height of all lines.
    float Width() const { return _width; }
    float Height() const { return _height; }
    const std::vector<Glyph>& Glyphs() const { return _glyphs; }
    const std::vector<Link>& Links() const { return _links; }

private:
    std::vector<Glyph> _glyphs;
    std::vector<Link> _links;
    float _width = 0.0f;
    float _height = 0.0f;
};

}  // namespace engine
