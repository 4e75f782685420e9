/*
 * Exercises a hand slot from the moment a card arrives until a claim, a zap or a dead hand changes
 * it. Cards come in by two paths: a drop, which books a move and may turn a joker into something
 * else, and AddCard, which places the card without a move. Both end in the slot evaluating its
 * hand, and the tests read the outcome from the slot and from the recording round, screen, deck
 * and effects objects. Glow, arcs and card positions move as the engine steps, so tests of them
 * step frames before they look. The seeded loops initialise their slots again on every pass, while
 * the move count runs on and is therefore compared with its value before the drop.
 */
#include "tests/round/HandSlotTestSupport.h"

#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using GameDefines::eBoost;
using GameDefines::eHandHolderMask;
using GameDefines::eHandType;
using GameDefines::eValue;

namespace {

using HandHolderDropTests = HandSlotTests;
using Outcome = HandHolder::eJokerFeature;

}  // namespace

TEST_F(HandHolderDropTests, InitialiseStartsTheSlotEmptyWithItsZoneArtAndEverythingHidden) {
    HandHolder& slot = Slot(1);
    EXPECT_EQ(slot._pIndex(), 1);
    EXPECT_EQ(slot._pCardCount(), 0);
    EXPECT_EQ(slot._pHandType(), eHandType::NO_HAND);
    // A slot that has not been played holds INVALID here, which is a different value from the
    // NO_HAND that an empty slot evaluates to.
    EXPECT_EQ(slot._pPlayedHandType(), eHandType::INVALID);
    EXPECT_TRUE(slot._pClaimHandEnabled());
    EXPECT_TRUE(slot._pDroppableEnabled());
    EXPECT_TRUE(Shown(slot._root));
    EXPECT_FALSE(Shown(slot._destroyedOverlay));
    EXPECT_FALSE(Shown(slot._scorePopup));
    EXPECT_FALSE(Shown(slot._highlightDead));
    // The name texts are indexed by hand type; index 0 is the text that a dead hand shows.
    EXPECT_FALSE(Shown(slot._handNameTexts[0]));
    EXPECT_EQ(slot._imgHolderGlow->GetColor().a, 0.0f);

    // Event rounds show the EVENT art; the zones' shadows follow the design data (none in SPACE).
    round->Set(false, static_cast<int>(GameDefines::eZone::SPACE));
    // The slot is initialised again after each change of the round, because the shadow is expected
    // to follow the round's settings at that point.
    slot.Initialise(1);
    EXPECT_FALSE(Shown(slot._shadow));
    round->Set(true, static_cast<int>(GameDefines::eZone::SPACE));
    slot.Initialise(1);
    EXPECT_TRUE(Shown(slot._shadow));
}

TEST_F(HandHolderDropTests, DroppedCardsEnterTheSlotAreEvaluatedAndEachBooksAMove) {
    HandHolder& slot = Slot(0);
    const std::vector<TestDisplayCard*> cards = DropAll(slot, "4H 9S 2D 9D KC");
    EXPECT_EQ(Codes(slot), "9d 9s 2d 4h Kc");
    EXPECT_EQ(slot._pHandType(), eHandType::PAIR);
    // The mask follows the sorted order, not the order of the drops: the nines lie in places 0 and
    // 1 of five, and 24 is binary 11000, so place 0 is the highest of the five bits. By drop order
    // the nines would be second and fourth.
    EXPECT_EQ(slot._pHandMask(), 24);
    EXPECT_EQ(round->moves, 5);
    ASSERT_EQ(screen->movesDropped.size(), 5u);
    EXPECT_EQ(screen->movesDropped[4], cards[4]->_card);
    EXPECT_EQ(screen->removedFromBelt.size(), 5u);
    // A completed drop ends the drag, while the last dropped entry stays set for later users such
    // as the vine selection.
    EXPECT_EQ(ScreenGame::_pDraggedCard(), nullptr);
    ASSERT_NE(ScreenGame::_pLastDroppedCard(), nullptr);
    EXPECT_EQ(ScreenGame::_pLastDroppedCard()->displayCard.Get(), cards[4]);

    const TestDisplayCard& card = *cards[0];
    EXPECT_EQ(card.GetGameObject().GetParent(), &slot._pTransCards()->GetGameObject());
    EXPECT_TRUE(card._inHand);
    EXPECT_EQ(card._pHandHolder(), &slot);
    EXPECT_FALSE(card._draggable);
    EXPECT_FALSE(card.raycast);
    EXPECT_EQ(card.droppedToHand, 1);
    EXPECT_FLOAT_EQ(card._desiredScale, HandHolder::CARD_SCALE);
    EXPECT_FALSE(card._wasJoker);

    // The pair shows its highlight and name; the frame stands over the first two of five cards.
    EXPECT_TRUE(Shown(slot._highlightPair));
    EXPECT_FALSE(Shown(slot._highlightDead));
    EXPECT_TRUE(Shown(slot._handNameTexts[static_cast<size_t>(eHandType::PAIR)]));
    EXPECT_EQ(slot._highlightFrame->GetAnchoredPosition(), (engine::Vector2{-299, 28}));
    EXPECT_NEAR(slot._highlightFrame->GetLocalEulerAngles().z, 11, 1e-3);
}

TEST_F(HandHolderDropTests, ANewCardStartsOnItsFinalAngleOutsideTheArc) {
    HandHolder& slot = Slot(0);
    DropAll(slot, "9S 9D");
    // The nine of diamonds sorts first: it slides in radially at the angle of place 0 of two.
    const std::shared_ptr<HandHolder::HandCard> entry = ScreenGame::_pLastDroppedCard();
    ASSERT_EQ(slot._pHandCards()->front(), entry);
    EXPECT_FLOAT_EQ(entry->radiusAdd, HandHolder::SLIDE_IN_RADIUS);
    // No frame has run since the drop, so these are starting values. Current and desired angle
    // already agree, which leaves only the extra radius to close. Two cards lie evenly about the
    // middle, at -0.054 and 0.054.
    EXPECT_FLOAT_EQ(entry->arcCurrent, -0.054f);
    EXPECT_FLOAT_EQ(entry->arcDesired, -0.054f);
    EXPECT_FLOAT_EQ(slot.GetArcValue(1), 0.054f);
    EXPECT_EQ(Slot(1).GetArcValue(3), 0.0f) << "an empty slot";
}

TEST_F(HandHolderDropTests, IgnoredDropsChangeNothingNotEvenTheHighlight) {
    HandHolder& slot = Slot(0);
    DropAll(slot, "9S 9D");
    struct Case {
        const char* what;
        void (*arrange)(TestScreenGame&, HandHolder&);
    };
    // Each case closes one gate only, so either condition must be enough by itself to ignore the
    // drop.
    const Case cases[] = {
        {"nuke active", [](TestScreenGame& s, HandHolder&) { s.SetBoost(eBoost::NUKE, true); }},
        {"drops off", [](TestScreenGame&, HandHolder& h) { h._pDroppableEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*screen, slot);
        // The pair's highlight is hidden by hand; a slot that evaluated or showed its hand again
        // would switch it back on and be caught below.
        slot._highlightPair->SetActive(false);
        TestDisplayCard& card = MakeCard("9H");
        Drop(slot, card);
        EXPECT_EQ(slot._pCardCount(), 2);
        EXPECT_FALSE(Shown(slot._highlightPair)) << "not even a re-show";
        // The card is still the dragged one, so an ignored drop does not end the drag. The two
        // moves counted next are those of the nines.
        EXPECT_EQ(ScreenGame::_pDraggedCard(), &card);
        EXPECT_EQ(round->moves, 2);
        // Both gates are opened again whichever case ran, so that the next case starts with only
        // its own gate closed.
        screen->SetBoost(eBoost::NUKE, false);
        slot._pDroppableEnabled(true);
    }
}

TEST_F(HandHolderDropTests, ASixthCardIsRefusedWithTheGlowOffAndNoMove) {
    HandHolder& slot = Slot(0);
    DropAll(slot, "2H 5S 7D 9C JH");
    TestDisplayCard& sixth = MakeCard("KD");
    Drop(slot, sixth);
    EXPECT_EQ(slot._pCardCount(), 5);
    EXPECT_EQ(round->moves, 5);
    EXPECT_EQ(sixth.GetGameObject().GetParent(), belt) << "left to its drag";
    EXPECT_EQ(ScreenGame::_pDraggedCard(), &sixth);
    // The frames give the glow time to animate; a glow left rising by the refused drop would show
    // as an alpha above zero.
    _engine.StepFrames(30);
    EXPECT_EQ(slot._imgHolderGlow->GetColor().a, 0.0f);
}

TEST_F(HandHolderDropTests, ACardGoesOnlyIntoTheSlotsItsMaskAdmits) {
    TestDisplayCard& card = MakeCard("QH");
    // The mask's holders count from one and the slots from zero: HOLDER1 admits Slot(0) and keeps
    // the card out of Slot(1).
    card._handHolderMask = static_cast<int>(eHandHolderMask::HOLDER1);
    DropAll(Slot(1), "QS QD");
    Slot(1)._highlightPair->SetActive(false);
    Drop(Slot(1), card);
    EXPECT_EQ(Slot(1)._pCardCount(), 2);
    // This is where a refusal by mask differs from an ignored drop: no card enters and no move is
    // booked, yet the highlight hidden above comes back.
    EXPECT_TRUE(Shown(Slot(1)._highlightPair)) << "the refusing slot only shows its hand again";
    EXPECT_EQ(ScreenGame::_pDraggedCard(), &card);
    Drop(Slot(0), card);
    EXPECT_EQ(Slot(0)._pCardCount(), 1);
    // Two queens and the accepted card make three moves; the refused attempt adds none.
    EXPECT_EQ(round->moves, 3);
}

TEST_F(HandHolderDropTests, AJokerAloneInTheSlotsAlwaysBecomesABlockerThatKeepsItsJokerMark) {
    round->SetBlockerLife(3);
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        HandHolder& slot = Slot(0);
        // Emptying the slot on each pass keeps the joker alone, since the blocker from the
        // previous seed would otherwise still lie there.
        slot.Initialise(0);
        const int movesBefore = round->moves;
        TestDisplayCard& joker = MakeCard("JK");
        Drop(slot, joker);
        ASSERT_EQ(slot._pCardCount(), 1) << seed;
        EXPECT_EQ(joker._card->_pValue(), eValue::BLOCKER);
        EXPECT_EQ(joker._blockerLife, 3);
        EXPECT_TRUE(joker._wasJoker);
        EXPECT_EQ(round->moves, movesBefore + 1) << "counted once, by the ordinary path";
        EXPECT_EQ(screen->movesDropped.back(), joker._card);
    }
    // The joker count is kept across the passes: twenty seeds with one joker each. It counts the
    // joker although the card has become a blocker.
    EXPECT_EQ(ControllerRound::_pJokers(), 20u);
    EXPECT_EQ(screen->swirls, 0);
}

// The outcome a seeded draw gives over the table of equal chances.
Outcome ExpectedOutcome(int seed, bool withShuffle) {
    engine::Random::InitState(seed);
    // The order of the entries matters as much as their number, because the draw is an index.
    // Without the shuffle there are 13 entries: 0 and 1 are blocker, 2 to 4 dynamite, 5 to 8 fire,
    // 9 to 12 bomb. With it there are 14, and every other range moves up by one.
    std::vector<Outcome> table;
    if (withShuffle) table.push_back(Outcome::SHUFFLE);
    table.insert(table.end(), 2, Outcome::BLOCKER);
    table.insert(table.end(), 3, Outcome::DYNAMITE);
    table.insert(table.end(), 4, Outcome::FIRE);
    table.insert(table.end(), 4, Outcome::BOMB);
    // The upper bound is exclusive, so the table's size can be passed without running past its
    // last entry.
    return table[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(table.size())))];
}

TEST_F(HandHolderDropTests, AJokerTurnsIntoEachFeatureOnItsShareOfTheDraws) {
    // The first number is the starting counter of a joker's bomb and the second that of its
    // dynamite, as the checks after one tick show.
    round->SetCounters(7, 4);
    std::set<Outcome> seen;
    for (int seed = 0; seed < 60; ++seed) {
        SCOPED_TRACE(seed);
        for (int i = 0; i < 3; ++i) Slot(i).Initialise(i);
        // A blocker, a card with a bomb and a plain card; a fourth card elsewhere allows the shuffle.
        const auto cards = DropAll(Slot(0), "BD 5H 8C");
        TestDisplayCard& bombed = *cards[1];
        TestDisplayCard& plain = *cards[2];
        // The bomb is set after the three drops into its own slot, so they do not count it down.
        // The king's drop takes it from 9 to 8 and the joker's move from 8 to 7.
        bombed.InitialiseBomb(true, 9);
        DropAll(Slot(1), "KD");
        const bool shuffle = seed % 2 == 0;
        // Slot 1 is emptied only after the king has been dropped, so odd and even seeds see the
        // same number of ticks and differ only in whether a shuffle is possible.
        if (!shuffle) Slot(1).Initialise(1);
        const Outcome expected = ExpectedOutcome(seed, shuffle);
        // ExpectedOutcome has already used up a number from this seed. Seeding again makes the
        // joker's own draw the same one; a random call added between here and that draw would
        // break the match.
        engine::Random::InitState(seed);
        screen->swirls = 0;
        effects->spawns.clear();
        const size_t usedBefore = static_cast<size_t>(deck->_pUsedDeck()->DeckSize());
        const int movesBefore = round->moves;
        TestDisplayCard& joker = MakeCard("JK");
        Drop(Slot(0), joker);
        seen.insert(expected);
        EXPECT_EQ(round->moves, movesBefore + 1);
        if (expected == Outcome::BLOCKER) {
            // The joker stays as a fourth card, so the checks below, which expect it to have left
            // play, do not apply.
            EXPECT_EQ(Slot(0)._pCardCount(), 4);
            continue;
        }
        // Used up: the joker leaves play as a joker, and the move is booked without a card.
        EXPECT_EQ(Slot(0)._pCardCount(), 3);
        EXPECT_TRUE(joker.InPool());
        EXPECT_EQ(ScreenGame::_pDraggedCard(), nullptr);
        EXPECT_EQ(screen->movesDropped.back(), nullptr);
        ASSERT_EQ(static_cast<size_t>(deck->_pUsedDeck()->DeckSize()), usedBefore + 1);
        EXPECT_EQ(deck->_pUsedDeck()->_pCards()->back()->_pValue(), eValue::JOKER);
        // Each move's tick counts down every bomb and dynamite (the joker's one just placed too): the drop
        // into slot 1 and the joker's move.
        EXPECT_EQ(bombed._counter, 7);
        switch (expected) {
            case Outcome::DYNAMITE:
                EXPECT_TRUE(plain._hasDynamite) << "only the plain card can take it";
                // The dynamite starts at 4 and the joker's own move already ticks it once, leaving
                // 3. In the same way the bomb below goes from 7 to 6.
                EXPECT_EQ(plain._counter, 3);
                break;
            case Outcome::BOMB:
                EXPECT_TRUE(plain._hasBomb);
                EXPECT_EQ(plain._counter, 6);
                break;
            case Outcome::FIRE: {
                const TestEffectsLayer::Spawn* fireball = effects->Find("FireBall");
                ASSERT_NE(fireball, nullptr);
                EXPECT_FLOAT_EQ(fireball->scale, 1.2f);
                EXPECT_TRUE(fireball->card == &plain || fireball->card == &bombed) << "any card but the blocker";
                // The fireball may start from any of the three anchors, so the test accepts a
                // match with one of them instead of predicting which.
                bool fromAnchor = false;
                for (int anchor = 0; anchor < 3; ++anchor)
                    fromAnchor |= fireball->position == TestScreenGame::NukePoint(anchor);
                EXPECT_TRUE(fromAnchor);
                break;
            }
            case Outcome::SHUFFLE: EXPECT_EQ(screen->swirls, 1); break;
            case Outcome::BLOCKER: break;
        }
    }
    // Guards the loop itself: if the sixty seeds missed a feature, its branch above would pass
    // without having been checked. The shuffle is the rarest, with one entry in 14 on even seeds
    // only.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(HandHolderDropTests, ARackOrBubbleCardLiesInItsSlotWithoutAMove) {
    HandHolder& slot = Slot(2);
    DropAll(slot, "7H");
    const auto lastDrop = ScreenGame::_pLastDroppedCard();
    TestDisplayCard& card = MakeCard("7C");
    slot.AddCard(&card);
    EXPECT_EQ(slot._pCardCount(), 2);
    EXPECT_EQ(slot._pHandType(), eHandType::PAIR);
    EXPECT_TRUE(Shown(slot._highlightPair));
    // The one move belongs to the seven of hearts that was dropped; AddCard books none and leaves
    // the last dropped entry alone.
    EXPECT_EQ(round->moves, 1);
    EXPECT_EQ(ScreenGame::_pLastDroppedCard(), lastDrop);
    EXPECT_FLOAT_EQ(card._scale, HandHolder::CARD_SCALE) << "full size at once";
    EXPECT_FALSE(card._draggable);
    EXPECT_FALSE(card.raycast);

    // Three more drops fill the slot to five, so the next AddCard meets the same limit as a drop
    // does. The sixth card keeps its old parent.
    DropAll(slot, "2S 3S 4S");
    TestDisplayCard& sixth = MakeCard("5S");
    slot.AddCard(&sixth);
    EXPECT_EQ(slot._pCardCount(), 5);
    EXPECT_EQ(sixth.GetGameObject().GetParent(), belt);
}

// A vine grows over a card in a slot the way the round's vine step gives it: the slot that holds the card
// evaluates its hand again.
void GrowVine(DisplayCard& card) {
    card._hasVine = true;
    card._vineLife = 5;
    // The vine reaches the slot only through these two marks on the card. If AddCard failed to set
    // them, this call would be skipped and the slot would keep its old pair.
    if (card._inHand && card._pHandHolder() != nullptr) card._pHandHolder()->PrepareAndEvaluate();
}

TEST_F(HandHolderDropTests, ACardARackOrBubbleAddsIsMarkedAsLyingInItsHandSoAVineOverItReEvaluatesTheSlot) {
    HandHolder& slot = Slot(0);
    DropAll(slot, "QS");
    TestDisplayCard& rackCard = MakeCard("QH");
    slot.AddCard(&rackCard);
    ASSERT_EQ(slot._pHandType(), eHandType::PAIR);
    EXPECT_TRUE(rackCard._inHand);
    EXPECT_EQ(rackCard._pHandHolder(), &slot);

    GrowVine(rackCard);
    EXPECT_EQ(slot._pHandType(), eHandType::NO_HAND) << "the vine card no longer counts";
    EXPECT_EQ(slot._pHandMask(), 0);
    // Hands recorded earlier are dropped, so an empty list after the tap speaks for that tap
    // alone.
    round->hands.clear();
    Tap(slot);
    EXPECT_TRUE(round->hands.empty()) << "no stale pair to claim";
}

TEST_F(HandHolderDropTests, AJokerMadeBlockerThatABubbleCarriesToAnotherSlotKeepsItsJokerMark) {
    engine::Random::InitState(3);
    TestDisplayCard& joker = MakeCard("JK");
    Drop(Slot(0), joker);
    ASSERT_EQ(joker._card->_pValue(), eValue::BLOCKER);
    ASSERT_TRUE(joker._wasJoker);

    // The bubble lifts it out of slot 0 and slot 1 catches it.
    std::vector<DisplayCard*> lifted;
    // Taking the cards out for a shuffle stands in for the bubble: it empties the slot and hands
    // its cards over through the list.
    Slot(0).ShuffleInitialise(lifted);
    Slot(1).AddCard(&joker);
    EXPECT_TRUE(joker._wasJoker);

    // Destroyed there, it goes back to the deck as the joker it was.
    joker._blockerLife = 1;
    // The sixes make a pair that can be claimed. The tap claims it, and the claim's hit takes the
    // blocker's last life.
    DropAll(Slot(1), "6D 6H");
    Tap(Slot(1));
    EXPECT_TRUE(joker.InPool());
    EXPECT_EQ(deck->_pUsedDeck()->_pCards()->front()->_pValue(), eValue::JOKER);
}

TEST_F(HandHolderDropTests, VinesMayTakeOnlyCardsOutsideTheHandAndNotTheLastDrop) {
    HandHolder& slot = Slot(0);
    DropAll(slot, "9S 9D 4H 2C");
    // Of the four cards the nines form the hand and the two of clubs is the last drop, which
    // leaves only the four of hearts.
    slot.UpdateUnusedCardListForVines(ScreenGame::_pLastDroppedCard());
    ASSERT_EQ(slot._pHandCardsUnused().size(), 1u);
    EXPECT_EQ(slot._pHandCardsUnused()[0]->card->CardToString(), "4h");

    // Four cards without a hand and three vines: none; a dead slot of five: none.
    HandHolder& four = Slot(1);
    const auto cards = DropAll(four, "2S 5D 8H JC");
    for (int i = 0; i < 3; ++i) cards[static_cast<size_t>(i)]->_hasVine = true;
    // With nullptr no card is held back as the last drop. The jack has no vine, yet three vines
    // among four cards rule it out too; with one vine fewer, both free cards are offered.
    four.UpdateUnusedCardListForVines(nullptr);
    EXPECT_TRUE(four._pHandCardsUnused().empty());
    cards[2]->_hasVine = false;
    four.UpdateUnusedCardListForVines(nullptr);
    EXPECT_EQ(four._pHandCardsUnused().size(), 2u);
    // The king brings the slot to five cards without a hand, so the two cards offered a moment ago
    // are no longer available.
    DropAll(four, "KD");
    four.UpdateUnusedCardListForVines(nullptr);
    EXPECT_TRUE(four._pHandCardsUnused().empty());
}

TEST_F(HandHolderDropTests, TheFanLaysTheCardsOnTheArcAndWobblesTheHandsCards) {
    HandHolder& slot = Slot(0);
    DropAll(slot, "9S 9D 4H");
    // Long enough for the slide-in to finish, so the current angles can be compared with their
    // targets and the extra radius with zero.
    _engine.StepFrames(240);
    const auto& entries = *slot._pHandCards();
    for (size_t k = 0; k < entries.size(); ++k) {
        const HandHolder::HandCard& entry = *entries[k];
        EXPECT_FLOAT_EQ(entry.arcCurrent, slot.GetArcValue(static_cast<int>(k)));
        EXPECT_FLOAT_EQ(entry.radiusAdd, 0);
        const DisplayCard& card = *entry.displayCard;
        // Cards of the hand are drawn above the others: the nines at places 0 and 1 get orders 6
        // and 7, while the four at place 2 gets 1 + 2 = 3.
        EXPECT_EQ(card._canvasOrder, (k < 2 ? 6 : 1) + static_cast<int>(k));
        EXPECT_NEAR(card._angularArc.Magnitude(), 1.0f, 1e-5);
    }
    // The card outside the hand lies exactly on the arc, 1800 below which the pivot stands.
    const DisplayCard& outside = *entries[2]->displayCard;
    const float angle = slot.GetArcValue(2);
    // At angle 0 this gives the point (0, 0); to either side the card moves outwards and sinks
    // along the circle.
    EXPECT_NEAR(outside._desiredPosition.x, 1800 * std::sin(angle), 1e-2);
    EXPECT_NEAR(outside._desiredPosition.y, 1800 * std::cos(angle) - 1800, 1e-2);
    // The arc angle is in radians and the rotation in degrees, and the card leans a quarter more
    // than its angle: 0.1 radians would give about -7.16 degrees.
    EXPECT_NEAR(outside._zRot, -angle * 57.29578f * 1.25f, 1e-3);

    // A hit card waits out its move delay before it moves along the arc.
    entries[2]->displayCard->_moveDelay = 1;
    entries[2]->arcCurrent = 0.5f;
    _engine.Step();
    EXPECT_FLOAT_EQ(entries[2]->arcCurrent, 0.5f);

    // Under the nuke the cards keep their arcs; outside GAME_ROUND the layout stops.
    screen->SetBoost(eBoost::NUKE, true);
    // The value 1 is a marker that the fan would not choose. A layout pass would replace it with
    // the card's own arc value, so finding it unchanged shows that no pass ran.
    entries[0]->arcDesired = 1;
    _engine.Step();
    EXPECT_FLOAT_EQ(entries[0]->arcDesired, 1);
    screen->SetBoost(eBoost::NUKE, false);
    // The state changes before another frame is stepped. A step with the nuke off and the round
    // still running would lay out the cards and overwrite the marker that the last check relies
    // on.
    flow->SetGameFlowState(ControllerGameFlow::eGameFlowState::PAUSE);
    _engine.Step();
    EXPECT_FLOAT_EQ(entries[0]->arcDesired, 1);
}

TEST_F(HandHolderDropTests, TheSwirlHoldsTheLayoutForItsFirstThreeSeconds) {
    HandHolder& slot = Slot(0);
    DropAll(slot, "9S");
    DisplayCard& card = *slot._pHandCards()->at(0)->displayCard;
    screen->SetSwirl(true, 2.9f);
    // A position far off the arc, which survives only as long as the layout does not run.
    card._desiredPosition = {1234, 0};
    _engine.Step();
    EXPECT_EQ(card._desiredPosition, (engine::Vector2{1234, 0}));
    // The limit itself belongs to the running layout: at 2.9 seconds the cards are held, at
    // exactly 3.0 they are placed again.
    screen->SetSwirl(true, 3.0f);
    _engine.Step();
    EXPECT_NE(card._desiredPosition, (engine::Vector2{1234, 0}));
}

TEST_F(HandHolderDropTests, AUfoZapRemovesItsCardEvenUnderTheNuke) {
    HandHolder& slot = Slot(0);
    const auto cards = DropAll(slot, "9S 9D BD");
    cards[0]->_ufoZap = true;
    cards[2]->_ufoZap = true;
    screen->SetBoost(eBoost::NUKE, true);
    _engine.StepFrames(2);
    EXPECT_EQ(cards[0]->zapped, 1);
    EXPECT_TRUE(cards[0]->InPool());
    EXPECT_EQ(ControllerRound::_pUfoZaps(), 2u);
    EXPECT_EQ(ControllerRound::_pBlockers(), 1u) << "a zapped blocker counts as removed";
    EXPECT_EQ(Codes(slot), "9d");
    // Removing the card also evaluates the slot again; the nine left behind must not keep the pair
    // it was part of.
    EXPECT_EQ(slot._pHandType(), eHandType::NO_HAND);
    EXPECT_EQ(deck->_pUsedDeck()->DeckSize(), 2);
}

TEST_F(HandHolderDropTests, AFullSlotWithoutAHandTurnsItsCardsDownAndStripsTheirSpecialsForGood) {
    HandHolder& slot = Slot(0);
    const auto cards = DropAll(slot, "2S 5D 8H JC BD");
    // The specials are added once the slot is already dead, so it is the next step that must strip
    // them, not the drop.
    cards[1]->InitialiseGem(true);
    cards[2]->InitialiseBomb(true, 5);
    cards[3]->InitialiseBonusMoves(true, 2);
    ASSERT_TRUE(slot.IsDeadHand());
    EXPECT_TRUE(Shown(slot._highlightDead));
    EXPECT_TRUE(Shown(slot._handNameTexts[0])) << "the dead hand is named";
    _engine.Step();
    for (const TestDisplayCard* card : cards) {
        // The blocker fills the fifth place and so counts towards the dead hand, but it is the one
        // card that stays face up.
        EXPECT_EQ(card->_showFront, card == cards[4]) << card->_card->CardToString();
    }
    EXPECT_FALSE(cards[1]->_hasGem);
    EXPECT_FALSE(cards[2]->_hasBomb);
    EXPECT_FALSE(cards[3]->_hasBonusMoves);
    EXPECT_EQ(slot.GemsInHand() + slot.BombsInHand() + slot.BonusMovesInHand(), 0);
}

TEST_F(HandHolderDropTests, TheGlowRisesWhileADraggedCardHoversAndFallsWhenItLeaves) {
    HandHolder& slot = Slot(0);
    engine::PointerEventData data;
    slot.OnPointerEnter(data);
    _engine.StepFrames(10);
    EXPECT_EQ(slot._imgHolderGlow->GetColor().a, 0.0f) << "no card is dragged";
    TestDisplayCard& card = MakeCard("3C");
    ScreenGame::_pDraggedCard(&card);
    slot.OnPointerEnter(data);
    _engine.StepFrames(120);
    EXPECT_FLOAT_EQ(slot._imgHolderGlow->GetColor().a, HandHolder::GLOW_MAX);
    // The card is still being dragged here, so leaving the slot is enough to lower the glow.
    slot.OnPointerExit(data);
    _engine.StepFrames(120);
    EXPECT_EQ(slot._imgHolderGlow->GetColor().a, 0.0f);
}

TEST_F(HandHolderDropTests, TheSlotsCountTheSpecialsTheirCardsCarry) {
    const auto cards = DropAll(Slot(0), "2S 5D 8H");
    cards[0]->InitialiseGem(true);
    cards[1]->InitialiseGem(true);
    cards[1]->InitialiseDynamite(true, 3);
    // The slot counts the cards that carry bonus moves, not the moves: a value of -1 still adds
    // one to the count. The second card, with a gem and dynamite, is likewise counted once under
    // each.
    cards[2]->InitialiseBonusMoves(true, -1);
    EXPECT_EQ(Slot(0).GemsInHand(), 2);
    EXPECT_EQ(Slot(0).DynamiteInHand(), 1);
    EXPECT_EQ(Slot(0).BombsInHand(), 0);
    EXPECT_EQ(Slot(0).BonusMovesInHand(), 1);
}
