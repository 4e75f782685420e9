/*
 * Checks card text codes, debug text, a card's default state and the enumeration name tables. The
 * parsing and writing tests are table driven: a row holds an input with its expected result, and
 * the failing code is printed where the input is text. Nothing is shared between tests.
 */
#include "round/cards/Card.h"

#include <gtest/gtest.h>

#include <string>

using GameDefines::eSuit;
using GameDefines::eValue;

namespace {

// Value and suit are plain ints, so a row can expect -1 for a part that could not be read.
struct CodeCase {
    const char* code;
    int value;
    int suit;
};

}  // namespace

TEST(CardTests, StringToCardReadsValueThenSuitIgnoringCase) {
    // The two parts are read independently: "1H" loses its value but keeps suit 1, "AX" keeps 14
    // but loses its suit. In "KSX" the third character is ignored.
    const CodeCase cases[] = {
        {"td", 10, 0}, {"TD", 10, 0},  {"AS", 14, 2}, {"2C", 2, 3},   {"BC", 15, 3}, {"BX", 15, -1},
        {"1H", -1, 1}, {"AX", 14, -1}, {"0D", -1, 0}, {"KSX", 13, 2}, {"K", -1, -1}, {"", -1, -1},
    };
    for (const CodeCase& c : cases) {
        const Card::Code code = Card::StringToCard(c.code);
        EXPECT_EQ(static_cast<int>(code.value), c.value) << c.code;
        EXPECT_EQ(static_cast<int>(code.suit), c.suit) << c.code;
    }
}

TEST(CardTests, CardToStringWritesShortDebugText) {
    struct TextCase {
        eSuit suit;
        eValue value;
        const char* text;
    };
    // A BLOCKER writes "BL" whatever its suit. JOKER has no letter, so its number 16 appears,
    // followed by i for the invalid suit.
    const TextCase cases[] = {
        {eSuit::SPADES, eValue::ACE_LOW, "As"}, {eSuit::HEARTS, eValue::TEN, "Th"},
        {eSuit::CLUBS, eValue::BLOCKER, "BL"},  {eSuit::INVALID, eValue::BLOCKER, "BL"},
        {eSuit::INVALID, eValue::JOKER, "16i"}, {eSuit::DIAMONDS, eValue::SEVEN, "7d"},
        {eSuit::CLUBS, eValue::QUEEN, "Qc"},
    };
    for (const TextCase& c : cases) {
        Card card;
        card.SetCard(c.suit, c.value);
        EXPECT_EQ(card.CardToString(), c.text);
    }
}

TEST(CardTests, NewCardIsSuitZeroValueZeroOutsideTheDeck) {
    Card card;
    EXPECT_EQ(card._pSuit(), eSuit::DIAMONDS);
    EXPECT_EQ(card._pValue(), eValue::NO_VALUE);
    EXPECT_FALSE(card._pInDeck());
    card.SetCard(eSuit::HEARTS, eValue::KING);
    card._pInDeck(true);
    EXPECT_EQ(card._pSuit(), eSuit::HEARTS);
    EXPECT_EQ(card._pValue(), eValue::KING);
    EXPECT_TRUE(card._pInDeck());
}

TEST(CardTests, EnumerationsNameEveryMember) {
    EXPECT_EQ(engine::EnumName(GameDefines::eLevelObjective::JOKERS), "JOKERS");
    EXPECT_EQ(static_cast<int>(GameDefines::eLevelObjective::JOKERS), 45);
    EXPECT_EQ(static_cast<int>(GameDefines::eFeature::MAP_SCROLL), 25);
    EXPECT_EQ(engine::EnumFromName<GameDefines::eFeature>("SHOP"), GameDefines::eFeature::SHOP);
    EXPECT_EQ(engine::EnumFromName<GameDefines::eFeature>("shop"), std::nullopt);
    // Values run from 0, so a highest value of 45 goes with 46 names, and 25 with 26 below.
    EXPECT_EQ(engine::EnumNameTable<GameDefines::eLevelObjective>().size(), 46u);
    EXPECT_EQ(engine::EnumNameTable<GameDefines::eFeature>().size(), 26u);
}
