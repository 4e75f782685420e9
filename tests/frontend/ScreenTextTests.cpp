/*
 * Checks that placeholder replacement reaches both occurrences and that inserted text is not
 * searched again.
 */
#include "frontend/common/ScreenText.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenTextTests, PlaceholdersAndNumbers) {
    EXPECT_EQ(ScreenText::ReplaceA("Level [A] of [A]", "3"), "Level 3 of 3");
    EXPECT_EQ(ScreenText::N0(25000), "25,000");
    EXPECT_EQ(ScreenText::ReplaceAll("a$b", "$", "$$"), "a$$b");
}

}  // namespace
