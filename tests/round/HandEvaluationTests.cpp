/*
 * Checks how the cards of a slot are ordered, recognised as a poker hand and reordered for
 * display. Short texts become entries, which go through the evaluation sort, the building of the
 * card list and the evaluation, in that order. The display sort then takes the mask the evaluation
 * produced and rewrites it to fit the new order, so the steps can't be swapped. The table drives
 * this path for slots of zero to five cards, and the single tests cover vines, blockers, low aces
 * and dead hands.
 */
#include "round/cards/HandEvaluation.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using GameDefines::eHandType;
using GameDefines::eValue;

namespace {

// A hand slot's entry as the evaluation sees it: the card and whether a vine grows over it.
struct Entry {
    std::shared_ptr<Card> card;
    bool vine = false;
};

// Handed to the sorts as a callable, so they learn of a vine without knowing which field holds it.
bool HasVine(const Entry& entry) { return entry.vine; }

// Entries from card codes joined by blanks; a trailing "v" marks a vine, e.g. "QH v".
std::vector<Entry> Slot(std::string_view codes) {
    std::vector<Entry> entries;
    size_t pos = 0;
    while (pos < codes.size()) {
        size_t end = codes.find(' ', pos);
        if (end == std::string_view::npos) end = codes.size();
        const std::string_view piece = codes.substr(pos, end - pos);
        // For the last piece end is the text's size, so pos passes it and the loop stops. An empty
        // text never enters the loop and gives an empty slot.
        pos = end + 1;
        // Two blanks in a row give an empty piece, which must not reach the card parser.
        if (piece.empty()) continue;
        // The mark applies to the card added just before it, so a text must not start with one:
        // back() on an empty vector is undefined. "QD v QC" puts a vine on QD and none on QC.
        if (piece == "v") {
            entries.back().vine = true;
            continue;
        }
        const Card::Code code = Card::StringToCard(piece);
        auto card = std::make_shared<Card>();
        card->SetCard(code.suit, code.value);
        entries.push_back({card, false});
    }
    return entries;
}

// Joins the codes in slot order. Vines don't show, and blockers print as BL whatever their suit,
// so a test that cares about either must look at the entries themselves.
std::string Codes(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& e : entries) {
        if (!text.empty()) text += ' ';
        text += e.card->CardToString();
    }
    return text;
}

// In both masks the first card is bit 4 (16) and the fifth is bit 0, however few cards there are.
// "6D 2C 9H 6S 4D" sorts to 2c 4d 6d 6s 9h, so its pair is 4 + 2 = 6; the display sort moves the
// pair to the front, giving 16 + 8 = 24.
struct EvaluationCase {
    const char* slot;
    eHandType handType;
    int evaluationMask;  // the mask in evaluation order
    int displayMask;     // the mask after the display sort
    const char* displayOrder;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EvaluationCase. Failures then name the slot text instead of dumping the struct's bytes.
void PrintTo(const EvaluationCase& c, std::ostream* os) { *os << '"' << c.slot << '"'; }

class HandEvaluationTable : public ::testing::TestWithParam<EvaluationCase> {};

}  // namespace

TEST_P(HandEvaluationTable, EvaluatesSortsAndReordersForDisplay) {
    const EvaluationCase& c = GetParam();
    std::vector<Entry> entries = Slot(c.slot);
    // The count covers the leading entries that can form a hand; vines and blockers stand behind
    // them. "9C BX 9H" gives 2.
    const int count = HandEvaluation::SortHandCardsForEvaluation(entries, HasVine);
    const std::vector<std::shared_ptr<Card>> hand = HandEvaluation::CreateEvaluationHand(entries, count);
    // No expected mask is -1, so a call that left the mask unwritten would fail in every row,
    // including those that expect 0.
    int mask = -1;
    EXPECT_EQ(Card::EvaluateHand(&hand, mask), c.handType);
    EXPECT_EQ(mask, c.evaluationMask);
    // Reorders the entries and updates the mask in place, which is why the evaluation mask is
    // checked before this call.
    HandEvaluation::SortHandCardsForDisplay(entries, mask);
    EXPECT_EQ(mask, c.displayMask);
    EXPECT_EQ(Codes(entries), c.displayOrder);
}

// Cards of equal value are expected as diamonds, hearts, spades, clubs, and the cards of the hand
// come before the rest, both groups rising in value. An ace is low in A 2 3 4 5 but does not join
// king and two, so "JH QD KH AH 2H" is no hand.
INSTANTIATE_TEST_SUITE_P(
    Hands, HandEvaluationTable,
    ::testing::Values(EvaluationCase{"5D AS 3H 2C 4D", eHandType::STRAIGHT, 31, 31, "As 2c 3h 4d 5d"},
                      EvaluationCase{"5S AS 3S 2S 4S", eHandType::STRAIGHT_FLUSH, 31, 31, "As 2s 3s 4s 5s"},
                      EvaluationCase{"KH AH TH QH JH", eHandType::ROYAL_FLUSH, 31, 31, "Th Jh Qh Kh Ah"},
                      EvaluationCase{"KH AD TH QH JH", eHandType::STRAIGHT, 31, 31, "Th Jh Qh Kh Ad"},
                      EvaluationCase{"JH QH KH AH 2H", eHandType::FLUSH, 31, 31, "2h Jh Qh Kh Ah"},
                      EvaluationCase{"JH QD KH AH 2H", eHandType::NO_HAND, 0, 0, "2h Jh Qd Kh Ah"},
                      EvaluationCase{"7C 3D 7H 3S 7S", eHandType::FULL_HOUSE, 31, 31, "3d 3s 7h 7s 7c"},
                      EvaluationCase{"3C 3D 7H 3S 7S", eHandType::FULL_HOUSE, 31, 31, "3d 3s 3c 7h 7s"},
                      EvaluationCase{"9C 9D 5H 9S 9H", eHandType::FOUR_OF_A_KIND, 15, 30, "9d 9h 9s 9c 5h"},
                      EvaluationCase{"KC KD KH KS 2S", eHandType::FOUR_OF_A_KIND, 15, 30, "Kd Kh Ks Kc 2s"},
                      EvaluationCase{"2D KC KD KH KS", eHandType::FOUR_OF_A_KIND, 15, 30, "Kd Kh Ks Kc 2d"},
                      EvaluationCase{"KC KD KH KS", eHandType::FOUR_OF_A_KIND, 30, 30, "Kd Kh Ks Kc"},
                      EvaluationCase{"6D 2C 9H 6S 4D", eHandType::PAIR, 6, 24, "6d 6s 2c 4d 9h"},
                      EvaluationCase{"4D 8C 4H 9S KD", eHandType::PAIR, 24, 24, "4d 4h 8c 9s Kd"},
                      EvaluationCase{"4D 8C 4H KS KD", eHandType::TWO_PAIR, 27, 30, "4d 4h Kd Ks 8c"},
                      EvaluationCase{"4D 4C 8H 8S KD", eHandType::TWO_PAIR, 30, 30, "4d 4c 8h 8s Kd"},
                      EvaluationCase{"2D 4C 4H 8S 8D", eHandType::TWO_PAIR, 15, 30, "4h 4c 8d 8s 2d"},
                      EvaluationCase{"5D 5C 5H 8S KD", eHandType::THREE_OF_A_KIND, 28, 28, "5d 5h 5c 8s Kd"},
                      EvaluationCase{"2D 5C 5H 5S KD", eHandType::THREE_OF_A_KIND, 14, 28, "5h 5s 5c 2d Kd"},
                      EvaluationCase{"2D 3C 5H 5S 5D", eHandType::THREE_OF_A_KIND, 7, 28, "5d 5h 5s 2d 3c"},
                      EvaluationCase{"2D 3C 4H 9S 9D", eHandType::PAIR, 3, 24, "9d 9s 2d 3c 4h"},
                      EvaluationCase{"2D 9C 9H 8S", eHandType::PAIR, 6, 24, "9h 9c 2d 8s"},
                      EvaluationCase{"2D 9C 9H", eHandType::PAIR, 12, 24, "9h 9c 2d"},
                      EvaluationCase{"9C BX 9H", eHandType::PAIR, 24, 24, "9h 9c BL"},
                      EvaluationCase{"2C 7D BX 9H KD", eHandType::NO_HAND, 0, 0, "2c 7d 9h Kd BL"},
                      EvaluationCase{"QD v QC KH", eHandType::NO_HAND, 0, 0, "Qc Kh Qd"},
                      EvaluationCase{"QC QD", eHandType::PAIR, 24, 24, "Qd Qc"},
                      EvaluationCase{"7C", eHandType::NO_HAND, 0, 0, "7c"},
                      EvaluationCase{"", eHandType::NO_HAND, 0, 0, ""}));

TEST(HandEvaluationTests, EvaluateHandWithoutListIsInvalid) {
    // Starts at a value other than 0 to show that the mask is cleared even when there is no list.
    int mask = 99;
    EXPECT_EQ(Card::EvaluateHand(nullptr, mask), eHandType::INVALID);
    EXPECT_EQ(mask, 0);
}

TEST(HandEvaluationTests, VinesGoLastAndBlockersBehindThemEachInReverseOrder) {
    std::vector<Entry> entries = Slot("BD 5H v 3C BH 8S v 2D");
    EXPECT_EQ(HandEvaluation::SortHandCardsForEvaluation(entries, HasVine), 2);
    // Walking from the back: 8S then 5H go to the end, then the blockers BH then BD.
    EXPECT_EQ(Codes(entries), "2d 3c 8s 5h BL BL");
    // Both blockers print as BL, so only their suits show that BH now stands before BD.
    EXPECT_EQ(entries[4].card->_pSuit(), GameDefines::eSuit::HEARTS);
    EXPECT_EQ(entries[5].card->_pSuit(), GameDefines::eSuit::DIAMONDS);
}

TEST(HandEvaluationTests, AceLowNeedsFiveEvaluableCards) {
    std::vector<Entry> four = Slot("AS 3H 2C 4D");
    HandEvaluation::SortHandCardsForEvaluation(four, HasVine);
    // Four cards make no straight, so the ace keeps its high value and sorts last.
    EXPECT_EQ(four.back().card->_pValue(), eValue::ACE);
    std::vector<Entry> withBlocker = Slot("AS 3H 2C 4D 5H BX");
    // The blocker is a sixth entry but is not counted. The other five are A 2 3 4 5, so the ace
    // turns low and moves to the front.
    EXPECT_EQ(HandEvaluation::SortHandCardsForEvaluation(withBlocker, HasVine), 5);
    EXPECT_EQ(withBlocker.front().card->_pValue(), eValue::ACE_LOW);
}

TEST(HandEvaluationTests, AnAceLeftLowSortsFirstAndPairsOnlyWithAnotherLowAce) {
    std::vector<Entry> entries = Slot("AS AH 2C");
    entries[0].card->_pValue(eValue::ACE_LOW);
    eHandType handType = eHandType::INVALID;
    int mask = 0;
    HandEvaluation::PrepareAndEvaluate(entries, HasVine, handType, mask);
    EXPECT_EQ(handType, eHandType::NO_HAND);
    EXPECT_EQ(entries.front().card->_pSuit(), GameDefines::eSuit::SPADES);
    // Until this call the low ace of spades and the high ace of hearts have different values and
    // make no pair. Evaluating again doesn't raise the ace by itself, so the reset has to come
    // first.
    HandEvaluation::SetAcesHigh(entries);
    HandEvaluation::PrepareAndEvaluate(entries, HasVine, handType, mask);
    EXPECT_EQ(handType, eHandType::PAIR);
    EXPECT_EQ(Codes(entries), "Ah As 2c");
}

TEST(HandEvaluationTests, DeadHandIsFiveCardsWithoutAHand) {
    // Both conditions must hold: exactly this count and NO_HAND. INVALID does not count as having
    // no hand.
    EXPECT_TRUE(HandEvaluation::IsDeadHand(5, eHandType::NO_HAND));
    EXPECT_FALSE(HandEvaluation::IsDeadHand(4, eHandType::NO_HAND));
    EXPECT_FALSE(HandEvaluation::IsDeadHand(5, eHandType::PAIR));
    EXPECT_FALSE(HandEvaluation::IsDeadHand(5, eHandType::INVALID));
}

TEST(HandEvaluationTests, SortHandForEvaluationSortsAnArrayAndAppliesTheAceLowRule) {
    std::vector<std::shared_ptr<Card>> cards;
    for (const char* code : {"AS", "5C", "3D", "4H", "2S"}) {
        const Card::Code c = Card::StringToCard(code);
        cards.push_back(std::make_shared<Card>());
        cards.back()->SetCard(c.suit, c.value);
    }
    Card::SortHandForEvaluation(cards);
    std::string text;
    for (const auto& card : cards) text += card->CardToString() + " ";
    EXPECT_EQ(text, "As 2s 3d 4h 5c ");
    // The code prints as "As" for a high and a low ace alike, so the value needs its own check.
    EXPECT_EQ(cards.front()->_pValue(), eValue::ACE_LOW);
}
