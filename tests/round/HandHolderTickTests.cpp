#include "tests/round/HandSlotTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using GameDefines::eHandType;
using GameDefines::eValue;

namespace {

// Adds a neutral move in slot 2 to the shared fixture, so that slots 0 and 1 can be watched while
// time passes, and a search for a card by pointer. The search compares display cards, not codes,
// so two cards of the same code are not mixed up.
class HandHolderTickTests : public HandSlotTests {
protected:
    // One move elsewhere: a card dropped into the last slot.
    void MoveElsewhere(std::string_view code = "2C") { DropAll(Slot(2), code); }

    static bool Holds(const HandHolder& slot, const DisplayCard* card) {
        const auto& entries = *slot._pHandCards();
        return std::any_of(entries.begin(), entries.end(),
                           [card](const auto& e) { return e->displayCard.Get() == card; });
    }
};

}  // namespace

// The bomb goes 4 (own drop), 3 (the 8D), 2 and 1 (two moves elsewhere). The dynamite is set to 5
// only after its own drop, so it sees just the two later moves and reads 3.
TEST_F(HandHolderTickTests, TheDroppedCardDoesNotCountDownItsOwnBombButEveryOtherOneDoes) {
    TestDisplayCard& bomb = MakeCard("3H");
    bomb.InitialiseBomb(true, 4);
    Drop(Slot(0), bomb);
    EXPECT_EQ(bomb._counter, 4);
    const auto dynamite = DropAll(Slot(1), "8D");
    dynamite[0]->InitialiseDynamite(true, 5);
    MoveElsewhere();
    MoveElsewhere("4C");
    EXPECT_EQ(bomb._counter, 1);
    EXPECT_EQ(dynamite[0]->_counter, 3);
    // A joker that turns into a feature books its move without a card: every bomb ticks.
    Slot(0).OnCardDropped(nullptr);
    // Only slot 0 is told of this move, and its bomb goes from 1 to 0 and off.
    EXPECT_EQ(bomb._counter, 0);
    EXPECT_TRUE(bomb.InPool()) << "gone off";
}

TEST_F(HandHolderTickTests, ABombBlowsTheWholeSlotAwayAndLeavesItUnclaimable) {
    const auto cards = DropAll(Slot(0), "2H 2S 7D 9C BD");
    // With a counter of 1 the very next move sets the bomb off, on a card that is not part of the
    // pair.
    cards[2]->InitialiseBomb(true, 1);
    ASSERT_EQ(Slot(0)._pHandType(), eHandType::PAIR);
    MoveElsewhere();
    for (const TestDisplayCard* card : cards) {
        EXPECT_EQ(card->explodedWithEffects, 1) << card->_card->CardToString();
        EXPECT_TRUE(card->InPool());
    }
    EXPECT_EQ(Slot(0)._pCardCount(), 0);
    EXPECT_EQ(Slot(0)._pHandType(), eHandType::INVALID);
    // The test card's ExplodeCard leaves this count alone, so the blocker in the blast is booked
    // outside it.
    EXPECT_EQ(ControllerRound::_pBlockers(), 1u);
    EXPECT_EQ(effects->Count("Blocker"), 1u);
    EXPECT_EQ(effects->Count("RocketExplosion"), 1u);
    EXPECT_FALSE(Shown(Slot(0)._highlightPair));
    // The five blown-up cards. The 2C of the move elsewhere still lies in slot 2 and is not among
    // them.
    EXPECT_EQ(deck->_pUsedDeck()->DeckSize(), 5);

    // With the hand type INVALID a tap books no hand and is passed on as a tap on dead space.
    Tap(Slot(0));
    EXPECT_TRUE(round->hands.empty());
    EXPECT_EQ(screen->deadSpaceTaps, 1);
    DropAll(Slot(0), "KH");
    EXPECT_EQ(Slot(0)._pHandType(), eHandType::NO_HAND) << "evaluated again by the next card";
}

TEST_F(HandHolderTickTests, DynamiteExplodesOnlyItsOwnCardAndTheSlotIsEvaluatedAtOnce) {
    const auto cards = DropAll(Slot(0), "QH QS 5D");
    cards[1]->InitialiseDynamite(true, 1);
    MoveElsewhere();
    EXPECT_EQ(cards[1]->explodedWithEffects, 1);
    // The order is the slot's own and not the order of dropping, in which the queen came first.
    // The text gives suits in lower case.
    EXPECT_EQ(Codes(Slot(0)), "5d Qh");
    EXPECT_EQ(Slot(0)._pHandType(), eHandType::NO_HAND);
    EXPECT_FALSE(Shown(Slot(0)._highlightPair));
    EXPECT_EQ(effects->Count("DynamiteExplosion"), 1u);
    EXPECT_EQ(effects->Count("RocketExplosion"), 0u);
}

// When both counters reach zero in one move the dynamite wins: the card explodes once and the
// screen is never asked to release a bubble.
TEST_F(HandHolderTickTests, DynamiteAndABubbleRunningOutTogetherExplodeTheCardWithoutABubble) {
    const auto cards = DropAll(Slot(0), "QH 5D");
    cards[1]->InitialiseDynamite(true, 1);
    cards[1]->_hasBubble = true;
    cards[1]->_bubbleCounter = 1;
    MoveElsewhere();
    EXPECT_EQ(cards[1]->exploded, 1);
    EXPECT_TRUE(screen->bubblesReleased.empty());
    EXPECT_EQ(Codes(Slot(0)), "Qh");
}

TEST_F(HandHolderTickTests, ABubbleLiftsItsCardOutOfTheSlotWithoutHandingItToTheDeck) {
    const auto cards = DropAll(Slot(0), "QH QS 5D");
    cards[0]->_hasBubble = true;
    // Two moves are needed: the first takes the counter to 1 and the card stays, the second takes
    // it to 0 and the card goes.
    cards[0]->_bubbleCounter = 2;
    MoveElsewhere();
    EXPECT_TRUE(Holds(Slot(0), cards[0]));
    MoveElsewhere();
    EXPECT_FALSE(Holds(Slot(0), cards[0]));
    EXPECT_EQ(screen->bubblesReleased, (std::vector<DisplayCard*>{cards[0]}));
    EXPECT_EQ(Slot(0)._pHandType(), eHandType::NO_HAND);
    // A released card is still in play on its bubble, so it must not show up among the used cards.
    EXPECT_EQ(deck->_pUsedDeck()->DeckSize(), 0);
    EXPECT_EQ(cards[0]->exploded, 0);
}

TEST_F(HandHolderTickTests, AFireSpreadsToAnotherCardThenBurnsItsOwnCardAway) {
    const auto cards = DropAll(Slot(0), "9H 9S 4D");
    TestDisplayCard& burning = *cards[2];
    burning._hasFire = true;
    // The spread runs out on the first move and the life on the third, so spreading and burning
    // away can be checked apart.
    burning._fireSpread = 1;
    burning._fireLife = 3;
    MoveElsewhere("KC");  // the last drop never catches fire
    const TestEffectsLayer::Spawn* fireball = effects->Find("FireBall");
    ASSERT_NE(fireball, nullptr);
    // The new KC and the burning 4D are ruled out as targets, which leaves the two nines. Which of
    // them is chosen is left open.
    EXPECT_TRUE(fireball->card == cards[0] || fireball->card == cards[1]);
    EXPECT_FLOAT_EQ(fireball->scale, 0.8f);
    EXPECT_FLOAT_EQ(effects->Find("FireBallImpact")->scale, 1.5f);
    EXPECT_EQ(burning._fireLife, 2);

    MoveElsewhere("3C");
    EXPECT_EQ(effects->Count("FireBall"), 1u) << "it spreads once";
    EXPECT_TRUE(Holds(Slot(0), &burning));
    MoveElsewhere("4C");
    EXPECT_FALSE(Holds(Slot(0), &burning));
    EXPECT_EQ(burning.fireballDestroyed, 1);
    EXPECT_EQ(burning.explodedWithEffects, 1);
    EXPECT_FLOAT_EQ(effects->spawns.back().scale, 2.5f);
    EXPECT_EQ(Slot(0)._pHandType(), eHandType::PAIR) << "evaluated again";
    EXPECT_TRUE(Shown(Slot(0)._highlightPair));
}

TEST_F(HandHolderTickTests, AJokerMadeBlockerCountsAsARemovedBlockerWhenZappedOrBurnt) {
    round->SetBlockerLife(30);
    for (const bool zapped : {true, false}) {
        SCOPED_TRACE(zapped ? "zapped" : "burnt");
        ControllerRound::_pBlockers(0);
        // A joker's outcome is random. The seed is set again on each pass so that both get a
        // blocker, and the ASSERT below stops the test if that changes.
        engine::Random::InitState(3);
        HandHolder& slot = Slot(0);
        slot.Initialise(0);
        TestDisplayCard& joker = MakeCard("JK");
        Drop(slot, joker);
        ASSERT_EQ(joker._card->_pValue(), eValue::BLOCKER);
        ASSERT_TRUE(joker._wasJoker);
        // Keeps hold of the card's data, since the display card goes back to the pool before the
        // value is checked.
        const std::shared_ptr<Card> card = joker._card;
        if (zapped) {
            // The zap is only a flag on the card; the slot acts on it in the next frame, hence the
            // engine step instead of a move.
            joker._ufoZap = true;
            _engine.Step();
        } else {
            joker._hasFire = true;
            // Far above the single move the fire has left to live, so it burns out without
            // spreading.
            joker._fireSpread = 9;
            joker._fireLife = 1;
            MoveElsewhere("KC");
        }
        EXPECT_FALSE(Holds(slot, &joker));
        EXPECT_EQ(ControllerRound::_pBlockers(), 1u);
        EXPECT_EQ(card->_pValue(), eValue::JOKER) << "a joker again in the deck";
        EXPECT_EQ(deck->_pUsedDeck()->_pCards()->back(), card);
    }
}

TEST_F(HandHolderTickTests, WhenOneTickBothReleasesAndBurnsACardTheBurnActsOnThatCardAlone) {
    const auto cards = DropAll(Slot(0), "9H 9S 4D 7C");
    TestDisplayCard& card = *cards[2];
    card._hasBubble = true;
    card._bubbleCounter = 1;
    card._hasFire = true;
    card._fireSpread = 5;
    card._fireLife = 1;
    // The 7C lies behind the 4D and moves up when that card is lifted out, so code that went on by
    // index would hit it.
    TestDisplayCard& neighbour = *cards[3];
    MoveElsewhere();
    // The bubble took the card; its fire then burnt out on it, not on the card that took its place.
    EXPECT_EQ(screen->bubblesReleased, (std::vector<DisplayCard*>{&card}));
    EXPECT_EQ(card.fireballDestroyed, 1);
    EXPECT_EQ(card.exploded, 1);
    EXPECT_EQ(neighbour.exploded, 0);
    EXPECT_EQ(neighbour.fireballDestroyed, 0);
    EXPECT_EQ(Codes(Slot(0)), "9h 9s 7c");
    EXPECT_EQ(Slot(0)._pHandType(), eHandType::PAIR) << "the slot it left keeps its hand";
    EXPECT_TRUE(Shown(Slot(0)._highlightPair));
    EXPECT_EQ(deck->_pUsedDeck()->DeckSize(), 1);
}

TEST_F(HandHolderTickTests, ARocketDestroysTheSlotAndCountsWhatWasStillLive) {
    const auto cards = DropAll(Slot(0), "2H 5S 8D JC BD");
    GrowVineUnevaluated(*cards[0], 2);
    GrowVineUnevaluated(*cards[1], 0);
    cards[2]->InitialiseDynamite(true, 2);
    cards[3]->InitialiseBomb(true, 3);
    Slot(0).RocketHit();
    // The vines have lives 2 and 0, and just the first is counted.
    EXPECT_EQ(ControllerRound::_pVines(), 1u) << "a vine already at life 0 does not count";
    EXPECT_EQ(ControllerRound::_pDynamite(), 1u);
    EXPECT_EQ(ControllerRound::_pBombs(), 1u);
    EXPECT_EQ(ControllerRound::_pBlockers(), 1u);
    EXPECT_EQ(effects->Count("EffectCard"), 4u);
    EXPECT_EQ(effects->Count("Blocker"), 1u);
    const TestEffectsLayer::Spawn* explosion = effects->Find("RocketExplosion");
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->position, TestScreenGame::SlotPoint(0));
    for (const TestDisplayCard* card : cards) {
        EXPECT_EQ(card->exploded, 1);
        // The rocket asks for explosions without effects, because the card effects counted above
        // are already spawned for the slot as a whole.
        EXPECT_EQ(card->explodedWithEffects, 0);
    }
    EXPECT_EQ(Slot(0)._pCardCount(), 0);
    // Unlike a bomb, which leaves INVALID behind, a rocket leaves an empty slot with NO_HAND.
    EXPECT_EQ(Slot(0)._pHandType(), eHandType::NO_HAND);
    EXPECT_FALSE(Shown(Slot(0)._highlightDead));
    EXPECT_EQ(deck->_pUsedDeck()->DeckSize(), 5);
}

TEST_F(HandHolderTickTests, AtTheRoundsEndTheHandsAreWipedButTheCardsStay) {
    for (auto wipe : {&HandHolder::NukeInitialise, &HandHolder::GameOverInitialise}) {
        HandHolder& slot = Slot(0);
        // Empties the slot between the passes. The first wipe leaves its two cards lying, and the
        // second pass again expects exactly two.
        slot.Initialise(0);
        DropAll(slot, "6H 6S");
        (slot.*wipe)();
        EXPECT_EQ(slot._pHandType(), eHandType::INVALID);
        EXPECT_EQ(slot._pCardCount(), 2);
        EXPECT_FALSE(Shown(slot._highlightPair));
        EXPECT_FALSE(Shown(slot._handNameTexts[static_cast<size_t>(eHandType::PAIR)]));
        Tap(slot);
        EXPECT_TRUE(round->hands.empty());
    }
}

TEST_F(HandHolderTickTests, TheStepwiseDestructionExplodesTheLastCardEachTime) {
    const auto cards = DropAll(Slot(0), "6H 6S");
    EXPECT_TRUE(Slot(0).GameOverDestroy());
    EXPECT_EQ(cards[1]->explodedWithEffects, 1);
    EXPECT_TRUE(Slot(0).GameOverDestroy());
    // The answer tells whether there was a card to explode: true for 6S, true for 6H, then false
    // for the empty slot.
    EXPECT_FALSE(Slot(0).GameOverDestroy());
    EXPECT_EQ(deck->_pUsedDeck()->DeckSize(), 2);
}

TEST_F(HandHolderTickTests, TheSwirlThrowsEveryCardOutwards) {
    DropAll(Slot(0), "6H 6S 9D");
    Slot(0).SwirlStart();
    for (const auto& entry : *Slot(0)._pHandCards()) {
        // The throw has a fixed length of 1600 in whatever direction, so the test checks the
        // distance and allows for float rounding.
        EXPECT_NEAR(entry->displayCard->_desiredPosition.Magnitude(), 1600, 1e-2);
    }
}

TEST_F(HandHolderTickTests, AShuffledCardLiesInItsNewSlotSoAVineOverItReEvaluatesThatSlot) {
    const auto pair = DropAll(Slot(0), "QH QS");
    DropAll(Slot(1), "2C");
    std::vector<DisplayCard*> lifted;
    Slot(0).ShuffleInitialise(lifted);
    Slot(1).ShuffleInitialise(lifted);
    ASSERT_EQ(lifted.size(), 3u);
    EXPECT_EQ(Slot(0)._pCardCount(), 0);
    EXPECT_EQ(Slot(0)._pHandType(), eHandType::PAIR) << "kept until the shuffle ends";
    EXPECT_FALSE(Shown(Slot(0)._highlightPair));

    engine::GameObject& target = Slot(2).GetGameObject();
    // The slot is moved away from the origin first, so a card that kept its local instead of its
    // world position would be noticed.
    target.GetTransform().SetLocalPosition({500, 0, 0});
    pair[0]->GetTransform().SetPosition({100, 50, 0});
    for (DisplayCard* card : lifted) Slot(2).ShuffleAddDisplayCard(card);
    // Hands are evaluated here and not while cards are being added: slot 2 finds its pair of
    // queens, slot 0 finds itself empty.
    for (int i = 0; i < 3; ++i) Slot(i).ShuffleEnd();
    EXPECT_EQ(Slot(2)._pHandType(), eHandType::PAIR);
    EXPECT_EQ(Slot(0)._pHandType(), eHandType::NO_HAND);
    EXPECT_EQ(pair[0]->GetTransform().GetPosition(), (engine::Vector3{100, 50, 0})) << "keeps its place on screen";
    EXPECT_EQ(pair[0]->GetGameObject().GetParent(), &Slot(2)._pTransCards()->GetGameObject());
    EXPECT_EQ(pair[0]->_pHandHolder(), &Slot(2));
    EXPECT_TRUE(pair[0]->_inHand);

    round->GrowVinesEveryMove();
    // Offering one single card makes the vine's choice certain. With the QH covered, QS and 2C are
    // left and the pair is gone.
    screen->vineCards = {pair[0]};
    round->UpdateVines();
    EXPECT_TRUE(pair[0]->_hasVine);
    EXPECT_EQ(Slot(2)._pHandType(), eHandType::NO_HAND);
}

TEST_F(HandHolderTickTests, TheAvalancheDrawsItsCardsOnFromWhereTheyLie) {
    const auto cards = DropAll(Slot(0), "QH");
    std::vector<DisplayCard*> lifted;
    Slot(0).ShuffleInitialise(lifted);
    Slot(1).GetGameObject().GetTransform().SetLocalPosition({0, -300, 0});
    cards[0]->GetTransform().SetPosition({40, 20, 0});
    Slot(1).AvalancheAddDisplayCard(cards[0]);
    // The drag position is relative to the slot: the card at (40, 20) minus the slot at (0, -300)
    // gives (40, 320).
    EXPECT_EQ(cards[0]->_dragPosition, (engine::Vector2{40, 320}));
    EXPECT_EQ(Slot(1)._pHandCards()->at(0)->radiusAdd, HandHolder::SLIDE_IN_RADIUS);
    Slot(1).ShuffleEnd();
    EXPECT_EQ(Slot(1)._pHandType(), eHandType::NO_HAND);
}
