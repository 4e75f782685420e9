/*
 * Checks how names are ordered by the dotted number at their start, comparing each pair both ways
 * round so that swapping the names must flip the sign.
 */
#include "framework/startup/NumberPrefixOrder.h"

#include <gtest/gtest.h>

using BraskEngine::CompareByNumberPrefix;

namespace {

// The table fixes only the sign of a result, so 7 becomes 1 and -3 becomes -1.
int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

TEST(NumberPrefixOrderTests, NamesCompareByTheirDottedNumberPrefixes) {
    struct Case {
        const char* first;
        const char* second;
        int order;
    };
    // Parts compare as numbers, so 1.9 comes before 1.10, and missing parts count as zero, so 1
    // equals 1.0.0. Names without a number come first and tie with one another.
    const Case cases[] = {
        {"1 Sound", "2 Screens", -1},
        {"1 B", "1.2 A", -1},
        {"1.9 B", "1.10 A", -1},
        {"01 A", "1 B", 0},
        {"1", "1.0", 0},
        {"1.0.0", "1", 0},
        {"Setup", "1 Sound", -1},
        {"Setup", "Audio", 0},
        {"", "1", -1},
        {"10", "9", 1},
        {"1..2", "1.0.2", 0},
        {"1x2", "1.2", -1},
        {"2", "1.99", 1},
        {"99999999999999999999999 A", "1 B", 1},  // runs too long for a number saturate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(CompareByNumberPrefix(c.first, c.second)), c.order) << c.first << " | " << c.second;
        EXPECT_EQ(Sign(CompareByNumberPrefix(c.second, c.first)), -c.order) << c.second << " | " << c.first;
    }
}
