#include "round/format/DisplayNumber.h"
#include "round/format/GlobalDefines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using GameDefines::GlobalDefines;

TEST(FormatTests, GroupedRoundsToWholeNumbersWithCommas) {
    EXPECT_EQ(DisplayNumber::Grouped(999.6), "1,000");
    EXPECT_EQ(DisplayNumber::Grouped(999), "999");
    EXPECT_EQ(DisplayNumber::Grouped(1234567.5), "1,234,568");
    EXPECT_EQ(DisplayNumber::Grouped(-4500), "-4,500");
    EXPECT_EQ(DisplayNumber::Grouped(0.4), "0");
}

TEST(FormatTests, UpToTwoDecimalsDropsTrailingZeros) {
    EXPECT_EQ(DisplayNumber::UpToTwoDecimals(1.5), "1.5");
    EXPECT_EQ(DisplayNumber::UpToTwoDecimals(1.234567), "1.23");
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
    const Case cases[] = {
        {1, 2, 5, 30, false, "1d 2h 05m"}, {1, 2, 5, 30, true, "1d 2h 05m 30s"}, {0, 3, 0, 9, true, "3h 00m 09s"},
        {0, 1, 0, 0, false, "1h 00m"},     {0, 0, 4, 7, false, "04m 07s"},       {0, 0, 4, 7, true, "04m 07s"},
        {0, 0, 0, 7, false, " 07s"},       {0, 0, 0, 0, false, " 00s"},          {0, 0, 0, -7, false, " -07s"},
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
    EXPECT_EQ(GlobalDefines::ulongToInt(uint64_t{1} << 40), 2147483647);
    EXPECT_EQ(GlobalDefines::ulongToInt(2147483646), 2147483646);
    EXPECT_EQ(GlobalDefines::ulongToInt(2147483647), 2147483647);
    EXPECT_EQ(GlobalDefines::DoubleToInt(3.9), 3);
    EXPECT_EQ(GlobalDefines::DoubleToInt(-3.9), -3);
    EXPECT_EQ(GlobalDefines::DoubleToInt(1e12), 2147483647);
    EXPECT_EQ(GlobalDefines::DoubleToInt(-1e12), std::numeric_limits<int>::min());
    EXPECT_EQ(GlobalDefines::DoubleToInt(std::nan("")), 0);
    EXPECT_EQ(GlobalDefines::DoubleToInt(std::numeric_limits<double>::infinity()), 2147483647);
}
