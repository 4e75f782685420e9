/*
 * Starts rounds from level records, timed events and a missing record, then checks the state the
 * round controller holds: settings, cleared counters, card lists and reported events. OfLevel and
 * OfRound bring the design record and the running round into one struct, so a single comparison
 * covers the copied settings. The round's values are mostly read through static getters and show
 * the latest start, so a test has to start its round before reading and read before starting
 * another. RaiseConveyorLevel then plays hands until the conveyor level leaves 0, which makes the
 * speed increment visible.
 */
#include "tests/round/RoundTestSupport.h"

#include "engine/core/Log.h"

#include <algorithm>

using GameDefines::eCardType;

namespace {

// The level's settings as the round copies them, and the round's after StartRound.
struct RoundSettings {
    // OfLevel, OfRound and the literal of the fixed settings fill these fields by position, so a
    // new or moved field has to change in the three places together. Neighbours of the same type
    // can be swapped without a compile error.
    float baseSpeed, speedIncrement, gameTime, vineMaxLife, vineGrowRate, vineGrowDelay;
    int numberOfHands, bombCounter, dynamiteCounter, blockerLife, movesRemaining;
    bool timeLimit, movesLimit, vines, ufo, bubbles, fire, shuffle, conveyorButton, tutorial;
    int vineMoves, ufoMoves, bubbleMoves, bubbleHold, fireMoves, fireLife, fireSpread, shuffleMoves, avalancheMoves;

    // Floats are compared exactly here, so an expected value has to come from the same arithmetic
    // as the round's. Adding 0.999f to the limit in another type or order could already make two
    // settings differ.
    bool operator==(const RoundSettings&) const = default;
};

// Most fields are plain copies, but some are derived. The game time is the limit plus 0.999, so 60
// becomes 60.999, and a hazard counts as present when its move count is not 0.
RoundSettings OfLevel(const Level& level) {
    return {level._pConveyorBaseSpeed(),  level._pConveyorSpeedIncrement(),
            level._pTimeLimit() + 0.999f, level._pVineMaxLife(),
            level._pVineGrowRate(),       level._pVineGrowDelay(),
            level._pNumberOfHands(),      level._pBombCounter(),
            level._pDynamiteCounter(),    level._pBlockerLife(),
            level._pMovesLimit(),         level._pHasTimeLimit(),
            level._pHasMovesLimit(),      level._pVineMoves() != 0,
            level._pUfoMoves() != 0,      level._pBubbleMoves() != 0,
            level._pFireMoves() != 0,     level._pShuffleMoves() != 0,
            level._pConveyorButton(),     level._pIsTutorial(),
            level._pVineMoves(),          level._pUfoMoves(),
            level._pBubbleMoves(),        level._pBubbleHold(),
            level._pFireMoves(),          level._pFireLife(),
            level._pFireSpread(),         level._pShuffleMoves(),
            level._pAvalancheMoves()};
}

// The speed increment has no getter in use here, so it is taken as the current conveyor speed
// minus the base speed. That difference is what the conveyor levels have added so far, which is 0
// right after a start.
RoundSettings OfRound(const ControllerRound& round) {
    using R = ControllerRound;
    return {R::_pConveyorBaseSpeed(),
            round.GetConveyorSpeed() - R::_pConveyorBaseSpeed(),
            R::_pGameTime(),
            R::_pVineMaxLife(),
            R::_pVineGrowRate(),
            R::_pVineGrowDelay(),
            R::_pNumberOfHands(),
            R::_pBombCounter(),
            R::_pDynamiteCounter(),
            R::_pBlockerLife(),
            R::_pMovesRemaining(),
            R::_pHasTimeLimit(),
            R::_pHasMovesLimit(),
            R::_pHasVines(),
            R::_pHasUfo(),
            R::_pHasBubble(),
            R::_pHasFire(),
            R::_pHasShuffle(),
            R::_pShowConveyorButton(),
            R::_pIsTutorial(),
            R::_pVineMoves(),
            R::_pUfoMoves(),
            R::_pBubbleMoves(),
            R::_pBubbleHold(),
            R::_pFireMoves(),
            R::_pFireLife(),
            R::_pFireSpread(),
            R::_pShuffleMoves(),
            R::_pAvalancheMoves()};
}

}  // namespace

// Raises the conveyor level once, so that the speed increment shows in GetConveyorSpeed.
void RaiseConveyorLevel(ControllerRound& round) {
    while (ControllerRound::_pConveyorLevel() == 0) round.HandPlayed(0, -1, -1, {}, 0);
}

using RoundSetupTests = RoundTests;

// The loop stops before the fixture's appended test levels. Some of those hold values the round
// replaces, such as 7 hands used as 3, and would not compare equal to their record.
TEST_F(RoundSetupTests, EveryLevelOfTheDefaultDataSetIsCopiedIntoTheRound) {
    for (int index = 0; index < DefaultLevelCount(); ++index) {
        SCOPED_TRACE("level " + std::to_string(index));
        const std::shared_ptr<const Level> level = GameData::GetLevel(index);
        ASSERT_NE(level, nullptr);
        // The recorder keeps its entries from one start to the next, so it is emptied here to let
        // the check below demand exactly one level_start.
        analytics.clear();
        StartLevel(index);
        RoundSettings expected = OfLevel(*level);
        RoundSettings actual = OfRound(*round);
        // At conveyor level 0 the increment does not show yet. It is checked to be 0 and then
        // overwritten with the expected one, so that the whole-struct comparison judges the other
        // fields; the real increment is checked after the conveyor level has risen.
        EXPECT_FLOAT_EQ(actual.speedIncrement, 0.0f);
        actual.speedIncrement = expected.speedIncrement;
        EXPECT_EQ(actual, expected);
        // The zone comes from the fixture's level-to-zone source with an offset of 0. The division
        // drops the remainder, so level 24 is in zone 0 and level 25 in zone 1.
        EXPECT_EQ(ControllerRound::_pZone(), index / 25);
        EXPECT_EQ(ControllerRound::_pObjectivesComplete()->size(), level->_pObjectives().size());
        EXPECT_EQ(analytics, std::vector<std::string>{"level_start " + std::to_string(index)});
        RaiseConveyorLevel(*round);
        // The level reached is read back instead of being taken as 1, so the formula also holds if
        // one hand raises the conveyor by more than one level.
        EXPECT_FLOAT_EQ(round->GetConveyorSpeed(),
                        level->_pConveyorBaseSpeed() +
                            level->_pConveyorSpeedIncrement() * static_cast<float>(ControllerRound::_pConveyorLevel()));
    }
}

// The index lies far beyond the data set, so the round has no record to copy and has to fall back
// to its own values.
TEST_F(RoundSetupTests, ALevelWithoutARecordTakesTheFixedSettings) {
    StartLevel(100000);
    // Read in field order: base speed 0.5, no increment, game time 0 without the added 0.999, vine
    // values 5, 3 and 2, three hands, counters of 10, blocker life 3 and no moves. The one true
    // flag is the conveyor button, and the non-zero hazard values are bubble hold 2, fire life 5
    // and fire spread 3.
    const RoundSettings expected{0.5f,  0.0f,  0.0f,  5,    3,     2, 3, 10, 10, 3, 0, false, false, false, false,
                                 false, false, false, true, false, 0, 0, 0,  2,  0, 5, 3,     0,     0};
    EXPECT_EQ(OfRound(*round), expected);
    RaiseConveyorLevel(*round);
    EXPECT_EQ(ControllerRound::_pConveyorLevel(), 1);
    // One conveyor level adds 0.1 to the base of 0.5, which shows the fixed increment that the
    // struct above could only report as 0.
    EXPECT_FLOAT_EQ(round->GetConveyorSpeed(), 0.6f);
}

// Test level 4 sets a time limit of 60 and a move limit of 10. The time gains 0.999 and becomes
// 60.999, while the moves stay 10.
TEST_F(RoundSetupTests, ATimeLimitStartsJustBelowTheNextSecondAndTheMoveLimitIsCopied) {
    StartLevel(TestLevel(4));
    EXPECT_TRUE(ControllerRound::_pHasTimeLimit());
    EXPECT_FLOAT_EQ(ControllerRound::_pGameTime(), 60.999f);
    EXPECT_TRUE(ControllerRound::_pHasMovesLimit());
    EXPECT_EQ(ControllerRound::_pMovesRemaining(), 10);
}

// The event follows a level that has a time limit, a move limit and a bonus move, so a value that
// the event start failed to reset would show up in the checks below.
TEST_F(RoundSetupTests, AnEventRoundTakesTheChosenTimedEventsSettings) {
    const TimedEvent* timedEvent = GameData::GetTimedEvent(0);
    ASSERT_NE(timedEvent, nullptr);
    selectedEvent = SelectedEvent::Selection{0, "42"};
    StartLevel(TestLevel(4));
    // Drops the level_start entry of the level before, leaving only what the event start reports.
    analytics.clear();
    StartEvent();
    EXPECT_EQ(ControllerRound::_pEventName(), timedEvent->_pName());
    EXPECT_FLOAT_EQ(ControllerRound::_pConveyorBaseSpeed(), timedEvent->_pConveyorBaseSpeed());
    EXPECT_EQ(ControllerRound::_pNumberOfHands(), timedEvent->_pNumberOfHands());
    EXPECT_EQ(analytics, std::vector<std::string>{"EventRoundStart 42"});
    // After a level with a move limit and bonus moves: neither.
    EXPECT_FALSE(ControllerRound::_pHasMovesLimit());
    EXPECT_FALSE(ControllerRound::_pHasTimeLimit());
    EXPECT_EQ(round->GetBonusMoves(), 0);
    EXPECT_FALSE(ControllerRound::_pHasVines() || ControllerRound::_pHasUfo() || ControllerRound::_pHasFire());
    // An event's joker turned blocker takes the neutral life, whatever the round before left.
    EXPECT_EQ(ControllerRound::_pBlockerLife(), ControllerRound::DEFAULT_BLOCKER_LIFE);
    // Checked on both sides of StartFtue: neither the event's start nor the explicit tutorial call
    // may trigger a stage.
    EXPECT_TRUE(tutorial.empty());
    round->StartFtue();
    EXPECT_TRUE(tutorial.empty());
}

// The fixture's selectedEvent stays empty, so there is no event record to copy and no id to
// report. The vine grow delay is 3 here, not the 2 of a level without a record.
TEST_F(RoundSetupTests, AnEventRoundWithoutAChosenEventKeepsTheFixedEventSettings) {
    StartEvent();
    EXPECT_FLOAT_EQ(ControllerRound::_pConveyorBaseSpeed(), 0.5f);
    EXPECT_EQ(ControllerRound::_pNumberOfHands(), 3);
    EXPECT_TRUE(ControllerRound::_pShowConveyorButton());
    EXPECT_FLOAT_EQ(ControllerRound::_pVineGrowDelay(), 3.0f);
    EXPECT_TRUE(analytics.empty());
    RaiseConveyorLevel(*round);  // one hand per conveyor level
    EXPECT_EQ(ControllerRound::_pConveyorLevel(), 1);
}

// The same level is started twice with its counters changed in between, so a difference afterwards
// can only be something left over from the first round.
TEST_F(RoundSetupTests, StartingARoundClearsTheRoundBefore) {
    StartLevel(TestLevel(7));
    round->HandPlayed(500, static_cast<int>(GameDefines::eHandType::PAIR), -1, {}, 14);
    round->CollectSuit(2);
    round->OnCardDroppedToHand();
    round->BoostUsed(1);
    // These two are set through static members, which outlive a round, so they return to their
    // starting values only if StartRound resets them.
    ControllerRound::_pGems(4);
    ControllerRound::_pDebugCompleteObjectives(true);
    StartLevel(TestLevel(7));
    EXPECT_EQ(ControllerRound::_pScore(), 0);
    EXPECT_EQ(ControllerRound::_pScoreMultiplier(), 1);
    EXPECT_EQ(ControllerRound::_pBestHandScore(), 0u);
    EXPECT_EQ(ControllerRound::_pSuitsS(), 0u);
    EXPECT_EQ(ControllerRound::_pGems(), 0u);
    EXPECT_EQ(ControllerRound::_pConveyorLevel(), 0);
    EXPECT_EQ(round->GetBoostUsedCount(1), 0);
    EXPECT_FALSE(ControllerRound::_pDebugCompleteObjectives());
    // Not everything resets to zero or false: this flag starts as true and the score multiplier
    // starts at 1.
    EXPECT_TRUE(ControllerRound::_pScoreMultiplierDecrease());
}

// The work is split in two: StartRound already leaves a deck of 52 cards, and
// RoundStartCardInitialisation then fills the rack and both index lists, which hold one entry per
// card. Comparing the whole trace also shows that the screen was asked for nothing else.
TEST_F(RoundSetupTests, TheRoundStartBuildsTheDeckFillsTheRackAndStartsTheTutorial) {
    StartLevel(1);
    EXPECT_EQ(deck->GetDeckSize(), 52);
    round->RoundStartCardInitialisation();
    EXPECT_EQ(screen->trace, std::vector<std::string>{"Rack " + GameData::GetLevel(1)->_pRack()});
    EXPECT_EQ(round->_pCardTypeIndex().size(), 52u);
    EXPECT_EQ(round->_pBlindIndex().size(), 52u);
    round->StartFtue();
    EXPECT_EQ(tutorial, std::vector<std::string>{"1 START_LEVEL"});
}

// The level's string is "3 -2 x 5". The x is no number and is skipped, which leaves three bonus
// cards.
TEST_F(RoundSetupTests, BonusMoveCardsCarryTheStringsWholeNumbersInARandomOrder) {
    StartLevel(TestLevel(0));
    round->InitCardTypeIndices();
    size_t bonusCards = 0;
    for (eCardType type : round->_pCardTypeIndex()) bonusCards += type == eCardType::BONUSMOVES ? 1 : 0;
    EXPECT_EQ(bonusCards, 3u);
    std::vector<int> values{round->GetBonusMoves(), round->GetBonusMoves(), round->GetBonusMoves()};
    // The values come out in random order, so they are sorted before the comparison. A further
    // call finds none left and answers 0.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{-2, 3, 5}));
    EXPECT_EQ(round->GetBonusMoves(), 0);
}

// The level asks for 2 gems per deck. One already sits in a slot when the pass is drawn, so the
// pass may hold only 2 - 1 = 1. The drop has to come before InitCardTypeIndices for the held gem
// to count.
TEST_F(RoundSetupTests, TheGemsHeldInTheSlotsComeOffTheNewPass) {
    StartLevel(TestLevel(0));
    HandHolder& slot = AddSlot(0);
    TestDisplayCard& gem = MakeCard("QH");
    gem.InitialiseGem(true);
    Drop(slot, gem);
    ASSERT_EQ(slot.GemsInHand(), 1);
    round->InitCardTypeIndices();
    size_t gems = 0;
    for (eCardType type : round->_pCardTypeIndex()) gems += type == eCardType::GEM ? 1 : 0;
    EXPECT_EQ(gems, 1u);
}

TEST_F(RoundSetupTests, LevelTenDealsTwoGemsFirstOnEveryPass) {
    StartLevel(10);
    // Drawing the pass repeatedly keeps one lucky random placement from passing for the rule.
    for (int pass = 0; pass < 3; ++pass) {
        round->InitCardTypeIndices();
        ASSERT_GE(round->_pCardTypeIndex().size(), 2u);
        EXPECT_EQ(round->_pCardTypeIndex()[0], eCardType::GEM);
        EXPECT_EQ(round->_pCardTypeIndex()[1], eCardType::GEM);
    }
}

TEST_F(RoundSetupTests, MoreBlindsThanRealCardsTurnEveryRealCardFaceDown) {
    deck->CreateDeck("", "", 3, 2);
    StartLevel(TestLevel(0));
    // Starting the level leaves a deck of its own, so the larger one is built again before the
    // blinds are drawn: 52 + 3 + 2 = 57 cards. The level asks for 100 blinds, more than there are
    // cards.
    deck->CreateDeck("", "", 3, 2);
    round->InitBlindIndices();
    const Deck& draw = *deck->_pDeck();
    ASSERT_EQ(round->_pBlindIndex().size(), 57u);
    for (int i = 0; i < draw.DeckSize(); ++i) {
        // The blind list runs parallel to the draw deck, so position i in both is the same card.
        // Real cards have to be blind and the others must not be.
        EXPECT_EQ(round->_pBlindIndex()[static_cast<size_t>(i)], draw.IsCardReal(i)) << i;
    }
}

TEST_F(RoundSetupTests, NegativeCountsAndOutOfRangeSlotAndConveyorSettingsAreRefused) {
    // The capture has to exist before the level starts, or messages logged during the start would
    // be missed.
    engine::LogCapture log;
    StartLevel(TestLevel(2));
    EXPECT_EQ(ControllerRound::_pNumberOfHands(), 3);
    round->InitCardTypeIndices();
    round->InitBlindIndices();
    // With the negative counts used as 0 there is nothing special to place, so the whole pass is
    // regular and face up.
    for (eCardType type : round->_pCardTypeIndex()) EXPECT_EQ(type, eCardType::REGULAR);
    for (bool blind : round->_pBlindIndex()) EXPECT_FALSE(blind);
    EXPECT_EQ(deck->GetDeckSize(), 52);
    // The expected count is exactly one, although the level start and both index draws have run by
    // now.
    EXPECT_EQ(log.Count("ControllerRound - Negative count per deck: var='GemsPerDeck', new=-2; used as 0"), 1u);
    EXPECT_EQ(log.Count("ControllerRound - Negative count per deck: var='JokersPerDeck', new=-3; used as 0"), 1u);
    EXPECT_EQ(log.Count("ControllerRound - Hands per conveyor level below 1: new=0; used as 1"), 1u);
    EXPECT_EQ(log.Count("ControllerRound - Number of hands outside 0..3: new=7; used as 3"), 1u);
    // A claim ends its level-up after one level: no endless loop.
    round->HandPlayed(10, -1, -1, {}, 0);
    EXPECT_EQ(ControllerRound::_pConveyorLevel(), 1);

    StartLevel(TestLevel(3));
    // A count of -1 becomes 3, the same as 7 did: a value outside the range is replaced by 3, not
    // moved to the nearest end.
    EXPECT_EQ(ControllerRound::_pNumberOfHands(), 3);
    round->HandPlayed(10, -1, -1, {}, 0);
    round->HandPlayed(10, -1, -1, {}, 0);
    // With -5 used as 1, each hand raises the conveyor by one level, so two hands give level 2.
    EXPECT_EQ(ControllerRound::_pConveyorLevel(), 2);
    EXPECT_EQ(log.Count("ControllerRound - Hands per conveyor level below 1: new=-5; used as 1"), 1u);
}

TEST_F(RoundSetupTests, ASecondControllerRemovesItself) {
    engine::LogCapture log;
    engine::GameObject& second = engine::GameObject::Create("Second");
    second.AddComponent<ControllerRound>();
    _engine.Step();
    // After a full engine step the instance still has to be the fixture's controller, so the
    // newcomer may neither replace it nor clear it.
    EXPECT_EQ(ControllerRound::_pInstance(), round);
    EXPECT_EQ(log.Count("ControllerRound - Controller already exists, deleting this duplicate: Second"), 1u);
}
