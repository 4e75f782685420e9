/*
 * Covers two parts of the SDL back end: ParseRichText, which splits tagged text into styled runs,
 * and SpriteArt, which paints a picture chosen by name. Runs are compared as short descriptions,
 * pictures by counting kinds of pixels, so the drawing may change in detail without breaking a
 * test.
 */
#include "engine/math/ColorHex.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/RichText.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SpriteArt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// How the desktop back end reads a text's tags, and the pictures it draws for the game's picture names.

namespace {

using engine::sdl::ParseRichText;
using engine::sdl::TextRun;
using engine::sdl::TextStyle;

// The runs as "text@size" with "+b", "+i", "#RRGGBB" and "|" for a line break.
std::string Describe(const std::vector<TextRun>& runs) {
    // A space separates runs, and a run's own spaces stay, so " and " after another run shows two
    // spaces in front. Sizes are cut to whole numbers.
    std::string out;
    for (const TextRun& run : runs) {
        if (!out.empty()) out += ' ';
        if (run.lineBreak) {
            out += '|';
            continue;
        }
        out += run.text + "@" + std::to_string(static_cast<int>(run.size));
        if (run.bold) out += "+b";
        if (run.italic) out += "+i";
        if (run.color) out += "#" + engine::ToHexRGB(*run.color);
    }
    return out;
}

TEST(RichTextTests, TheTagsOfTheGameTextsTakeEffectAndOthersShowAsWritten) {
    struct Case {
        std::string text;
        std::string runs;
    };
    // Sizes start from the 40 set below: 150% gives 60, +5 gives 45, and a bare 20 replaces it. A
    // tag left open lasts to the end of the text.
    const std::vector<Case> cases{
        {"plain", "plain@40"},
        {"<color=#FF0000>red</color> and <color=yellow>yellow</color>", "red@40#FF0000  and @40 yellow@40#FFEB04"},
        {"<#0000FF>blue", "blue@40#0000FF"},
        {"<size=150%>big</size><size=+5>more</size><size=20>small", "big@60 more@45 small@20"},
        {"<b>bold <i>both</i></b>", "bold @40+b both@40+b+i"},
        {"one<br>two\nthree", "one@40 | two@40 | three@40"},
        {"a <unknown> tag", "a <unknown> tag@40"},
        {"<noparse><b></noparse>", "<b>@40"},
        {"<uppercase>shout</uppercase>", "SHOUT@40"},
        {"coin <sprite=0>", "coin @40 \xE2\x97\x8F@40"},
    };
    TextStyle style;
    style.size = 40;
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.text, style)), c.runs) << c.text;

    // With rich off, even known tags must come through as plain text.
    style.rich = false;
    EXPECT_EQ(Describe(ParseRichText("<b>as written</b>", style)), "<b>as written</b>@40");
}

TEST(RichTextTests, PicturesAreDrawnByTheirNamesWithAColouredTileForAnyOther) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        // The inner block destroys the fonts before TTF_Quit, as SDL_ttf needs fonts closed while
        // it is still running.
        engine::sdl::Fonts fonts;
        const auto painted = [&fonts](const std::string& name) {
            engine::sdl::SurfacePtr surface = engine::sdl::MakeSurface(64, 64);
            // Clears alpha too, so only pixels that Paint touched can count as covered.
            SDL_FillRect(surface.get(), nullptr, 0);
            engine::sdl::SpriteArt::Paint(*surface, name, fonts);
            int red = 0;
            int dark = 0;
            int covered = 0;
            for (int i = 0; i < 64 * 64; ++i) {
                const auto* pixel = static_cast<const Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(i) * 4;
                // Skips pixels less than about half opaque, such as soft edges. The bytes are read
                // as red, green, blue, alpha.
                if (pixel[3] < 128) continue;
                ++covered;
                if (pixel[0] > 150 && pixel[1] < 80) ++red;
                if (pixel[0] < 60 && pixel[1] < 60 && pixel[2] < 60) ++dark;
            }
            // The order matters to the checks below: index 0 is covered, 1 is red, 2 is dark.
            return std::vector<int>{covered, red, dark};
        };
        const std::vector<int> heart = painted("Cards/Suit_H");
        EXPECT_GT(heart[1], 200) << "a red heart";
        const std::vector<int> spade = painted("Cards/Value_S_12");
        EXPECT_GT(spade[2], 100) << "a black queen";
        EXPECT_EQ(spade[1], 0);
        EXPECT_EQ(painted("Backgrounds/SPACE")[0], 64 * 64) << "a background covers its picture";
        // More than 2048 of the 4096 pixels must be covered, so a blank picture fails.
        EXPECT_GT(painted("Icons/Something/New")[0], 64 * 64 / 2) << "an unknown name gets a tile";
    }
    TTF_Quit();
}

}  // namespace
