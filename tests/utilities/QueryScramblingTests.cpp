/*
 * Checks that scrambling a UTF-16 text into key letters follows a fixed layout, can be undone, and
 * refuses input it cannot represent. A character's code, its position counted from the end of the
 * text and the addend are summed, written as four hex digits, reversed around a random filler and
 * spelled with the key. Unscramble needs the same key and addend but not the random generator.
 * Both directions answer with an empty optional when they refuse.
 */
#include "utilities/web/QueryScrambling.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>

namespace Scrambling = BraskEngine::QueryScrambling;

namespace {

// A letter's index is the digit it stands for: q is 0, z is 2, h is C and b is F.
constexpr std::string_view KEY = "qmzkrwjdcxfnhtvb";
constexpr int64_t ADDEND = 3217;

// The fixed default seed makes results repeatable. value() throws if the text is refused, so
// refusals are tested by calling the library directly.
std::string Scramble(std::u16string_view text, uint32_t seed = 7) {
    std::mt19937 random(seed);
    return Scrambling::Scramble(text, KEY, ADDEND, random).value();
}

}  // namespace

TEST(QueryScrambling, LengthsAndLettersFollowTheLayout) {
    EXPECT_EQ(Scramble(u""), "");
    // Four digits and a filler make 5 letters. Two characters take 10, but three take 16, one more
    // than three groups need.
    EXPECT_EQ(Scramble(u"a").size(), 5u);
    EXPECT_EQ(Scramble(u"ab").size(), 10u);
    EXPECT_EQ(Scramble(u"abc").size(), 16u);
    // Fillers are covered too: they must come from the key like the digits.
    for (const char letter : Scramble(u"command=getEvents&username=p1|Ann"))
        EXPECT_NE(KEY.find(letter), std::string_view::npos) << letter;
}

TEST(QueryScrambling, OneCharacterIsItsGroupReversedAroundAFiller) {
    // "a" is 0x61: 0x61 + 0 + 3217 = 0x0CF2; digits 0,C,filler,F,2 reversed: 2,F,filler,C,0.
    const std::string scrambled = Scramble(u"a");
    // With this key the result reads z, b, filler, h, q. Index 2 is left out because the filler
    // depends on the seed.
    EXPECT_EQ(scrambled[0], KEY[0x2]);
    EXPECT_EQ(scrambled[1], KEY[0xF]);
    EXPECT_EQ(scrambled[3], KEY[0xC]);
    EXPECT_EQ(scrambled[4], KEY[0x0]);
    EXPECT_EQ(Scrambling::GroupDigits(u'a', 0, ADDEND), "0CF2");
}

TEST(QueryScrambling, FillersDifferButEveryScrambleComesBack) {
    const std::u16string text = u"command=saveScore&username=p1|Ann&leaderboard=level_1&score=1200&add=0";
    std::set<std::string> seen;
    for (uint32_t seed = 0; seed < 4; ++seed) {
        const std::string scrambled = Scramble(text, seed);
        seen.insert(scrambled);
        EXPECT_EQ(Scrambling::Unscramble(scrambled, KEY, ADDEND), text);
    }
    // Four different results for one text show that the seed reaches the fillers, while each still
    // unscrambles to the same text.
    EXPECT_EQ(seen.size(), 4u);
    std::mt19937 a = Scrambling::ClockSeededRandom();
    std::mt19937 b = Scrambling::ClockSeededRandom();
    // Two generators made one right after the other must not produce the same fillers.
    EXPECT_NE(Scrambling::Scramble(text, KEY, ADDEND, a), Scrambling::Scramble(text, KEY, ADDEND, b));
}

TEST(QueryScrambling, EveryCodeBelowTheLimitComesBackAndHigherOnesAreRefused) {
    // The first group carries the last character at position 0, so its limit is 0xFFFF - addend.
    const auto highest = static_cast<char16_t>(0xFFFF - ADDEND);
    // Codes 1 to 0x2FF, 767 characters. The largest possible sum, 767 + 766 + 3217 = 4750, stays
    // far below 0xFFFF.
    std::u16string codes;
    for (char16_t c = 1; c < 0x0300; ++c) codes.push_back(c);
    EXPECT_EQ(Scrambling::Unscramble(Scramble(codes), KEY, ADDEND), codes);
    // At position 0 the highest code gives 62318 + 0 + 3217 = 65535, the largest sum that fits
    // four hex digits.
    EXPECT_EQ(Scrambling::Unscramble(Scramble(std::u16string(1, highest)), KEY, ADDEND), std::u16string(1, highest));
    std::mt19937 random(1);
    EXPECT_FALSE(Scrambling::Scramble(std::u16string(1, static_cast<char16_t>(highest + 1)), KEY, ADDEND, random));
    // Further along the text the position adds to the code: "x" then the highest one at position 1.
    EXPECT_FALSE(Scrambling::Scramble(std::u16string{highest, u'x'}, KEY, ADDEND, random));
    // GroupDigits itself does not refuse: 62319 + 3217 = 65536 simply comes out as five digits.
    EXPECT_EQ(Scrambling::GroupDigits(static_cast<char16_t>(highest + 1), 0, ADDEND), "10000");
}

TEST(QueryScrambling, TextsNotMadeByTheScramblerAreRefused) {
    const std::string good = Scramble(u"command=getEvents");
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {good.substr(0, good.size() - 1), "one letter short"},
        {good + std::string(1, KEY[0]), "one letter long"},
        {std::string(11, KEY[1]), "a length no input scrambles to"},
        {"command=getEvents", "plain text"},
        {std::string(good).replace(3, 1, "a"), "a letter outside the key"},
        {std::string(good).replace(0, 1, "Q"), "an upper-case letter"},
        {std::string(5, KEY[0]), "a group below position + addend"},
    };
    // Each case breaks one rule or more. For example, 11 letters lie between the lengths for two
    // and three characters, and five q's spell 0000, which is less than the addend.
    for (const auto& c : cases) EXPECT_FALSE(Scrambling::Unscramble(c.text, KEY, ADDEND)) << c.why;
    // The sums in this text are below 0x1000, so each group has a leading 0, spelled q, and q is
    // not in the other key.
    EXPECT_FALSE(Scrambling::Unscramble(good, "abcdefghijklmnop", ADDEND)) << "another key";
    EXPECT_NE(Scrambling::Unscramble(good, KEY, ADDEND + 1), Scrambling::Unscramble(good, KEY, ADDEND))
        << "another addend";
}

TEST(QueryScrambling, KeysAreSixteenDistinctLowerCaseLetters) {
    EXPECT_TRUE(Scrambling::IsKeyValid(KEY));
    EXPECT_TRUE(Scrambling::IsKeyValid("abcdefghijklmnop"));
    // In order: too short, too long, an upper-case letter, a digit, a repeated letter and an empty
    // key.
    for (const char* bad :
         {"abcdefghijklmno", "abcdefghijklmnopq", "Abcdefghijklmnop", "abcdefghijklmno1", "abcdefghijklmnoa", ""})
        EXPECT_FALSE(Scrambling::IsKeyValid(bad)) << bad;
    std::mt19937 random(1);
    EXPECT_FALSE(Scrambling::Scramble(u"a", "abc", ADDEND, random));
}
