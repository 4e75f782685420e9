#include "tests/round/RoundTestSupport.h"

#include <string>
#include <vector>

namespace {

using RoundHazardTests = RoundTests;

// The moves (1-based) of the first `moves` moves on which the step left this trace entry.
template <class Step>
std::vector<int> MovesWith(RoundScreen& screen, int moves, const std::string& entry, Step step) {
    // The trace is emptied before a step, so an entry found afterwards belongs to that move. An
    // entry left twice in one move still lists the move once.
    std::vector<int> found;
    for (int move = 1; move <= moves; ++move) {
        screen.trace.clear();
        step();
        if (screen.Count(entry) > 0) found.push_back(move);
    }
    return found;
}

}  // namespace

TEST_F(RoundHazardTests, EveryDropCountsAMoveAndTheHazardsStepInTheirOrder) {
    StartLevel(TestLevel(8));
    HandHolder& slot = AddSlot(0);
    TestDisplayCard& target = MakeCard("9S");
    // One card is the candidate for four hazards, so a single drop can show their effects
    // together.
    screen->vineCards = screen->bubbleCards = screen->ufoCards = screen->fireCards = {&target};
    screen->trace.clear();
    Drop(slot, MakeCard("QH"));
    // The hazards step after the slots' ticks and before the move is counted.
    EXPECT_EQ(screen->trace, (std::vector<std::string>{"hazards, 10 moves left", "Vine candidates", "UFONewPosition",
                                                       "Bubble candidates", "BubbleEffects 10", "Fire candidates",
                                                       "Swirl", "Glow off", "MagicBlast", "Avalanche1"}));
    // The trace above still reports 10 moves left, and the counter reads 9 once the drop is
    // finished.
    EXPECT_EQ(ControllerRound::_pMovesRemaining(), 9);
    EXPECT_TRUE(target._hasVine);
    EXPECT_FLOAT_EQ(target._vineLife, ControllerRound::_pVineMaxLife());
    EXPECT_TRUE(target._hasBubble);
    EXPECT_EQ(target._bubbleCounter, ControllerRound::_pBubbleHold());
    ASSERT_EQ(effects->Count("FireBall"), 1u);
    EXPECT_FLOAT_EQ(effects->Find("FireBall")->scale, 1.2f);
    EXPECT_EQ(effects->Find("FireBall")->card, &target);
}

TEST_F(RoundHazardTests, TheMoveLimitCountsDownAndStopsAtZero) {
    StartLevel(TestLevel(4));
    // Twelve drops are more than this level's limit, so the extra ones must leave the counter at 0
    // instead of running below it.
    for (int move = 0; move < 12; ++move) round->OnCardDroppedToHand();
    EXPECT_EQ(ControllerRound::_pMovesRemaining(), 0);
    // A bonus-move card gives moves back.
    ControllerRound::_pMovesRemaining(ControllerRound::_pMovesRemaining() + 3);
    // Three moves were given back on top of 0, and this drop uses one, leaving 2.
    round->OnCardDroppedToHand();
    EXPECT_EQ(ControllerRound::_pMovesRemaining(), 2);
}

TEST_F(RoundHazardTests, VinesGrowEveryThirdMoveAndRetryWithoutACandidate) {
    StartLevel(TestLevel(1));
    TestDisplayCard& card = MakeCard("9S");
    screen->vineCards = {};
    std::vector<int> grown;
    for (int move = 1; move <= 10; ++move) {
        // The growth due on move 3 finds no card and is tried again on move 4. The count of three
        // restarts from the growth, giving 7 and 10 and not 6 and 9.
        screen->vineCards = move == 3 ? std::vector<DisplayCard*>{} : std::vector<DisplayCard*>{&card};
        // The card is cleared before the update so that a vine seen afterwards was grown on this
        // move.
        card._hasVine = false;
        round->UpdateVines();
        if (card._hasVine) grown.push_back(move);
    }
    EXPECT_EQ(grown, (std::vector<int>{4, 7, 10}));
}

TEST_F(RoundHazardTests, AVineOverACardInASlotReEvaluatesThatSlot) {
    StartLevel(TestLevel(8));
    HandHolder& slot = AddSlot(0);
    TestDisplayCard& queen = MakeCard("QS");
    Drop(slot, MakeCard("QH"));
    // The two queens form a pair until the vine takes one of them out.
    Drop(slot, queen);
    ASSERT_EQ(slot._pHandType(), GameDefines::eHandType::PAIR);
    screen->vineCards = {&queen};
    // No card is dropped here, so the slot's hand type can change only if the vine update
    // evaluates the slot again.
    round->UpdateVines();
    EXPECT_TRUE(queen._hasVine);
    EXPECT_EQ(slot._pHandType(), GameDefines::eHandType::NO_HAND) << "a card under a vine is out of the hand";
}

TEST_F(RoundHazardTests, TheUfoMovesEveryMoveTargetsOneMoveAheadAndZapsATargetStillThere) {
    StartLevel(TestLevel(1));
    TestDisplayCard& card = MakeCard("9S");
    screen->ufoCards = {&card};
    // The cycle is four moves long, with the target chosen on the third and the zap on the fourth.
    // Eight moves are two full cycles, so the checks below start at the beginning of a third.
    EXPECT_EQ(MovesWith(*screen, 8, "UFONewPosition", [&] { round->UpdateUfo(); }),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(card._ufoZap);
    // Move 3 of the next cycle targets again; a target that left play by move 4 is not zapped.
    card._ufoZap = false;
    for (int move = 1; move <= 3; ++move) round->UpdateUfo();
    EXPECT_EQ(screen->ufoSelected, &card);
    // Clearing the mark is how the test makes the selected card leave play between targeting and
    // firing.
    card._ufoTarget = false;
    screen->trace.clear();
    round->UpdateUfo();
    EXPECT_FALSE(card._ufoZap);
    EXPECT_EQ(screen->Count("UFOSetFiring"), 0u);
}

TEST_F(RoundHazardTests, TheVolcanoWarnsOneMoveBeforeTheFireball) {
    StartLevel(TestLevel(1));
    TestDisplayCard& card = MakeCard("9S");
    screen->fireCards = {&card};
    // The eruptions are five moves apart, and by move 10 both fireballs that they announce have
    // been launched.
    EXPECT_EQ(MovesWith(*screen, 10, "VolcanoErupt", [&] { round->UpdateFire(); }), (std::vector<int>{4, 9}));
    EXPECT_EQ(effects->Count("FireBall"), 2u);
}

TEST_F(RoundHazardTests, BubblesLiftACardEveryThirdMove) {
    StartLevel(TestLevel(1));
    TestDisplayCard& card = MakeCard("9S");
    screen->bubbleCards = {&card};
    EXPECT_EQ(MovesWith(*screen, 9, "BubbleEffects 10", [&] { round->UpdateBubbles(); }), (std::vector<int>{3, 6, 9}));
}

TEST_F(RoundHazardTests, TheFairyRestsShowsItselfGlowsAndShufflesAndAClaimChasesItAway) {
    StartLevel(TestLevel(1));
    std::vector<std::string> moves;
    for (int move = 1; move <= 10; ++move) {
        screen->trace.clear();
        round->UpdateShuffle();
        std::string text;
        // The entries of one move are joined into one string, so the comparison below checks both
        // their order and that nothing else was recorded.
        for (const std::string& entry : screen->trace) text += (text.empty() ? "" : ", ") + entry;
        moves.push_back(text);
    }
    const std::string rest = "Fairy 0, Glow off";
    const std::string out = "Fairy -1, Glow off";
    // Five moves of rest, three with the fairy out, one with the glow on, then the shuffle on move
    // 10, after which the cycle starts over.
    EXPECT_EQ(moves, (std::vector<std::string>{rest, rest, rest, rest, rest, out, out, out, "Fairy -1, Glow on",
                                               "Swirl, Glow off, MagicBlast"}));
    for (int move = 1; move <= 7; ++move) round->UpdateShuffle();  // the fairy is out on move 7
    // With the multiplier locked the claim leaves no Pulse entry, and the trace holds just the
    // fairy's own reaction.
    multiplierUnlocked = false;
    screen->trace.clear();
    round->HandPlayed(10, -1, -1, {}, 0);
    EXPECT_EQ(screen->trace, (std::vector<std::string>{"Fairy 0", "Glow off"}));
    // Without the claim the shuffle would come three moves later, on move 10 of the running cycle.
    // It takes ten more, so the claim restarts the whole cycle.
    EXPECT_EQ(MovesWith(*screen, 10, "Swirl", [&] { round->UpdateShuffle(); }), (std::vector<int>{10}));
}

TEST_F(RoundHazardTests, TheAvalancheWarnsAtItsHoldAndFallsAtZero) {
    StartLevel(TestLevel(1));
    // The warning comes two moves ahead of the fall: 6 and 14 against 8 and 16, in a cycle of
    // eight.
    EXPECT_EQ(MovesWith(*screen, 16, "Avalanche1", [&] { round->UpdateAvalanche(); }), (std::vector<int>{6, 14}));
    // The level is started again so that the second count also begins at move 1.
    StartLevel(TestLevel(1));
    EXPECT_EQ(MovesWith(*screen, 16, "Avalanche2", [&] { round->UpdateAvalanche(); }), (std::vector<int>{8, 16}));
}

TEST_F(RoundHazardTests, AnAvalancheHoldOfZeroOnlyWarnsOnce) {
    StartLevel(TestLevel(5));
    // The cycle does not repeat here: one warning on move 3, no second one in ten moves, and no
    // fall in the check after it.
    EXPECT_EQ(MovesWith(*screen, 10, "Avalanche1", [&] { round->UpdateAvalanche(); }), (std::vector<int>{3}));
    StartLevel(TestLevel(5));
    EXPECT_TRUE(MovesWith(*screen, 10, "Avalanche2", [&] { round->UpdateAvalanche(); }).empty());
}

TEST_F(RoundHazardTests, HazardsOffForTheRoundDoNothing) {
    StartLevel(1);
    TestDisplayCard& card = MakeCard("9S");
    // Candidates are on offer, so the empty trace comes from the hazards being off and not from a
    // lack of cards.
    screen->vineCards = screen->bubbleCards = screen->ufoCards = screen->fireCards = {&card};
    // Twenty moves cover two rounds of the fairy's ten-move cycle, the longest seen in these
    // tests.
    for (int move = 0; move < 20; ++move) {
        round->UpdateVines();
        round->UpdateUfo();
        round->UpdateBubbles();
        round->UpdateFire();
        round->UpdateShuffle();
        round->UpdateAvalanche();
    }
    EXPECT_TRUE(screen->trace.empty());
}
