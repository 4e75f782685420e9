/*
 * Tracks level objectives from the start of a level to completion. A table pairs objective kinds
 * with a target and an action that reaches it, and one test runs a fresh level per row, stepping
 * frames so that the round updates its progress, and then reads the parallel lists for completion,
 * progress, fraction and text. The remaining tests cover capping and formatting, the clock behind
 * timed objectives, a target of zero, and levels without objectives. Time counts only after the
 * intro and in the round state, so timed checks end the intro first.
 */
#include "tests/round/RoundTestSupport.h"

#include "round/format/GlobalDefines.h"

#include "utilities/json/JsonExtensions.h"

#include <functional>
#include <string>
#include <vector>

using GameDefines::eHandType;
using GameDefines::eLevelObjective;
using GameDefines::eSuit;
using GameDefines::eValue;

namespace {

using RoundObjectiveTests = RoundTests;

// Goes through the JSON configuration instead of setting fields: SCORE with 5000 becomes {"Type":
// "SCORE", "Count": 5000}. The enum's name therefore has to be the spelling that Configure
// accepts.
Level::LevelObjective MakeObjective(eLevelObjective type, uint64_t count) {
    Level::LevelObjective objective;
    objective.Configure("test",
                        BraskEngine::Extensions::LoadJson(R"({"Type": ")" + std::string(engine::EnumName(type)) +
                                                          R"(", "Count": )" + std::to_string(count) + "}"));
    return objective;
}

int Hand(eHandType type) { return static_cast<int>(type); }

// A claimed hand whose first card has this value.
HandHolder::HandCardList Led(eValue value) {
    auto entry = std::make_shared<HandHolder::HandCard>();
    entry->card = std::make_shared<Card>();
    // The suit is fixed to hearts because the suit objectives go by the suit passed to HandPlayed,
    // not by this card.
    entry->card->SetCard(eSuit::HEARTS, value);
    return {entry};
}

// One objective kind, its target and how the round reaches it through its own operations.
struct Row {
    eLevelObjective type;
    uint64_t target;
    // Receives the fixture as well as the round, since the multiplier row also has to switch a
    // boost on the screen.
    std::function<void(RoundTests&, ControllerRound&)> reach;
};

// The defaults stand for a claim with no single suit, no pair value and a low card that is not an
// ace, so a row passes just the detail its objective looks at.
void Claim(ControllerRound& round, eHandType type, int suit = -1, int pairValue = 0, eValue first = eValue::TWO) {
    round.HandPlayed(100, Hand(type), suit, Led(first), pairValue);
}

std::vector<Row> Rows() {
    // SURVIVE_TIME has an empty action because the frames alone reach it: 0.5 seconds before the
    // action and 4 * 0.5 after it make 2.5, past the target of 2.
    std::vector<Row> rows = {
        {eLevelObjective::SURVIVE_TIME, 2, [](RoundTests&, ControllerRound&) {}},
        {eLevelObjective::SCORE, 5000, [](RoundTests&, ControllerRound& r) { r.HandPlayed(5240.7, 1, -1, {}, 0); }},
        {eLevelObjective::COLLECT_CARDS, 3, [](RoundTests&, ControllerRound&) { ControllerRound::_pCards(3); }},
        {eLevelObjective::COLLECT_HANDS, 2,
         [](RoundTests&, ControllerRound& r) {
             Claim(r, eHandType::PAIR);
             Claim(r, eHandType::FLUSH);
         }},
        {eLevelObjective::COLLECT_A_LOW_STRAIGHT, 1,
         [](RoundTests&, ControllerRound& r) {
             Claim(r, eHandType::STRAIGHT, -1, 0, eValue::TEN);  // ten to ace does not count
             Claim(r, eHandType::STRAIGHT, -1, 0, eValue::ACE_LOW);
         }},
        {eLevelObjective::COLLECT_A_LOW_STRAIGHTFLUSH, 1,
         [](RoundTests&, ControllerRound& r) { Claim(r, eHandType::STRAIGHT_FLUSH, 0, 0, eValue::ACE_LOW); }},
        {eLevelObjective::COLLECT_PAIR_AA, 2,
         [](RoundTests&, ControllerRound& r) {
             // An ace has a high and a low value. The target of 2 is met only if pairs of both
             // count.
             Claim(r, eHandType::PAIR, -1, static_cast<int>(eValue::ACE));
             Claim(r, eHandType::PAIR, -1, static_cast<int>(eValue::ACE_LOW));
         }},
        {eLevelObjective::COLLECT_BOMBS, 1, [](RoundTests&, ControllerRound&) { ControllerRound::_pBombs(1); }},
        {eLevelObjective::GET_MULTIPLIER, 6,
         [](RoundTests& t, ControllerRound& r) {
             Claim(r, eHandType::PAIR);
             Claim(r, eHandType::PAIR);  // multiplier 3, doubled under FRENZY
             t.screen->SetBoost(GameDefines::eBoost::FRENZY, true);
         }},
        {eLevelObjective::COLLECT_GEMS, 4, [](RoundTests&, ControllerRound&) { ControllerRound::_pGems(4); }},
        {eLevelObjective::GET_ONE_HAND_SCORE, 600,
         [](RoundTests&, ControllerRound& r) { r.HandPlayed(612.9, 1, -1, {}, 0); }},
        {eLevelObjective::COLLECT_DYNAMITE, 1, [](RoundTests&, ControllerRound&) { ControllerRound::_pDynamite(1); }},
        {eLevelObjective::REMOVE_BLOCKERS, 2, [](RoundTests&, ControllerRound&) { ControllerRound::_pBlockers(2); }},
        {eLevelObjective::REMOVE_VINES, 2, [](RoundTests&, ControllerRound&) { ControllerRound::_pVines(2); }},
        {eLevelObjective::UFO_ZAPCARDS, 1, [](RoundTests&, ControllerRound&) { ControllerRound::_pUfoZaps(1); }},
        {eLevelObjective::COLLECT_BUBBLES, 1, [](RoundTests&, ControllerRound&) { ControllerRound::_pBubbleCards(1); }},
        {eLevelObjective::FLOAT_CARDS, 1, [](RoundTests&, ControllerRound&) { ControllerRound::_pFloatCards(1); }},
        {eLevelObjective::FLOAT_ACES, 1, [](RoundTests&, ControllerRound&) { ControllerRound::_pFloatAces(1); }},
        {eLevelObjective::MOVES, 3,
         [](RoundTests&, ControllerRound& r) {
             for (int i = 0; i < 3; ++i) r.OnCardDroppedToHand();
         }},
        {eLevelObjective::JOKERS, 1, [](RoundTests&, ControllerRound&) { ControllerRound::_pJokers(1); }},
    };
    // Per suit, in the order D, H, S, C.
    for (int suit = 0; suit < 4; ++suit) {
        // Relies on the enum listing the four suits of a group next to each other: suit 2 added to
        // COLLECT_D gives the spades entry.
        const auto offset = [suit](eLevelObjective first) {
            return static_cast<eLevelObjective>(static_cast<int>(first) + suit);
        };
        rows.push_back({offset(eLevelObjective::COLLECT_D), 2, [suit](RoundTests&, ControllerRound& r) {
                            // Collected twice for a target of 2, so a suit counted once or booked
                            // under another suit leaves the row incomplete.
                            r.CollectSuit(suit);
                            r.CollectSuit(suit);
                        }});
        rows.push_back({offset(eLevelObjective::COLLECT_D_FLUSH), 1,
                        [suit](RoundTests&, ControllerRound& r) { Claim(r, eHandType::FLUSH, suit); }});
        // A royal flush is a straight flush too.
        rows.push_back({offset(eLevelObjective::COLLECT_D_STRAIGHTFLUSH), 2, [suit](RoundTests&, ControllerRound& r) {
                            Claim(r, eHandType::STRAIGHT_FLUSH, suit);
                            Claim(r, eHandType::ROYAL_FLUSH, suit);
                        }});
        rows.push_back({offset(eLevelObjective::COLLECT_D_ROYALFLUSH), 1,
                        [suit](RoundTests&, ControllerRound& r) { Claim(r, eHandType::ROYAL_FLUSH, suit); }});
    }
    // Per hand type, from a pair to a royal flush.
    for (int type = Hand(eHandType::PAIR); type <= Hand(eHandType::ROYAL_FLUSH); ++type) {
        // The arithmetic needs PAIR to have the value 1, so that a pair lands on COLLECT_PAIR
        // itself, and needs both enums to list the hands in the same order.
        rows.push_back({static_cast<eLevelObjective>(static_cast<int>(eLevelObjective::COLLECT_PAIR) + type - 1), 1,
                        [type](RoundTests&, ControllerRound& r) {
                            // The straight flush row is reached with a royal flush, which has to
                            // count for both kinds; the other rows claim their own type.
                            Claim(r, static_cast<eHandType>(type == Hand(eHandType::STRAIGHT_FLUSH)
                                                                ? Hand(eHandType::ROYAL_FLUSH)
                                                                : type));
                        }});
    }
    return rows;
}

}  // namespace

TEST_F(RoundObjectiveTests, EveryObjectiveKindIsTrackedToCompletion) {
    const std::vector<Row> rows = Rows();
    // Indexed by the enum's value up to JOKERS. A kind in that range without a row fails the last
    // check, while a kind added after JOKERS needs this size raised.
    std::vector<bool> covered(static_cast<size_t>(eLevelObjective::JOKERS) + 1, false);
    covered[0] = true;  // NONE counts nothing: see the target-0 test
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(engine::EnumName(row.type)));
        covered[static_cast<size_t>(row.type)] = true;
        // The multiplier row leaves FRENZY on, so it is switched off before the next row starts.
        screen->SetBoost(GameDefines::eBoost::FRENZY, false);
        // The intro has to be over, or the survival clock would stand still and its row could not
        // complete.
        screen->SetIntro(false, true);
        StartLevel(100000, {MakeObjective(row.type, row.target)});
        // One frame before the action proves that the objective is not met from the start; for
        // SURVIVE_TIME that is 0.5 of 2 seconds.
        _engine.Step(0.5);
        EXPECT_FALSE((*ControllerRound::_pObjectivesComplete())[0]);
        EXPECT_FALSE(round->LevelObjectivesComplete());
        // Drops whatever the start of the level recorded, leaving the completion as the one
        // expected entry.
        analytics.clear();
        row.reach(*this, *round);
        // Several frames run after the target is met, so the comparison of the analytics also
        // shows that completion is reported once and not per frame.
        for (int frame = 0; frame < 4; ++frame) _engine.Step(0.5);
        EXPECT_TRUE((*ControllerRound::_pObjectivesComplete())[0]);
        // Holds for rows that overshoot too: a score of 5240.7 reads 5000 and a hand of 612.9
        // reads 600.
        EXPECT_EQ((*ControllerRound::_pObjectivesProgress())[0], row.target);
        EXPECT_FLOAT_EQ((*ControllerRound::_pObjectivesProgressValue())[0], 1.0f);
        EXPECT_TRUE(round->LevelObjectivesComplete());
        EXPECT_EQ(analytics,
                  std::vector<std::string>{"objectiveComplete 100000 " + std::string(engine::EnumName(row.type))});
    }
    // The index in a failure message is the enum value of the kind that has no row.
    for (size_t i = 0; i < covered.size(); ++i) EXPECT_TRUE(covered[i]) << i;
}

TEST_F(RoundObjectiveTests, ProgressIsCappedAtTheTargetAndWrittenOut) {
    screen->SetIntro(false, true);
    StartLevel(100000, {MakeObjective(eLevelObjective::SCORE, 5000), MakeObjective(eLevelObjective::SURVIVE_TIME, 60),
                        MakeObjective(eLevelObjective::COLLECT_CARDS, 10)});
    round->HandPlayed(5240.7, 1, -1, {}, 0);
    ControllerRound::_pCards(4);
    // 25 frames of half a second make 12.5 seconds, which count and print as 12.
    for (int frame = 0; frame < 25; ++frame) _engine.Step(0.5);
    // Only the score is written with the coloured number format; time and cards are plain text.
    const auto cyan = [](double value) {
        return GameDefines::GlobalDefines::DoubleToFormattedString(value, engine::Color::CYAN);
    };
    EXPECT_EQ(*ControllerRound::_pObjectivesProgressString(),
              (std::vector<std::string>{cyan(5000) + " / " + cyan(5000), "12s / 60s", "4 / 10"}));
    EXPECT_EQ(*ControllerRound::_pObjectivesProgress(), (std::vector<uint64_t>{5000, 12, 4}));
    EXPECT_FLOAT_EQ((*ControllerRound::_pObjectivesProgressValue())[2], 0.4f);
    // The score has reached its target but time and cards have not, and the level needs the whole
    // list.
    EXPECT_FALSE(round->LevelObjectivesComplete());
    // The debug switch meets every objective.
    ControllerRound::_pDebugCompleteObjectives(true);
    // The switch is followed by a frame because completion is worked out in the round's update.
    _engine.Step(0.1);
    EXPECT_TRUE(round->LevelObjectivesComplete());
}

TEST_F(RoundObjectiveTests, TheClockOfObjectivesRunsOnlyAfterTheIntroAndInTheRound) {
    StartLevel(1);
    screen->SetIntro(true, true);
    // This second passes during the intro and must not be counted.
    _engine.Step(1);
    EXPECT_FLOAT_EQ(ControllerRound::_pGameTimeElapsed(), 0.0f);
    screen->SetIntro(false, true);
    _engine.Step(1);
    EXPECT_FLOAT_EQ(ControllerRound::_pGameTimeElapsed(), 1.0f);
    flow->SetGameFlowState(ControllerGameFlow::eGameFlowState::PAUSE);
    // The clock keeps its 1 second through the pause instead of running on or starting over.
    _engine.Step(1);
    EXPECT_FLOAT_EQ(ControllerRound::_pGameTimeElapsed(), 1.0f);
}

TEST_F(RoundObjectiveTests, AnObjectiveWithTargetZeroIsCompleteAtOnceWithAFullFraction) {
    // Zero of zero has no fraction to compute, so the round has to answer 1 for it and treat the
    // objective as met.
    StartLevel(100000, {MakeObjective(eLevelObjective::NONE, 0)});
    _engine.Step();
    EXPECT_TRUE((*ControllerRound::_pObjectivesComplete())[0]);
    EXPECT_FLOAT_EQ((*ControllerRound::_pObjectivesProgressValue())[0], 1.0f);
    EXPECT_EQ((*ControllerRound::_pObjectivesProgressString())[0], "0 / 0");
    EXPECT_TRUE(round->LevelObjectivesComplete());
}

TEST_F(RoundObjectiveTests, ALevelWithoutObjectivesIsCompleteAndNoRoundYetIsNot) {
    EXPECT_FALSE(round->LevelObjectivesComplete());  // no round yet
    StartLevel(100000);                              // a level without an objectives list
    // The list exists but is empty, so nothing is left to meet. That differs from the first check,
    // where no level had been started and the answer is false.
    EXPECT_TRUE(ControllerRound::_pObjectivesComplete()->empty());
    EXPECT_TRUE(round->LevelObjectivesComplete());
}
