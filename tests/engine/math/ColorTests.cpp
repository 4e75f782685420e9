/*
 * Checks colour blending, comparison and conversion to bytes and hex text. Float channels may
 * leave the range 0 to 1 during arithmetic and are clamped when they become bytes. Hex parsing
 * returns an optional, empty for text it does not accept.
 */
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorHex.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using engine::Color;
using engine::Color32;

TEST(ColorTests, LerpClampsItsFraction) {
    const Color from{0.0f, 0.2f, 1.0f, 0.0f};
    const Color to{1.0f, 0.4f, 0.0f, 1.0f};
    EXPECT_EQ(Color::Lerp(from, to, 0.5f), (Color{0.5f, 0.3f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::Lerp(from, to, -2.0f), from);
    EXPECT_EQ(Color::Lerp(from, to, 5.0f), to);
    // Without clamping, green goes to 0.2 + 2 * 0.2 = 0.6 and blue to 1 - 2 = -1.
    EXPECT_EQ(Color::LerpUnclamped(from, to, 2.0f), (Color{2.0f, 0.6f, -1.0f, 2.0f}));
}

TEST(ColorTests, EqualityIsApproximateAndArithmeticIsChannelWise) {
    // A difference of 0.000005 counts as equal and 0.01 does not, so the colour comparisons in
    // these tests carry a small tolerance.
    EXPECT_EQ((Color{0.5f, 0.5f, 0.5f, 1.0f}), (Color{0.500005f, 0.5f, 0.5f, 1.0f}));
    EXPECT_NE((Color{0.5f, 0.5f, 0.5f, 1.0f}), (Color{0.5f, 0.5f, 0.5f, 0.99f}));
    EXPECT_EQ(Color::WHITE * (Color{0.5f, 0.25f, 1.0f, 0.5f}), (Color{0.5f, 0.25f, 1.0f, 0.5f}));
    // Alpha is added like the other channels and is not clamped: 1 + 1 = 2.
    EXPECT_EQ(Color::RED + Color::BLUE, (Color{1.0f, 0.0f, 1.0f, 2.0f}));
}

TEST(ColorTests, BytesClampAndRoundToTheNearest) {
    struct Case {
        Color color;
        Color32 bytes;
    };
    const Case cases[] = {{Color::WHITE, {255, 255, 255, 255}},
                          {{0.5f, 0.0f, 1.0f, 0.25f}, {128, 0, 255, 64}},
                          {{1.5f, -0.5f, 0.999f, 0.001f}, {255, 0, 255, 0}},
                          {{0.498f, 0.502f, 0.0f, 1.0f}, {127, 128, 0, 255}}};
    // Channels are scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 0.25 gives 63.75 and so
    // 64, 0.498 gives 126.99 and so 127.
    for (const Case& c : cases) EXPECT_EQ(Color32::FromColor(c.color), c.bytes);
    EXPECT_EQ((Color32{255, 0, 51, 102}).ToColor(), (Color{1.0f, 0.0f, 0.2f, 0.4f}));
}

TEST(ColorTests, HexTextIsUpperCaseOutAndAcceptsEitherCaseAndAHashIn) {
    struct Case {
        Color color;
        std::string rgb;
        std::string rgba;
    };
    const Case cases[] = {{Color::WHITE, "FFFFFF", "FFFFFFFF"},
                          {Color::CLEAR, "000000", "00000000"},
                          {{1.0f, 0.0f, 0.2f, 0.4f}, "FF0033", "FF003366"},
                          {{0.0f, 171.0f / 255.0f, 205.0f / 255.0f, 239.0f / 255.0f}, "00ABCD", "00ABCDEF"}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ToHexRGB(c.color), c.rgb);
        EXPECT_EQ(engine::ToHexRGBA(c.color), c.rgba);
        // Comparing the optional with a colour also fails when parsing returned nothing.
        EXPECT_EQ(engine::ParseHexColor(c.rgba), c.color) << c.rgba;
        EXPECT_EQ(engine::ParseHexColor("#" + c.rgba), c.color) << c.rgba;
    }
    // Six digits carry no alpha, so it is taken as 1.
    EXPECT_EQ(engine::ParseHexColor("#00abcd"), (Color{0.0f, 171.0f / 255.0f, 205.0f / 255.0f, 1.0f}));
}

TEST(ColorTests, MalformedHexTextGivesNothing) {
    // Only six or eight digits after at most one hash are accepted, and spaces are not trimmed.
    const char* const texts[] = {"",         "#",      "FFF",     "#FFFFF",  "FFFFFFF", "FFFFFFFFF",
                                 "##FFFFFF", "GG0000", "#12345z", " FFFFFF", "FF FFFF"};
    for (const char* text : texts) EXPECT_EQ(engine::ParseHexColor(text), std::nullopt) << '"' << text << '"';
}
