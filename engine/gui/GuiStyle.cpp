/*
 * Measures text by counting characters and multiplying by a fixed glyph box, with no real font
 * metrics. Both measurements split the text through ForEachLine; one takes the longest line, the
 * other wraps each line to a width.
 */
#include "engine/gui/GuiStyle.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Calls `line(characters)` for each line of the text, counting code points and no carriage returns.
template <class F>
void ForEachLine(std::string_view text, F&& line) {
    int characters = 0;
    for (const char c : text) {
        if (c == '\n') {
            line(characters);
            characters = 0;
        } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
            // UTF-8 continuation bytes are skipped, so "é" counts once.
            ++characters;
        }
    }
    // The last line has no '\n' to report it, so even an empty text counts as one line.
    line(characters);
}

}  // namespace

std::shared_ptr<Font> Font::CreateDynamicFontFromOSFont(const std::string& fontName, int size) {
    return std::make_shared<Font>(fontName, size);
}

int GuiStyle::EffectiveFontSize() const {
    if (fontSize > 0) return fontSize;
    if (font && font->Size() > 0) return font->Size();
    return DEFAULT_FONT_SIZE;
}

Vector2 GuiStyle::CalcSize(std::string_view text) const {
    int longest = 0;
    int lines = 0;
    ForEachLine(text, [&](int characters) {
        longest = std::max(longest, characters);
        ++lines;
    });
    return {static_cast<float>(longest) * GlyphWidth(), static_cast<float>(lines) * LineHeight()};
}

float GuiStyle::CalcHeight(std::string_view text, float width) const {
    // At least one character per row avoids dividing by zero. With 12 per row, 25 characters take
    // (25 + 11) / 12 = 3 rows, and an empty line still takes one.
    const int perRow = std::max(1, static_cast<int>(std::floor(width / GlyphWidth())));
    int rows = 0;
    ForEachLine(text, [&](int characters) { rows += std::max(1, (characters + perRow - 1) / perRow); });
    return static_cast<float>(rows) * LineHeight();
}

}  // namespace engine
