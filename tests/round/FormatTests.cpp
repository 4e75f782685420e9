/*
 * Checks how numbers, time spans and counts become text or whole numbers, mostly through tables of
 * inputs and expected results. Much of this is plain computation and runs without an engine. The
 * short number format answers "UNKNOWN" until a GameData exists, so ShortNumberTests builds an
 * engine with one for each of its tests. The test of the addresses makes its own engines, since
 * those values come from the engine's settings.
 */
#include "round/data/GameData.h"
#include "round/format/DisplayNumber.h"
#include "round/format/GlobalDefines.h"
#include "round/format/WholeCount.h"
#include "tests/round/DataTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/ui/widgets/Image.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

using GameDefines::GlobalDefines;

TEST(FormatTests, GroupedRoundsToWholeNumbersWithCommas) {
    // Rounding comes before grouping: 999.6 becomes 1000 and so gains a comma.
    EXPECT_EQ(DisplayNumber::Grouped(999.6), "1,000");
    EXPECT_EQ(DisplayNumber::Grouped(999), "999");
    EXPECT_EQ(DisplayNumber::Grouped(1234567.5), "1,234,568");
    EXPECT_EQ(DisplayNumber::Grouped(-4500), "-4,500");
    EXPECT_EQ(DisplayNumber::Grouped(0.4), "0");
}

TEST(FormatTests, UpToTwoDecimalsDropsTrailingZeros) {
    EXPECT_EQ(DisplayNumber::UpToTwoDecimals(1.5), "1.5");
    EXPECT_EQ(DisplayNumber::UpToTwoDecimals(1.234567), "1.23");
    // At two decimals 999.999 rounds to 1000.00, whose zeros are then dropped. Unlike Grouped,
    // this form sets no comma.
    EXPECT_EQ(DisplayNumber::UpToTwoDecimals(999.999), "1000");
    EXPECT_EQ(DisplayNumber::UpToTwoDecimals(2), "2");
    EXPECT_EQ(DisplayNumber::UpToTwoDecimals(12345.678), "12345.68");
}

TEST(FormatTests, TimeSpanShortForm) {
    struct Case {
        int days, hours, minutes, seconds;
        bool alwaysShowSeconds;
        const char* text;
    };
    // The largest unit in use decides the form. With days or hours the seconds appear on request
    // alone; with minutes they are shown either way. Below a minute the text begins with a space,
    // and a negative span keeps its sign.
    const Case cases[] = {
        {1, 2, 5, 30, false, "1d 2h 05m"},  {1, 2, 5, 30, true, "1d 2h 05m 30s"}, {0, 3, 0, 9, true, "3h 00m 09s"},
        {0, 1, 0, 0, false, "1h 00m"},      {0, 0, 4, 7, false, "04m 07s"},       {0, 0, 4, 7, true, "04m 07s"},
        {0, 0, 0, 7, false, " 07s"},        {0, 0, 0, 0, false, " 00s"},          {0, 0, 0, -7, false, " -07s"},
        {12, 0, 0, 0, false, "12d 0h 00m"},
    };
    for (const Case& c : cases) {
        const engine::TimeSpan span = engine::TimeSpan::FromTicks(
            c.days * engine::TimeSpan::TICKS_PER_DAY + c.hours * engine::TimeSpan::TICKS_PER_HOUR +
            c.minutes * engine::TimeSpan::TICKS_PER_MINUTE + c.seconds * engine::TimeSpan::TICKS_PER_SECOND);
        EXPECT_EQ(GlobalDefines::TimeSpanToFormattedString(span, c.alwaysShowSeconds), c.text);
    }
}

TEST(FormatTests, ClampedConversionsToInt) {
    // 2 to the power of 40 does not fit an int and is held at the largest one. The next two lines
    // check the values at the limit and just under it.
    EXPECT_EQ(GlobalDefines::ulongToInt(uint64_t{1} << 40), 2147483647);
    EXPECT_EQ(GlobalDefines::ulongToInt(2147483646), 2147483646);
    EXPECT_EQ(GlobalDefines::ulongToInt(2147483647), 2147483647);
    // Fractions are cut towards zero, so -3.9 gives -3 and not -4.
    EXPECT_EQ(GlobalDefines::DoubleToInt(3.9), 3);
    EXPECT_EQ(GlobalDefines::DoubleToInt(-3.9), -3);
    EXPECT_EQ(GlobalDefines::DoubleToInt(1e12), 2147483647);
    EXPECT_EQ(GlobalDefines::DoubleToInt(-1e12), std::numeric_limits<int>::min());
    // NaN lies on neither side of the range, so it becomes 0 instead of one of the limits.
    EXPECT_EQ(GlobalDefines::DoubleToInt(std::nan("")), 0);
    EXPECT_EQ(GlobalDefines::DoubleToInt(std::numeric_limits<double>::infinity()), 2147483647);
}

namespace {

// The short number format needs design data to exist.
class ShortNumberTests : public ::testing::Test {
protected:
    ShortNumberTests() { engine::GameObject::Create("GameData").AddComponent<GameData>(); }

    static std::string Cyan(double value) { return GlobalDefines::DoubleToFormattedString(value, engine::Color::CYAN); }

    // Members are built before the constructor's body runs, so the engine already exists when the
    // body creates the GameData object.
    engine::Engine _engine;
};

}  // namespace

TEST(FormatTests, ShortNumbersReadUnknownWithoutDesignData) {
    EXPECT_EQ(GlobalDefines::DoubleToFormattedString(1500, engine::Color::CYAN), "UNKNOWN");
}

TEST_F(ShortNumberTests, ShortNumbersScaleToTheirMagnitudeWithAColouredSuffix) {
    EXPECT_EQ(Cyan(999), "999<#00FFFFFF></color>");
    EXPECT_EQ(Cyan(1000), "1<#00FFFFFF>K</color>");
    EXPECT_EQ(Cyan(1500), "1.5<#00FFFFFF>K</color>");
    EXPECT_EQ(Cyan(1234567), "1.23<#00FFFFFF>M</color>");
    EXPECT_EQ(Cyan(999999), "1000<#00FFFFFF>K</color>");
    EXPECT_EQ(Cyan(999.6), "1,000<#00FFFFFF></color>");
    // Negative numbers are not scaled, whatever their size; they are grouped and carry the empty
    // suffix.
    EXPECT_EQ(Cyan(-2500), "-2,500<#00FFFFFF></color>");
    EXPECT_EQ(Cyan(1e15), "1<#00FFFFFF>Q</color>");
    EXPECT_EQ(Cyan(1e18), "1<#00FFFFFF>aa</color>");
    // After Q the suffixes are pairs of letters, one for each further factor of 1000. aa stands
    // for 1e18, so ar, 17 steps on, stands for 1e69, and 5e71 is 500 of those.
    EXPECT_EQ(Cyan(5e71), "500<#00FFFFFF>ar</color>");
    EXPECT_EQ(Cyan(1e72), "MAXIMUM");  // the stepwise product 1000 x ... x 1000 lies above 1e72
    EXPECT_EQ(Cyan(std::numeric_limits<double>::infinity()), "MAXIMUM");
    EXPECT_EQ(Cyan(std::nan("")), "MAXIMUM");
    // Each colour channel is written as two hexadecimal digits: 0.5 x 255 = 127.5 is rounded to
    // 128, which is 80.
    EXPECT_EQ(GlobalDefines::DoubleToFormattedString(1500, engine::Color{1, 0.5f, 0, 1}), "1.5<#FF8000FF>K</color>");
}

TEST_F(ShortNumberTests, SetObjectActiveChangesOnlyTheObjectsOwnFlag) {
    engine::GameObject& parent = engine::GameObject::Create("Parent");
    engine::GameObject& child = engine::GameObject::Create("Child");
    child.SetParent(&parent);
    // The parent is switched off so that the child's own flag and its state in the hierarchy
    // differ: switching the child on changes the first and not the second.
    parent.SetActive(false);
    GlobalDefines::SetObjectActive(&child, false);
    EXPECT_FALSE(child.IsActiveSelf());
    GlobalDefines::SetObjectActive(&child, true);
    EXPECT_TRUE(child.IsActiveSelf());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    // A null object is accepted and ignored, so callers need not test for it.
    GlobalDefines::SetObjectActive(nullptr, true);
}

TEST_F(ShortNumberTests, WithATextBuilderTheShortNumberIsAppendedWithoutItsClosingTag) {
    struct Case {
        double value;
        const char* appended;  // null: a result instead
        const char* result;
    };
    const Case cases[] = {
        {1500, "1.5<#00FFFFFF>K", nullptr},
        {999, "999<#00FFFFFF>", nullptr},
        {1e72, nullptr, "MAXIMUM"},
    };
    for (const Case& c : cases) {
        std::string sb = "Score: ";
        const std::optional<std::string> result =
            GlobalDefines::DoubleToFormattedString(c.value, engine::Color::CYAN, &sb);
        // Scaled and plain numbers go to the end of the builder, and the result is empty.
        // "MAXIMUM" is the exception: it comes back as the result and leaves the builder as it
        // was. A caller has to handle both ways and add the closing tag itself.
        EXPECT_EQ(sb, std::string("Score: ") + (c.appended != nullptr ? c.appended : "")) << c.value;
        EXPECT_EQ(result, c.result != nullptr ? std::optional<std::string>(c.result) : std::nullopt) << c.value;
    }
    // A null builder gives the same complete text as the call without one, closing tag included.
    EXPECT_EQ(GlobalDefines::DoubleToFormattedString(1500, engine::Color::CYAN, nullptr), "1.5<#00FFFFFF>K</color>");
}

TEST_F(ShortNumberTests, SetImageAlphaReplacesOnlyThePicturesAlpha) {
    auto* image = engine::GameObject::Create("Picture", true).AddComponent<engine::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    GlobalDefines::SetImageAlpha(image, 0.25f);
    EXPECT_EQ(image->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);
    GlobalDefines::SetImageAlpha(nullptr, 0.5f);
}

TEST(FormatTests, TheGamesAddressesAreSettings) {
    {
        // Default settings give empty addresses. The inner block ends this engine before the next
        // one is made.
        const engine::Engine bare;
        EXPECT_EQ(GlobalDefines::leaderboardURL(), "");
        EXPECT_EQ(GlobalDefines::helpURL(), "");
    }
    const testing_support::TempFolder data;
    engine::EngineSettings settings = engine::EngineSettings::Load(ProjectAssetSettings().assetsPath);
    // Saved data goes to the temporary folder and not to the player's real one. The folder is
    // declared before the engine and so outlives it.
    settings.persistentDataPath = data.Path();
    settings.runStartupHooks = false;
    const engine::Engine shipped(settings);
    EXPECT_EQ(GlobalDefines::leaderboardURL(), "http://127.0.0.1:8080/api/actions.php");
    EXPECT_EQ(GlobalDefines::helpURL(), "http://127.0.0.1:8080/help");
}

TEST(FormatTests, WholeCountsCutFractionsAndSaturate) {
    struct Case {
        double value;
        uint64_t count;
    };
    // A plain cast of a negative, NaN or too large double to an unsigned integer is undefined in
    // C++, so each of these has a set answer. 1e19 is beyond a signed 64-bit number but still fits
    // the unsigned one, and is kept exactly.
    const Case cases[] = {
        {12.9, 12},
        {0.5, 0},
        {-3, 0},
        {std::nan(""), 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {1e19, 10000000000000000000u},
        {1e30, std::numeric_limits<uint64_t>::max()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<uint64_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(WholeCount(c.value), c.count) << c.value;
}
