/*
 * Exercises Deck from building through shuffling, forcing an order, dealing, searching and moving
 * cards. Two slow models, ShuffledOneMoveAtATime and ForcedOneCardAtATime, state the expected
 * order as single card moves. The deck and its model draw from the one shared engine::Random
 * stream, so those tests seed it anew before each of the two runs. They then compare the resulting
 * order and, in the tests named for the same draws, the next number of the stream, which shows
 * whether both took equally many.
 */
#include "round/cards/Deck.h"
#include "round/cards/DeckString.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using GameDefines::eSuit;
using GameDefines::eValue;

namespace {

// Lists the cards from index 0, the top of the deck, with one space between them. A two-character
// card thus takes three characters, which the tests count on when they cut the text with substr.
std::string Codes(const Deck& deck) {
    std::string text;
    for (const auto& card : *deck._pCards()) {
        if (!text.empty()) text += ' ';
        text += card->CardToString();
    }
    return text;
}

// Initialise has to run first: a deck without it counts as a null deck, as
// ShuffleLogsNullAndOneCardDecks shows. An empty string asks for the standard 52 cards.
Deck Made(std::string_view deckString, int numBlockers = 0, int numJokers = 0) {
    Deck deck;
    deck.Initialise();
    deck.CreateDeck(deckString, numBlockers, numJokers);
    return deck;
}

class DeckTests : public ::testing::Test {
protected:
    // Each test starts from the same point of the shared stream, whichever tests ran before it.
    // The pinned order below depends on this seed.
    void SetUp() override { engine::Random::InitState(1234); }
};

}  // namespace

TEST_F(DeckTests, StandardDeckRunsByValueThenSuitThenBlockersAndJokers) {
    const Deck deck = Made("", 4, 2);
    ASSERT_EQ(deck.DeckSize(), 58);
    // Eight cards of three characters each, with their spaces, make 24: two values in four suits.
    EXPECT_EQ(Codes(deck).substr(0, 24), "2d 2h 2s 2c 3d 3h 3s 3c ");
    EXPECT_EQ(deck._pCards()->at(51)->CardToString(), "Ac");
    int unreal = 0;
    for (int i = 0; i < deck.DeckSize(); ++i) unreal += deck.IsCardReal(i) ? 0 : 1;
    // The 4 blockers lie at places 52 to 55 and the 2 jokers at 56 and 57; none of them counts as
    // real.
    EXPECT_EQ(unreal, 6);
    EXPECT_EQ(deck._pCards()->at(52)->_pSuit(), eSuit::INVALID);
    EXPECT_EQ(deck._pCards()->at(57)->_pValue(), eValue::JOKER);
    for (const auto& card : *deck._pCards()) EXPECT_TRUE(card->_pInDeck());
}

TEST_F(DeckTests, DeckStringCardsComeInReverseOrderWithoutBlockersOrJokers) {
    // The counts of 4 and 2 have no effect once a deck string names the cards.
    Deck deck = Made("2H-3H-4H", 4, 2);
    EXPECT_EQ(Codes(deck), "4h 3h 2h");
    deck.Shuffle();
    EXPECT_EQ(deck.DeckSize(), 3);
}

TEST_F(DeckTests, DeckStringSkipsMalformedPiecesAndGivesBlockersDiamonds) {
    // Read from the last piece, AX fails for its suit, ASX and A for their length and ZZ for its
    // value. AS and BX remain, in that order. The blocker is kept although X is no suit, and
    // becomes a diamond.
    const Deck deck = Made("BX-AS-ZZ-A-ASX-AX");
    EXPECT_EQ(Codes(deck), "As BL");
    EXPECT_EQ(deck._pCards()->at(1)->_pSuit(), eSuit::DIAMONDS);
}

TEST_F(DeckTests, CannedOrderPutsItsCardsOnTopInStringOrder) {
    Deck deck = Made("");
    deck.Shuffle();
    // The three cards are moved within the deck, not added to it, so dealing them leaves 52 - 3 =
    // 49.
    deck.ForceDeckOrder("AS-KS-QS");
    EXPECT_EQ(deck.DealCard()->CardToString(), "As");
    EXPECT_EQ(deck.DealCard()->CardToString(), "Ks");
    EXPECT_EQ(deck.DealCard()->CardToString(), "Qs");
    EXPECT_EQ(deck.DeckSize(), 49);
}

TEST_F(DeckTests, CannedCardNamedTwiceOnASingleCopyDeckIsPlacedOnce) {
    Deck deck = Made("2C-3C-4C-5C");
    // Codes are taken from the last: 2C goes to the top, then 5C above it. The remaining 5C finds
    // no other copy below the placed cards and is skipped, so the deck keeps its four cards.
    deck.ForceDeckOrder("5C-5C-2C");
    EXPECT_EQ(Codes(deck).substr(0, 5), "5c 2c");
    EXPECT_EQ(deck.DeckSize(), 4);
}

TEST_F(DeckTests, CannedBlockerMatchesOnlyItsSuit) {
    // A blocker of the standard deck has the suit INVALID, so BD finds no card while BX does. One
    // built from the string "BD-2C" is a diamond, and there BD matches.
    Deck standard = Made("", 1, 0);
    standard.ForceDeckOrder("BD");
    EXPECT_NE(standard._pCards()->front()->_pValue(), eValue::BLOCKER);
    standard.ForceDeckOrder("BX");
    EXPECT_EQ(standard._pCards()->front()->_pValue(), eValue::BLOCKER);
    Deck fromString = Made("BD-2C");
    fromString.ForceDeckOrder("BD");
    EXPECT_EQ(fromString._pCards()->front()->_pValue(), eValue::BLOCKER);
}

TEST_F(DeckTests, SeededShuffleGivesAPinnedOrder) {
    Deck deck = Made("2H-3H-4H-5H-6H-7H-8H-9H");
    deck.Shuffle();
    // This order follows from the seed in SetUp and from the exact sequence of draws in Shuffle. A
    // change to either one changes it, even if the shuffle stays just as random.
    EXPECT_EQ(Codes(deck), "4h 6h 7h 3h 2h 5h 8h 9h");
}

namespace {

// The shuffle as a list of moves, one card at a time: three passes of max(n, 52) random cards moved to
// the bottom, each followed by n / 2 top cards moved to the bottom.
// Without `lastCut` the third pass ends before its cut.
std::vector<int> ShuffledOneMoveAtATime(std::vector<int> order, bool lastCut = true) {
    const int n = static_cast<int>(order.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int move = 0; move < std::max(n, 52); ++move) {
            // Range leaves out its upper bound, so `from` points at a card. Rotating by one from
            // there sends that card to the bottom and moves those below it up by one.
            const auto from = order.begin() + engine::Random::Range(0, n);
            std::rotate(from, from + 1, order.end());
        }
        // The cut draws no random numbers, so leaving out the last one gives the same draws as the
        // full shuffle.
        if (pass == 2 && !lastCut) break;
        // The half is rounded down: with 7 cards, 3 go to the bottom.
        for (int cut = 0; n > 1 && cut < n / 2; ++cut) std::rotate(order.begin(), order.begin() + 1, order.end());
    }
    return order;
}

// A deck of n distinct cards (values and suits cycle; blockers stand in beyond 52), numbered by their
// place before the shuffle.
Deck Numbered(int n, std::vector<const Card*>& original) {
    // For n = 58 this asks for 6 blockers; below 52 the first n cards of the standard deck are
    // taken. CreateDeck caps blockers at 1000, so n can be at most 1052.
    Deck deck = Made("", std::max(0, n - 52), 0);
    // These shared pointers keep the cards alive while Initialise starts the deck afresh. The
    // cards then go back in their old order, so the deck begins as 0, 1, 2 and so on, which is the
    // `identity` the tests give to the model.
    std::vector<std::shared_ptr<Card>> cards(deck._pCards()->begin(), deck._pCards()->begin() + n);
    deck.Initialise();
    for (const auto& card : cards) deck.ReturnCard(card);
    original.clear();
    // Cards are told apart by address, because several blockers look alike. The returned deck owns
    // the cards, so the pointers hold as long as it does.
    for (const auto& card : cards) original.push_back(card.get());
    return deck;
}

std::vector<int> PlacesOf(const Deck& deck, const std::vector<const Card*>& original) {
    std::vector<int> places;
    for (const auto& card : *deck._pCards()) {
        // A card that is not in `original` gets the number original.size(), which no expected
        // order contains, so the comparison fails.
        places.push_back(static_cast<int>(std::find(original.begin(), original.end(), card.get()) - original.begin()));
    }
    return places;
}

}  // namespace

TEST_F(DeckTests, ShuffleGivesTheOrderOfMovingOneCardAtATimeForTheSameDraws) {
    // The sizes lie on both sides of 52, where the number of moves in a pass starts to follow the
    // deck: 7 cards take 52 draws a pass, 200 cards take 200.
    for (const int n : {1, 2, 3, 7, 51, 52, 53, 58, 200, 1000}) {
        for (const int seed : {1, 99, 4242}) {
            std::vector<const Card*> original;
            Deck deck = Numbered(n, original);
            std::vector<int> identity(static_cast<size_t>(n));
            std::iota(identity.begin(), identity.end(), 0);
            engine::Random::InitState(seed);
            const std::vector<int> expected = ShuffledOneMoveAtATime(identity);
            // One further draw marks where the model left the stream. The deck's run is later
            // asked for the same number; a draw too many or too few would shift it.
            const int afterReference = engine::Random::Range(0, 1 << 30);
            engine::Random::InitState(seed);
            deck.Shuffle();
            EXPECT_EQ(PlacesOf(deck, original), expected) << n << " cards, seed " << seed;
            // Both took the same number of draws from the shared stream.
            EXPECT_EQ(engine::Random::Range(0, 1 << 30), afterReference) << n << " cards, seed " << seed;
        }
    }
}

TEST_F(DeckTests, AShuffledDeckIsAPermutationOfItsCards) {
    for (const int n : {2, 5, 52, 58, 300}) {
        std::vector<const Card*> original;
        Deck deck = Numbered(n, original);
        deck.Shuffle();
        std::vector<int> places = PlacesOf(deck, original);
        // Once sorted, the places must read 0 to n - 1. A lost card would leave a gap, and a
        // doubled one a repeat.
        std::sort(places.begin(), places.end());
        std::vector<int> identity(static_cast<size_t>(n));
        std::iota(identity.begin(), identity.end(), 0);
        EXPECT_EQ(places, identity) << n << " cards";
    }
}

TEST_F(DeckTests, TheShuffleEndsWithTheCutOfHalfTheDeck) {
    for (const int n : {2, 3, 52, 53}) {
        std::vector<const Card*> original;
        Deck deck = Numbered(n, original);
        std::vector<int> identity(static_cast<size_t>(n));
        std::iota(identity.begin(), identity.end(), 0);
        engine::Random::InitState(8);
        // The model stops just before its last cut. Applying that cut by hand must then give the
        // deck's order; for 53 cards it moves 26.
        std::vector<int> beforeLastCut = ShuffledOneMoveAtATime(identity, false);
        engine::Random::InitState(8);
        deck.Shuffle();
        const std::vector<int> shuffled = PlacesOf(deck, original);
        EXPECT_NE(shuffled, beforeLastCut) << n << " cards";
        // The top n / 2 cards went to the bottom, in their order.
        std::rotate(beforeLastCut.begin(), beforeLastCut.begin() + n / 2, beforeLastCut.end());
        EXPECT_EQ(shuffled, beforeLastCut) << n << " cards";
    }
}

TEST_F(DeckTests, BlockerAndJokerCountsAreCappedWithAWarning) {
    engine::LogCapture log;
    // The blocker count is the largest int, to which adding 52 would overflow. Capping both kinds
    // at 1000 gives 52 + 2000 = 2052 cards.
    const Deck deck = Made("", 2147483647, Deck::MAX_CARDS_OF_A_KIND + 1);
    EXPECT_EQ(deck.DeckSize(), 52 + 2 * Deck::MAX_CARDS_OF_A_KIND);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[Deck] CreateDeck: 2147483647 blockers asked for; capped at 1000"),
              1u);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[Deck] CreateDeck: 1001 jokers asked for; capped at 1000"), 1u);
    // A count of exactly the cap passes without a warning, and a negative one adds no cards. The
    // total of two messages below confirms that neither is logged.
    EXPECT_EQ(Made("", Deck::MAX_CARDS_OF_A_KIND, -3).DeckSize(), 52 + Deck::MAX_CARDS_OF_A_KIND);
    EXPECT_EQ(log.Messages().size(), 2u);
}

// The forced order as the deck once made it, one card at a time: for each code from the last, a random one
// of its cards below the cards moved so far goes to the top.
std::vector<const Card*> ForcedOneCardAtATime(const Deck& deck, std::string_view deckString) {
    std::vector<const Card*> cards;
    for (const auto& card : *deck._pCards()) cards.push_back(card.get());
    // `start` counts the cards placed so far. They occupy the places above it, so searching from
    // there keeps a card from being chosen twice.
    size_t start = 0;
    for (const Card::Code code : DeckString::CodesFromLast(deckString)) {
        std::vector<size_t> candidates;
        for (size_t i = start; i < cards.size(); ++i) {
            if (cards[i]->_pSuit() == code.suit && cards[i]->_pValue() == code.value) candidates.push_back(i);
        }
        // A code without a matching card takes no draw. The deck has to do likewise, or its later
        // choices would come from other random numbers.
        if (candidates.empty()) continue;
        // A draw is made even for a single candidate, where the result can be nothing but 0. It
        // still moves the stream on.
        const size_t chosen =
            candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        // The chosen card goes to the top, and the cards that lay above it each move down by one.
        std::rotate(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(chosen),
                    cards.begin() + static_cast<std::ptrdiff_t>(chosen) + 1);
        ++start;
    }
    return cards;
}

TEST_F(DeckTests, ForcingTheOrderChoosesTheCardsOfMovingOneAtATimeForTheSameDraws) {
    // The strings also ask for cards the deck lacks, such as KS, and for more copies than it has:
    // seven 7H against five.
    const char* const strings[] = {"AS-KS-QS", "2C-2C-2C-9D-2C", "BD-BD-JK-2H-BD-JK", "7H-7H-7H-7H-7H-7H-7H-AS"};
    for (const char* canned : strings) {
        for (const int seed : {1, 99, 4242}) {
            Deck deck = Made("2C-9D-2C-BD-7H-2C-JK-7H-BD-AS-7H-2H-JK-BD-7H-2C-7H");
            deck.Shuffle();
            // Seeding comes after the shuffle, so the draws compared are those of forcing the
            // order alone.
            engine::Random::InitState(seed);
            const std::vector<const Card*> expected = ForcedOneCardAtATime(deck, canned);
            const int afterReference = engine::Random::Range(0, 1 << 30);
            engine::Random::InitState(seed);
            deck.ForceDeckOrder(canned);
            std::vector<const Card*> actual;
            for (const auto& card : *deck._pCards()) actual.push_back(card.get());
            EXPECT_EQ(actual, expected) << canned << ", seed " << seed;
            EXPECT_EQ(engine::Random::Range(0, 1 << 30), afterReference) << canned << ", seed " << seed;
        }
    }
}

TEST_F(DeckTests, DeckStringsBeyondTheirBoundAreCutWithAWarning) {
    std::string full;
    // The string holds the permitted number of codes, and then three aces of spades that must be
    // ignored. Finding no ace in the deck shows that the cut falls at the end of the string.
    for (int i = 0; i < DeckString::MAX_CODES; ++i) full += "2H-";
    full += "AS-AS-AS";
    const std::string warning =
        "[DeckString] A deck string names more than 6052 cards; the cards after the first "
        "6052 are ignored";
    engine::LogCapture log;
    Deck deck = Made(full);
    EXPECT_EQ(deck.DeckSize(), DeckString::MAX_CODES);
    EXPECT_EQ(deck.FindCardIndex(static_cast<int>(eSuit::SPADES), static_cast<int>(eValue::ACE)), -1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, warning), 1u);

    Deck standard = Made("");
    // With KD in front, the kept codes are KD and 2H repeated. The standard deck has one 2H, so it
    // is placed once, directly below KD.
    standard.ForceDeckOrder("KD-" + full);
    EXPECT_EQ(standard._pCards()->at(0)->CardToString(), "Kd");
    EXPECT_EQ(standard._pCards()->at(1)->CardToString(), "2h");
    EXPECT_EQ(log.Count(engine::LogType::Warning, warning), 2u);
    // Nine characters are "-AS-AS-AS". Without them the string names exactly the permitted number,
    // and the count of messages stays at two.
    EXPECT_EQ(Made(full.substr(0, full.size() - 9)).DeckSize(), DeckString::MAX_CODES);  // exactly the bound
    EXPECT_EQ(log.Messages().size(), 2u);
}

TEST_F(DeckTests, MovingAllCardsKeepsTheirOrderAndRaisesLowAces) {
    Deck used = Made("2C-AS-9D");  // 9D AS 2C
    // The ace is lowered by hand, since building a deck gives it the high value. MoveAllTo must
    // raise it again on the way.
    used._pCards()->at(1)->_pValue(eValue::ACE_LOW);
    Deck deck = Made("KH");
    used.MoveAllTo(deck);
    // The receiving deck keeps its own card on top; the moved ones join below it in the order they
    // had.
    EXPECT_EQ(Codes(deck), "Kh 9d As 2c");
    EXPECT_EQ(deck._pCards()->at(2)->_pValue(), eValue::ACE);
    EXPECT_EQ(used.DeckSize(), 0);
    // Moving from the deck that is now empty leaves the other at four cards.
    used.MoveAllTo(deck);
    EXPECT_EQ(deck.DeckSize(), 4);
}

TEST_F(DeckTests, ShuffleLogsNullAndOneCardDecks) {
    engine::LogCapture log;
    Deck none;
    none.Shuffle();
    EXPECT_EQ(log.Count("Attempting to shuffle a null deck"), 1u);
    Deck one = Made("7S");
    one.Shuffle();
    EXPECT_EQ(log.Count("Attempting to shuffle a deck with one card"), 1u);
    EXPECT_EQ(Codes(one), "7s");
    // A deck that is initialised but holds no cards is a third case, apart from the null deck and
    // the single card. Shuffling it must leave it empty.
    Deck empty;
    empty.Initialise();
    empty.Shuffle();
    EXPECT_EQ(empty.DeckSize(), 0);
}

TEST_F(DeckTests, DealingRaisesALowAceAndAnEmptyDeckDealsNothing) {
    Deck deck = Made("AS");
    deck._pCards()->front()->_pValue(eValue::ACE_LOW);
    EXPECT_EQ(deck.DealCard()->_pValue(), eValue::ACE);
    EXPECT_EQ(deck.DealCard(), nullptr);
}

TEST_F(DeckTests, FindingAndTakingCardsSearchesFromTheBottom) {
    Deck deck = Made("2C-7H-2C-9D");  // 9D 2C 7H 2C
    // The arguments are suit and then value, so this looks for the 2 of clubs. It lies at places 1
    // and 3, and the one nearest the bottom is found.
    EXPECT_EQ(deck.FindCardIndex(3, 2), 3);
    EXPECT_EQ(deck.FindCardIndices(3, 2, 0), (std::vector<int>{1, 3}));
    // The third argument is the place where the search begins, so the copy at place 1 is left out.
    EXPECT_EQ(deck.FindCardIndices(3, 2, 2), (std::vector<int>{3}));
    EXPECT_EQ(deck.FindCardIndex(0, 14), -1);
    // GetCard takes the value first and the suit second, the reverse of FindCardIndex. It also
    // removes the card, so asking again gives null and three cards remain. Returning null adds
    // nothing.
    EXPECT_EQ(deck.GetCard(9, 0)->CardToString(), "9d");
    EXPECT_EQ(deck.GetCard(9, 0), nullptr);
    deck.ReturnCard(nullptr);
    EXPECT_EQ(deck.DeckSize(), 3);
}
