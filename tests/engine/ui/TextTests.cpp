#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextLayout.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Text;
using engine::TextLayout;
using engine::Vector2;

// A wrap width of 0, the default, turns wrapping off.
TextLayout Lay(std::string_view text, float wrapWidth = 0) {
    TextLayout::Settings settings;
    settings.fontSize = 20;  // characters 10 wide, lines 24 high
    settings.wordWrapping = wrapWidth > 0;
    settings.wrapWidth = wrapWidth;
    return TextLayout::Build(text, settings);
}

TEST(TextLayoutTests, TagsAreNotShownAndUnknownTagsAreShownAsWritten) {
    struct Case {
        const char* text;
        float width;
        float height;
    };
    // Only shown characters count: "Hi you" is 6 x 10 = 60. At 150% A and B are 15 wide each, plus
    // 10 for C, and the line grows to 36. An empty string keeps one line's height, a sprite takes
    // one character's width, and the blank after "three" adds nothing.
    const Case cases[] = {
        {"", 0, 24},
        {"Hello", 50, 24},
        {"<color=#ff8000>Hi</color> <b>you</b>", 60, 24},
        {"1.5<#00FFFFFF>K</color>", 40, 24},
        {"a<nope>b", 80, 24},
        {"<noparse><b></noparse>", 30, 24},
        {"<size=150%>AB</size>C", 40, 36},
        {"<size=40>A</size>", 20, 48},
        {"one\ntwo<br>three ", 50, 72},
        {"<sprite=3>x", 20, 24},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const TextLayout layout = Lay(testCase.text);
        EXPECT_FLOAT_EQ(layout.Width(), testCase.width);
        EXPECT_FLOAT_EQ(layout.Height(), testCase.height);
    }
}

TEST(TextLayoutTests, WordWrappingBreaksAfterTheLastBlankThatFits) {
    const TextLayout layout = Lay("aa bb cccccc", 55);
    // Blanks have glyphs too, so an index here equals the position in the string.
    ASSERT_EQ(layout.Glyphs().size(), 12u);
    EXPECT_EQ(layout.Glyphs()[3].line, 0);  // "aa bb" fits in 55
    EXPECT_EQ(layout.Glyphs()[6].line, 1);
    EXPECT_FLOAT_EQ(layout.Glyphs()[6].x, 0);
    // Five of the six c's fill 50 of the 55, which leaves the sixth for a third line.
    EXPECT_EQ(layout.Glyphs()[11].line, 2);  // a word longer than the line breaks where it must
    EXPECT_FLOAT_EQ(layout.Height(), 72);
}

TEST(TextLayoutTests, LinesAreAlignedInTheirArea) {
    // "ab" (20 wide) over "abcd" (40 wide), 48 high, in a 100 x 100 area.
    struct Case {
        engine::TextAnchor alignment;
        float firstLineX;
        float secondLineX;
        float top;
    };
    // Centre and middle take half the free space: (100 - 20) / 2 = 40, (100 - 40) / 2 = 30 and
    // (100 - 48) / 2 = 26. Right and lower take all of it: 80, 60 and 52.
    const Case cases[] = {
        {engine::TextAnchor::UpperLeft, 0, 0, 0},     {engine::TextAnchor::UpperCenter, 40, 30, 0},
        {engine::TextAnchor::MiddleLeft, 0, 0, 26},   {engine::TextAnchor::MiddleCenter, 40, 30, 26},
        {engine::TextAnchor::LowerRight, 80, 60, 52}, {engine::TextAnchor::UpperRight, 80, 60, 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(engine::EnumName(testCase.alignment));
        TextLayout::Settings settings;
        settings.fontSize = 20;
        settings.alignment = testCase.alignment;
        settings.areaWidth = 100;
        settings.areaHeight = 100;
        const TextLayout layout = TextLayout::Build("ab\nabcd ", settings);
        // The line break makes no glyph but the final blank does: 2 + 4 + 1 = 7. Glyph 2 therefore
        // starts the second line.
        ASSERT_EQ(layout.Glyphs().size(), 7u);
        EXPECT_FLOAT_EQ(layout.Glyphs()[0].x, testCase.firstLineX);
        EXPECT_FLOAT_EQ(layout.Glyphs()[2].x, testCase.secondLineX) << "the blank after the last word is not counted";
        EXPECT_FLOAT_EQ(layout.Glyphs()[0].top, testCase.top);
        EXPECT_FLOAT_EQ(layout.Glyphs()[2].top, testCase.top + 24);
        EXPECT_FLOAT_EQ(layout.Width(), 40) << "the natural size does not depend on the alignment";
        EXPECT_FLOAT_EQ(layout.Height(), 48);
    }
}

class TextTests : public ui_testing::UiTest {
protected:
    TextTests() {
        GameObject& object = engine::World::Current().CreateChild(Canvas(), "Label", true);
        // The cast relies on the object having been created with a RectTransform.
        _rect = static_cast<RectTransform*>(&object.GetTransform());
        _rect->SetSizeDelta({200, 100});  // centred on the screen: x 440..640, y 910..1010
        _text = object.AddComponent<Text>();
        _text->SetFontSize(20);
    }
    RectTransform* _rect = nullptr;
    Text* _text = nullptr;
};

TEST_F(TextTests, TheStringKeepsItsTagsAndTheNaturalSizeCountsWhatIsShown) {
    _text->SetText("<color=#ff8000>Coins</color> x3");
    EXPECT_EQ(_text->GetText(), "<color=#ff8000>Coins</color> x3");
    EXPECT_EQ(_text->GetPreferredValues(), (Vector2{80, 24}));
    _text->SetText("a long line of words");  // 200 wide: fits exactly
    EXPECT_EQ(_text->GetPreferredValues(), (Vector2{200, 24}));
    _text->SetText("a longer line of words");
    // The width is that of the unwrapped line, 22 x 10, although the height counts both wrapped
    // lines.
    EXPECT_EQ(_text->GetPreferredValues(), (Vector2{220, 48}));  // wrapped at the rectangle's width
    _text->SetEnableWordWrapping(false);
    EXPECT_EQ(_text->GetPreferredValues(), (Vector2{220, 24}));
}

TEST_F(TextTests, AutoSizingTakesTheLargestWholeSizeThatFits) {
    _text->SetText("abcd");
    _text->SetEnableAutoSizing(true);
    _text->SetFontSizeMin(10);
    _text->SetFontSizeMax(80);
    EXPECT_FLOAT_EQ(_text->GetFontSizeInUse(), 80);  // 160 x 96 fits 200 x 100
    _text->SetText("abcdefgh");
    // At 50 the eight characters are 25 wide each, exactly 200. At 51 they need 204, and two lines
    // of 61.2 exceed 100.
    EXPECT_FLOAT_EQ(_text->GetFontSizeInUse(), 50);  // fills the width; larger sizes wrap onto two lines, too high
    // At size 10 a line holds 40 characters, so 400 make ten lines of 12: 120 against a height of
    // 100.
    _text->SetText(std::string(400, 'w'));           // too high even at the minimum
    EXPECT_FLOAT_EQ(_text->GetFontSizeInUse(), 10);
    _text->SetEnableAutoSizing(false);
    // The size set by the fixture is kept during automatic sizing and applies again afterwards.
    EXPECT_FLOAT_EQ(_text->GetFontSizeInUse(), 20);
}

TEST_F(TextTests, LinksKeepTheirIdsAndAreFoundUnderAScreenPoint) {
    _text->SetText(R"(Read <link="https://example.org/terms">the terms</link> and <link=faq>FAQ</link>.)");
    const std::vector<Text::LinkInfo> links = _text->GetLinks();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].id, "https://example.org/terms");
    EXPECT_EQ(links[0].text, "the terms");
    // "Read the terms and FAQ." wraps at 200: "Read the terms and " then "FAQ.".
    ASSERT_EQ(links[0].rects.size(), 1u);
    // Areas are relative to the rectangle's centre, y up, starting at the lower left: "Read "
    // takes 50 from the left edge at -100, and the first line ends 24 below the top at 50.
    EXPECT_EQ(links[0].rects[0], (Rect{-100 + 50, 50 - 24, 90, 24}));
    EXPECT_EQ(links[1].rects[0], (Rect{-100, 50 - 48, 30, 24}));

    // Points are given from the rectangle's top-left corner on the screen, (440, 1010): 10 down is
    // the first line, 30 down the second.
    EXPECT_EQ(_text->FindLinkAt({440 + 60, 1010 - 10}, nullptr), 0);
    EXPECT_EQ(_text->FindLinkAt({440 + 10, 1010 - 30}, nullptr), 1);
    EXPECT_EQ(_text->FindLinkAt({440 + 10, 1010 - 10}, nullptr), -1);  // on "Read"
    EXPECT_EQ(_text->FindLinkAt({10, 10}, nullptr), -1);
}

TEST_F(TextTests, LinkAreasFollowTheAlignment) {
    _text->SetText("<link=x>ab</link>");  // 20 x 24 in the 200 x 100 rectangle
    _text->SetAlignment(engine::TextAnchor::MiddleCenter);
    ASSERT_EQ(_text->GetLinks().size(), 1u);
    EXPECT_EQ(_text->GetLinks()[0].rects[0], (Rect{-10, -12, 20, 24}));
    EXPECT_EQ(_text->FindLinkAt({540, 960}, nullptr), 0) << "the rectangle's centre";
    EXPECT_EQ(_text->FindLinkAt({440 + 5, 1010 - 5}, nullptr), -1) << "the top-left corner is empty now";
    EXPECT_EQ(_text->GetPreferredValues(), (Vector2{20, 24}));
}

}  // namespace
