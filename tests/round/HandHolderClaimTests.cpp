/*
 * Plays out claims on hand slots and checks what they leave behind: the score, the booked hand,
 * the counters, the flights and the cards still in the slot. A test typically drops cards given as
 * text, taps the slot and reads what the test round, screen and effects layer recorded. These
 * records grow through a test, so later checks in it also see earlier claims. Coins, gems and
 * bonus moves reach the round's counters when a flight's onEnd runs, and the tests call that
 * themselves.
 */
#include "round/format/DisplayNumber.h"
#include "tests/round/HandSlotTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using GameDefines::eBoost;
using GameDefines::eHandType;
using GameDefines::eSuit;
using GameDefines::eValue;

namespace {

using HandHolderClaimTests = HandSlotTests;

// A claimed hand over the default design data, with the round's multiplier 1 and conveyor level 0: the
// score is the base score of the hand plus 10 x value for each of its cards (an ace 140, a low ace 10),
// plus 100 for a destroyed blocker.
struct ScoreCase {
    // Dropped in this order; the slot sorts them itself.
    const char* cards;
    eHandType handType;
    double score;
    // The eSuit number for a flush, straight flush or royal flush, and -1 for other hands.
    int suit;          // recorded for flush-type hands
    // The value of the paired cards, 12 for queens and 14 for aces. It is 0 for the other hands,
    // two pair included.
    int pairValue;     // of a pair's cards
    const char* left;  // what stays in the slot
};

// The sums are spelled out as base plus cards: a pair of queens is 100 + 120 + 120 = 340. Cards
// outside the hand add nothing, so 3d 7c 9h stay in the slot unscored. In the last row the blocker
// breaks and adds 100, giving 440.
const ScoreCase SCORE_CASES[] = {
    {"QH QS 3D 7C 9H", eHandType::PAIR, 100 + 120 + 120, -1, 12, "3d 7c 9h"},
    {"KH KS 4D 4C 9H", eHandType::TWO_PAIR, 200 + 2 * 130 + 2 * 40, -1, 0, "9h"},
    {"7H 7S 7D 2C 9H", eHandType::THREE_OF_A_KIND, 300 + 3 * 70, -1, 0, "2c 9h"},
    {"5H 6S 7D 8C 9H", eHandType::STRAIGHT, 400 + 50 + 60 + 70 + 80 + 90, -1, 0, ""},
    {"AH 2S 3D 4C 5H", eHandType::STRAIGHT, 400 + 10 + 20 + 30 + 40 + 50, -1, 0, ""},
    {"2H 5H 9H JH KH", eHandType::FLUSH, 500 + 20 + 50 + 90 + 110 + 130, 1, 0, ""},
    {"3H 3S 3D 8C 8H", eHandType::FULL_HOUSE, 600 + 3 * 30 + 2 * 80, -1, 0, ""},
    {"9H 9S 9D 9C 2H", eHandType::FOUR_OF_A_KIND, 800 + 4 * 90, -1, 0, "2h"},
    {"5S 6S 7S 8S 9S", eHandType::STRAIGHT_FLUSH, 1000 + 50 + 60 + 70 + 80 + 90, 2, 0, ""},
    {"TD JD QD KD AD", eHandType::ROYAL_FLUSH, 2000 + 100 + 110 + 120 + 130 + 140, 0, 0, ""},
    {"AC AH", eHandType::PAIR, 100 + 140 + 140, -1, 14, ""},
    {"QH QS BD", eHandType::PAIR, 100 + 120 + 120 + 100, -1, 12, ""},
};

}  // namespace

TEST_F(HandHolderClaimTests, ClaimedHandsScoreExactlyOverTheDefaultDesignData) {
    for (const ScoreCase& c : SCORE_CASES) {
        SCOPED_TRACE(c.cards);
        HandHolder& slot = Slot(0);
        // The rows share one slot and one round, so the slot is set up afresh and the records are
        // emptied. Otherwise cards left from the row before would join the next hand, and hands[0]
        // would be the first row's claim.
        slot.Initialise(0);
        round->hands.clear();
        round->suits.clear();
        const auto cards = DropAll(slot, c.cards);
        // With a single life left, the blocker of the last row breaks at this claim instead of
        // cracking.
        for (TestDisplayCard* card : cards) card->_blockerLife = 1;
        ASSERT_EQ(slot._pHandType(), c.handType);
        // A copy, not a reference, because the tap takes the scored cards out of the slot's own
        // list.
        const HandHolder::HandCardList before = *slot._pHandCards();
        Tap(slot);
        // An ASSERT here ends the whole test, not just the row; it guards the access to hands[0]
        // below.
        ASSERT_EQ(round->hands.size(), 1u);
        const TestRound::PlayedHand& played = round->hands[0];
        EXPECT_DOUBLE_EQ(played.handScore, c.score);
        EXPECT_EQ(played.handType, static_cast<int>(c.handType));
        EXPECT_EQ(played.suit, c.suit);
        EXPECT_EQ(played.pairValue, c.pairValue);
        EXPECT_EQ(played.playedHand, before) << "the entries as they stood, hand cards first";
        EXPECT_EQ(Codes(slot), c.left);
        // The slot's current hand is reset after the claim, while the played hand type keeps what
        // was claimed.
        EXPECT_EQ(slot._pHandType(), eHandType::NO_HAND);
        EXPECT_EQ(slot._pHandMask(), 0);
        EXPECT_EQ(slot._pPlayedHandType(), c.handType);
        EXPECT_EQ(slot._txtScore->GetText(), DisplayNumber::Grouped(c.score));
        EXPECT_TRUE(Shown(slot._scorePopup));
    }
}

TEST_F(HandHolderClaimTests, AnAceLowStraightIsBookedWithItsLowAceFirst) {
    DropAll(Slot(0), "5H 3D AH 4C 2S");
    Tap(Slot(0));
    ASSERT_EQ(round->hands.size(), 1u);
    // Dropped as 5H 3D AH 4C 2S; the sort for evaluation has made the ace low and put it in front,
    // and the booked hand keeps that state.
    EXPECT_EQ(round->hands[0].playedHand.front()->card->_pValue(), eValue::ACE_LOW);
    EXPECT_EQ(round->suits.size(), 5u);
}

TEST_F(HandHolderClaimTests, TheRoundsMultiplierConveyorLevelAndFrenzyScaleTheScore) {
    round->SetScoreFactors(3, 2);  // conveyor level 2: 1 + 0.1 x 2 = 1.2
    DropAll(Slot(0), "QH QS");
    Tap(Slot(0));
    // 340 is the plain score of a pair of queens, so the claim is worth 340 x 3 x 1.2 = 1224.
    EXPECT_DOUBLE_EQ(round->hands.at(0).handScore, 340 * 3 * 1.2);
    EXPECT_EQ(Slot(0)._txtScore->GetText(), "1,224");
    EXPECT_EQ(Slot(0)._txtScoreFrenzy->GetText(), "");
    EXPECT_FALSE(Shown(Slot(0)._frenzyParticles));

    // Frenzy doubles the same product to 2448. The text moves to the frenzy field and the normal
    // one is emptied, so the two never show a score together.
    screen->SetBoost(eBoost::FRENZY, true);
    DropAll(Slot(0), "QD QC");
    Tap(Slot(0));
    EXPECT_DOUBLE_EQ(round->hands.at(1).handScore, 340 * 3 * 1.2 * 2);
    EXPECT_EQ(Slot(0)._txtScore->GetText(), "");
    EXPECT_EQ(Slot(0)._txtScoreFrenzy->GetText(), "2,448");
    EXPECT_TRUE(Shown(Slot(0)._frenzyParticles));
}

TEST_F(HandHolderClaimTests, CoinsFlyFromEachScoredCardAndFromTheHandAndLandInTheRound) {
    // PAIR at upgrade level 2 (x3) and HEARTS at level 1 (x2).
    PlayerUpgrades::InstallSource([](int index) { return index == 4 ? 2 : index == 1 ? 1 : 0; });
    DropAll(Slot(0), "QH QS 3D");
    Tap(Slot(0));
    const auto coins = effects->Coins();
    // Two scored queens and the hand itself make three flights; the 3D is not part of the pair and
    // sends none.
    ASSERT_EQ(coins.size(), 3u);
    uint64_t total = 0;
    for (const auto& flight : coins) {
        total += flight.amount;
        EXPECT_EQ(flight.dstPosition, TestScreenGame::COIN_POINT);
        // Duration and start time are checked as ranges, whereas the target and the end scale are
        // fixed.
        EXPECT_GE(flight.time, 1.0f);
        EXPECT_LE(flight.time, 1.2f);
        EXPECT_GE(flight.lerpStartTime, 0.5f);
        EXPECT_LE(flight.lerpStartTime, 0.9f);
        EXPECT_FLOAT_EQ(flight.endScale, 0.75f);
    }
    // The queen of hearts brings 2, the queen of spades 1 and the pair 30.
    EXPECT_EQ(total, 2u + 1u + 30u);
    // The hand's coins come last, from the highlight frame, thrown straight up at 64.
    EXPECT_EQ(coins.back().amount, 30u);
    EXPECT_EQ(coins.back().velocity, (engine::Vector2{0, 64}));
    // 30 coins lie in the step from 10 to 99, which CoinsValueToScale maps to 1.4.
    EXPECT_FLOAT_EQ(coins.back().startScale, 1.4f);
    EXPECT_EQ(ControllerRound::_pCoins(), 0u) << "coins reach the round only when they land";
    // Landing the flights by hand adds 2 + 1 + 30 = 33 coins and pulses the coin display once per
    // flight.
    for (const auto& flight : coins) flight.onEnd(flight.amount);
    EXPECT_EQ(ControllerRound::_pCoins(), 33u);
    EXPECT_EQ(screen->coinPulses, 3);
    EXPECT_EQ(ControllerRound::_pCards(), 2u);
}

TEST_F(HandHolderClaimTests, EventRoundsAndLockedCollectionsSendNoCoinsButBonusMovesStillFly) {
    // In this state neither coins nor gems fly, although the first card carries a gem. The bonus
    // moves of the second card still do.
    round->Set(true);
    const auto cards = DropAll(Slot(0), "5S 6S 7S 8S 9S");
    cards[0]->InitialiseGem(true);
    cards[1]->InitialiseBonusMoves(true, 2);
    round->_pMovesRemaining(1);
    Tap(Slot(0));
    EXPECT_TRUE(effects->collectables.empty()) << "no coin or gem flight at all";
    ASSERT_EQ(effects->bonusMoves.size(), 1u);
    EXPECT_EQ(round->hands.at(0).suit, static_cast<int>(eSuit::SPADES));
    const auto& flight = effects->bonusMoves[0];
    EXPECT_EQ(flight.amount, 2);
    EXPECT_EQ(flight.dstPosition, TestScreenGame::TIMER_POINT);
    // The claim itself adds no moves; the landing raises the remaining 1 by 2 to 3.
    flight.onEnd(flight.amount);
    EXPECT_EQ(ControllerRound::_pMovesRemaining(), 3);
    EXPECT_EQ(screen->timerPulses, 1);

    round->Set(false);
    // A pair outside an event round, but with the collection locked: coins are held back while the
    // gem still flies.
    unlocked = false;
    const auto more = DropAll(Slot(0), "KH KD");
    more[0]->InitialiseGem(true);
    Tap(Slot(0));
    ASSERT_EQ(effects->collectables.size(), 1u) << "only the gem, no coins";
    const auto& gem = effects->collectables[0];
    EXPECT_EQ(gem.effectType, GameDefines::eCollectableEffect::GEM);
    EXPECT_EQ(gem.amount, 1u);
    EXPECT_EQ(gem.dstPosition, TestScreenGame::GEM_POINT);
    gem.onEnd(gem.amount);
    EXPECT_EQ(ControllerRound::_pGems(), 1u);
    EXPECT_EQ(screen->gemPulses, 1);
}

TEST_F(HandHolderClaimTests, BonusMovesThatTakeMovesStopAtZero) {
    round->_pMovesRemaining(2);
    // 2 - 5 would be -3, so the count is held at 0.
    Slot(0).BonusMovesMovementEnd(-5);
    EXPECT_EQ(ControllerRound::_pMovesRemaining(), 0);
    // From 0 the first call reaches the largest int exactly. The second would overflow a plain
    // addition, so the sum has to be limited at that value.
    Slot(0).BonusMovesMovementEnd(2147483647);
    Slot(0).BonusMovesMovementEnd(2147483647);
    EXPECT_EQ(ControllerRound::_pMovesRemaining(), 2147483647) << "no overflow";
}

TEST_F(HandHolderClaimTests, AHitBlockerCracksAndStaysWhileTheHandsCardsAreScored) {
    const auto cards = DropAll(Slot(0), "QH QS BD");
    // The pair takes one life. The blocker survives with 1, stays in the slot and adds nothing to
    // the score, which remains 340.
    cards[2]->_blockerLife = 2;
    Tap(Slot(0));
    EXPECT_EQ(cards[2]->_blockerLife, 1);
    EXPECT_FLOAT_EQ(cards[2]->_scale, 1.3f);
    EXPECT_FLOAT_EQ(cards[2]->_moveDelay, 0.6f);
    EXPECT_EQ(Codes(Slot(0)), "BL");
    EXPECT_TRUE(cards[0]->InPool());
    EXPECT_EQ(effects->Count("BlockerDust"), 1u);
    EXPECT_EQ(effects->Count("Blocker"), 0u);
    EXPECT_EQ(ControllerRound::_pBlockers(), 0u);
    EXPECT_DOUBLE_EQ(round->hands.at(0).handScore, 340);
    // The two queens have gone to the used deck, and the surviving blocker has not.
    EXPECT_EQ(deck->_pUsedDeck()->DeckSize(), 2);

    // Hit again by three of a kind, it breaks: its coins fly, its debris too, and it leaves the deck's way.
    DropAll(Slot(0), "7H 7S 7D");
    Tap(Slot(0));
    EXPECT_TRUE(cards[2]->InPool());
    EXPECT_EQ(effects->Count("Blocker"), 1u);
    EXPECT_EQ(ControllerRound::_pBlockers(), 1u);
    EXPECT_DOUBLE_EQ(round->hands.at(1).handScore, 300 + 210 + 100);
    // Flights of both claims: two cards and the hand, then three cards, the hand and the broken
    // blocker, eight in total.
    EXPECT_EQ(effects->Coins().size(), 2u + 1u + 3u + 1u + 1u);
}

TEST_F(HandHolderClaimTests, AVineTakesTheHandsHitsAndFreesItsCardWhenItBreaks) {
    round->SetVineGrowDelay(2);
    const auto cards = DropAll(Slot(0), "4H 4S 4D KC");
    // The vine is added after the drop has evaluated the slot, so the three of a kind found then
    // still stands when the slot is tapped.
    GrowVineUnevaluated(*cards[3], 5);
    Tap(Slot(0));
    // Three of a kind takes 3 from the vine's life, 5 - 3 = 2. The vine holds, and its regrowth
    // delay is set to the round's grow delay of 2.
    EXPECT_FLOAT_EQ(cards[3]->_vineLife, 2);
    EXPECT_TRUE(cards[3]->_hasVine);
    EXPECT_FLOAT_EQ(cards[3]->_vineDelayRegen, 2);
    EXPECT_EQ(effects->Count("VineBreak"), 1u);
    EXPECT_EQ(Slot(0)._pHandType(), eHandType::NO_HAND) << "not evaluated again";
    EXPECT_EQ(ControllerRound::_pVines(), 0u);

    const auto four = DropAll(Slot(1), "8H 8S 8D 8C 6D");
    GrowVineUnevaluated(*four[4], 3);
    Slot(1).PrepareAndEvaluate();
    ASSERT_EQ(Slot(1)._pHandType(), eHandType::FOUR_OF_A_KIND);
    Tap(Slot(1));
    // Four of a kind takes 4, and 3 - 4 = -1 breaks the vine. The freed 6D is an ordinary card
    // again, so the slot is evaluated at once, with one card and no hand.
    EXPECT_FALSE(four[4]->_hasVine) << "broken at life -1";
    EXPECT_FLOAT_EQ(four[4]->_scale, 1.5f);
    EXPECT_EQ(ControllerRound::_pVines(), 1u);
    EXPECT_EQ(Codes(Slot(1)), "6d");
    EXPECT_EQ(Slot(1)._pHandType(), eHandType::NO_HAND) << "evaluated again at once";
    EXPECT_EQ(Slot(1)._pCardCount(), 1);
}

TEST_F(HandHolderClaimTests, ScoredSpecialsAreCountedAndABubbledCardBurstsItsBubble) {
    const auto cards = DropAll(Slot(0), "JH JS");
    cards[0]->InitialiseBomb(true, 4);
    cards[1]->InitialiseDynamite(true, 4);
    // Set on the dynamite card, so that one card is counted both as a special and as a bubble.
    cards[1]->_hasBubble = true;
    Tap(Slot(0));
    EXPECT_EQ(ControllerRound::_pBombs(), 1u);
    EXPECT_EQ(ControllerRound::_pDynamite(), 1u);
    EXPECT_EQ(ControllerRound::_pBubbleCards(), 1u);
    ASSERT_EQ(screen->bubbleEffects.size(), 1u);
    EXPECT_EQ(screen->bubbleEffects[0], (std::pair<DisplayCard*, int>{cards[1], 10}));
    // Spades come before hearts although the hearts card was dropped first, so this checks the
    // order of booking as well as the suits.
    EXPECT_EQ(round->suits, (std::vector<int>{static_cast<int>(eSuit::SPADES), static_cast<int>(eSuit::HEARTS)}));
}

TEST_F(HandHolderClaimTests, TheClaimedHandsHighlightGoesOutWithItsBurst) {
    DropAll(Slot(0), "TH TS TD");
    // Confirms the highlight was lit before the tap; without this the check that it goes out could
    // pass for nothing.
    ASSERT_TRUE(Shown(Slot(0)._highlightThree));
    Tap(Slot(0));
    EXPECT_FALSE(Shown(Slot(0)._highlightThree));
    EXPECT_TRUE(Slot(0)._collectThree->IsPlaying());
    EXPECT_TRUE(Slot(0)._collectThree->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Slot(0)._collectPair->IsPlaying());
}

TEST_F(HandHolderClaimTests, TappingWithoutAHandOnlyTellsTheTutorialAndThePlayArea) {
    DropAll(Slot(0), "2H 9C");
    Tap(Slot(0));
    EXPECT_EQ(potentialTaps, 1);
    // The tutorial is told even when there is nothing to claim, with NO_HAND as the type.
    EXPECT_EQ(claimedHands, (std::vector<eHandType>{eHandType::NO_HAND}));
    EXPECT_EQ(screen->deadSpaceTaps, 1);
    EXPECT_TRUE(round->hands.empty());

    // Claims switched off or outside GAME_ROUND: the tutorial still hears of the tap, nothing else happens.
    DropAll(Slot(1), "4C 4D");
    Slot(1)._pClaimHandEnabled(false);
    Tap(Slot(1));
    flow->SetGameFlowState(ControllerGameFlow::eGameFlowState::PAUSE);
    // Claims are enabled again so that the paused state alone is what stops this second tap.
    Slot(1)._pClaimHandEnabled(true);
    Tap(Slot(1));
    // One tap on the first slot and two on the second. The dead space count stays at 1, so a
    // blocked claim is not passed on to the play area.
    EXPECT_EQ(claimedHands.size(), 3u);
    EXPECT_EQ(claimedHands.back(), eHandType::PAIR);
    EXPECT_EQ(screen->deadSpaceTaps, 1);
    EXPECT_TRUE(round->hands.empty());
}

TEST_F(HandHolderClaimTests, WithoutTheDeckTheTapEndsBeforeTheTutorialLearnsTheHand) {
    DropAll(Slot(0), "4C 4D");
    engine::Destroy(&deck->GetGameObject());
    // One engine step runs between destroying the deck and tapping, so the slot meets a world
    // without it.
    _engine.Step();
    Tap(Slot(0));
    // The tap is announced before the deck is needed and the claimed hand only afterwards, so just
    // the first of the two reports arrives.
    EXPECT_EQ(potentialTaps, 1);
    EXPECT_TRUE(claimedHands.empty());
    EXPECT_TRUE(round->hands.empty());
}

TEST_F(HandHolderClaimTests, AnArmedRocketFiresAtATappedSlotWithCardsAndIsBookedAsUsed) {
    screen->SetBoost(eBoost::ROCKET, true);
    DropAll(Slot(1), "2H 9C");  // no hand: the rocket fires all the same
    Tap(Slot(1));
    EXPECT_EQ(screen->rocketsFired, (std::vector<int>{1}));
    EXPECT_EQ(screen->boostsUsed, (std::vector<int>{static_cast<int>(eBoost::ROCKET)}));
    // Firing uses up the boost, so it must be armed again for the empty slot below.
    EXPECT_FALSE(screen->GetBoostActive(static_cast<int>(eBoost::ROCKET)));
    const TestEffectsLayer::Spawn* select = effects->Find("RocketSelect");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->position, TestScreenGame::SlotPoint(1));
    EXPECT_EQ(screen->deadSpaceTaps, 0);

    // An empty slot hands the tap to the play area, which cancels the rocket.
    screen->SetBoost(eBoost::ROCKET, true);
    Tap(Slot(2));
    // Still the one shot from before: an empty slot fires nothing and counts as a dead space tap.
    EXPECT_EQ(screen->rocketsFired.size(), 1u);
    EXPECT_EQ(screen->deadSpaceTaps, 1);
}

TEST_F(HandHolderClaimTests, CoinFlightsGrowWithTheirAmount) {
    const struct {
        uint64_t coins;
        float scale;
    } cases[] = {{0, 1.0f}, {9, 1.0f}, {10, 1.4f}, {99, 1.4f}, {100, 1.8f}, {999, 1.8f}, {1000, 2.4f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(HandHolder::CoinsValueToScale(c.coins), c.scale) << c.coins;
}
