#pragma once

#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

// A stretch of a text shown in one style: its characters (UTF-8), its size in the text's units, an own
// colour from a <color> tag (none: the text's colour), bold and italic; or a line break.
struct TextRun {
    std::string text;
    float size = 0.0f;
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
    bool lineBreak = false;
};

// The style of a whole text that its tags start from.
struct TextStyle {
    float size = 36.0f;
    bool rich = true;
    bool bold = false;
    bool italic = false;
    bool upperCase = false;
    bool lowerCase = false;
};

// Splits a text into runs. With rich text on, the tags the game's texts use take effect: <color=#RRGGBB>
// (or #RRGGBBAA, a few colour names, <#RRGGBB>), <size=..> (units, "N%", "+N"/"-N"), <b>, <i>,
// <uppercase>/<allcaps>, <lowercase>, <br> and <noparse>; a <sprite> shows as a small disc; every other
// known tag is dropped and anything else between "<" and ">" is shown as written. "\n" breaks lines.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& style);

}  // namespace engine::sdl
