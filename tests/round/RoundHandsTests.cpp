/*
 * Checks what claimed hands do to a round: conveyor level, score, multiplier, objectives, best
 * hand, suit and boost counters, and the payout at the end. Tests start a level or event through
 * the shared fixture, call HandPlayed directly instead of dropping cards, and step the engine
 * where time matters. Results are read from ControllerRound's static properties or from the wallet
 * and highScores lists of the fixture. The last test removes the controller and reads the same
 * properties without it.
 */
#include "tests/round/RoundTestSupport.h"

#include "utilities/json/JsonExtensions.h"

#include <cmath>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

using GameDefines::eHandType;

namespace {

using RoundHandsTests = RoundTests;

// HandPlayed takes the hand type as an int, so the enum is converted here.
int Hand(eHandType type) { return static_cast<int>(type); }

}  // namespace

TEST_F(RoundHandsTests, ClaimsRaiseTheConveyorLevelEveryFewHands) {
    StartLevel(TestLevel(7));  // two hands per conveyor level
    // Five claims at two hands per level: the second and fourth raise the level to 2, and the
    // fifth is half of the next step, hence 0.5.
    for (int i = 0; i < 5; ++i) round->HandPlayed(100, Hand(eHandType::PAIR), -1, {}, 0);
    EXPECT_EQ(ControllerRound::_pConveyorLevel(), 2);
    EXPECT_FLOAT_EQ(ControllerRound::_pConveyorHandsProgress(), 0.5f);
    EXPECT_DOUBLE_EQ(ControllerRound::_pScore(), 500);
    // Outside GAME_ROUND a claim is booked but raises neither the level nor the multiplier.
    flow->SetGameFlowState(ControllerGameFlow::eGameFlowState::PRE_LEVEL_COMPLETE);
    // The value is taken after the state change, so the comparison covers just the two claims that
    // follow.
    const double multiplier = ControllerRound::_pScoreMultiplier();
    round->HandPlayed(100, Hand(eHandType::PAIR), -1, {}, 0);
    round->HandPlayed(100, Hand(eHandType::PAIR), -1, {}, 0);
    EXPECT_EQ(ControllerRound::_pConveyorLevel(), 2);
    EXPECT_EQ(ControllerRound::_pScoreMultiplier(), multiplier);
}

TEST_F(RoundHandsTests, TheMultiplierGrowsPerClaimAndFallsBackAfterItsCooldown) {
    StartLevel(TestLevel(7));  // cooldown 8 seconds
    // The multiplier starts at 1 and gains 1 per claim, giving 4 after three. Nine seconds pass in
    // total, more than the cooldown of 8, so it survives because a claim restarts the timer: 3
    // seconds after the last one, 5 of 8 remain.
    for (int i = 0; i < 3; ++i) {
        screen->trace.clear();
        round->HandPlayed(100, Hand(eHandType::PAIR), -1, {}, 0);
        EXPECT_EQ(screen->Count("Pulse 0.200000"), 1u);
        _engine.Step(3);
    }
    EXPECT_EQ(ControllerRound::_pScoreMultiplier(), 4);
    EXPECT_NEAR(ControllerRound::_pScoreMultiplierTimerNormalised(), 5.0f / 8.0f, 1e-5);
    // Now 3 + 6 = 9 seconds have passed since the last claim, and the multiplier drops from 4
    // straight to 1, not by one step.
    _engine.Step(6);
    EXPECT_EQ(ControllerRound::_pScoreMultiplier(), 1);
    // Without the cooldown switch the multiplier holds.
    round->HandPlayed(100, Hand(eHandType::PAIR), -1, {}, 0);
    // Twenty seconds is well past the cooldown, so the 2 from the claim above is held by this
    // switch alone.
    ControllerRound::_pScoreMultiplierDecrease(false);
    _engine.Step(20);
    EXPECT_EQ(ControllerRound::_pScoreMultiplier(), 2);
}

TEST_F(RoundHandsTests, TheMultiplierStopsAtTheDesignDataCapAndNeedsItsFeature) {
    StartLevel(TestLevel(7));
    const double cap = GameData::_pInstance()->_pScoreMultiplierMaxAmount();
    for (int i = 0; i < 40; ++i) round->HandPlayed(1, Hand(eHandType::PAIR), -1, {}, 0);
    // A fractional cap is rounded up: a cap of 4.5 would let the multiplier reach 5.
    EXPECT_EQ(ControllerRound::_pScoreMultiplier(), std::ceil(cap));
    StartLevel(TestLevel(7));
    multiplierUnlocked = false;
    round->HandPlayed(1, Hand(eHandType::PAIR), -1, {}, 0);
    EXPECT_EQ(ControllerRound::_pScoreMultiplier(), 1);
}

TEST_F(RoundHandsTests, ARoyalFlushCountsAsAStraightFlushOfItsSuitToo) {
    using GameDefines::eLevelObjective;
    // Each objective asks for one hand; what a royal flush of hearts counts towards shows in its progress.
    const std::pair<eLevelObjective, uint64_t> expected[] = {
        {eLevelObjective::COLLECT_ROYALFLUSH, 1},      {eLevelObjective::COLLECT_STRAIGHTFLUSH, 1},
        {eLevelObjective::COLLECT_H_ROYALFLUSH, 1},    {eLevelObjective::COLLECT_H_STRAIGHTFLUSH, 1},
        {eLevelObjective::COLLECT_H_FLUSH, 0},         {eLevelObjective::COLLECT_FLUSH, 0},
        {eLevelObjective::COLLECT_D_STRAIGHTFLUSH, 0}, {eLevelObjective::COLLECT_STRAIGHT, 0},
    };
    std::vector<Level::LevelObjective> objectives;
    for (const auto& [type, progress] : expected) {
        Level::LevelObjective objective;
        // The objective is built from JSON with the enum's own name as its type, for example
        // COLLECT_FLUSH with a count of 1.
        objective.Configure("test", BraskEngine::Extensions::LoadJson(
                                        R"({"Type": ")" + std::string(engine::EnumName(type)) + R"(", "Count": 1})"));
        objectives.push_back(objective);
    }
    StartLevel(TestLevel(7), objectives);
    round->HandPlayed(900, Hand(eHandType::ROYAL_FLUSH), static_cast<int>(GameDefines::eSuit::HEARTS), {}, 0);
    // No frame is stepped in this test, so the progress is refreshed by hand before it is read.
    round->UpdateObjectives();
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(ControllerRound::_pObjectivesProgress()->at(i), expected[i].second)
            << engine::EnumName(expected[i].first);
    }
    // A claim without a valid hand type still adds its points, 900 + 50 = 950, while the best hand
    // stays at the larger 900.
    round->HandPlayed(50, Hand(eHandType::INVALID), -1, {}, 0);
    EXPECT_EQ(ControllerRound::_pBestHandScore(), 900u);
    EXPECT_DOUBLE_EQ(ControllerRound::_pScore(), 950);
    // Suit 1 is hearts. The indices 4 and -1 lie outside the four suits and must be ignored, not
    // written past the counters.
    round->CollectSuit(1);
    round->CollectSuit(4);
    round->CollectSuit(-1);
    EXPECT_EQ(ControllerRound::_pSuitsH(), 1u);
    EXPECT_EQ(round->GetSuit(4), 0u);
}

TEST_F(RoundHandsTests, BoostsUsedAreCountedPerBoost) {
    StartLevel(1);
    round->BoostUsed(2);
    round->BoostUsed(2);
    round->BoostUsed(4);
    // Neither 4 nor -1 is a counted boost index; the zero read back for boost 0 shows that -1 is
    // not booked there instead.
    round->BoostUsed(-1);
    EXPECT_EQ(round->GetBoostUsedCount(2), 2);
    EXPECT_EQ(round->GetBoostUsedCount(4), 0);
    EXPECT_EQ(round->GetBoostUsedCount(0), 0);
}

TEST_F(RoundHandsTests, TheRoundPaysOutAsItsKindAndTheUnlocksSay) {
    struct Case {
        bool event;
        bool collections;
        std::vector<std::string> wallet;
        size_t highScores;
    };
    // A level pays coins and gems only with collections unlocked but records its high score either
    // way. An event pays its gems regardless of the unlock, and gives neither coins nor a high
    // score.
    const Case cases[] = {
        {false, true, {"coins 120", "gems 3"}, 1},
        {false, false, {}, 1},
        {true, true, {"gems 3"}, 0},
        {true, false, {"gems 3"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + std::to_string(c.collections));
        wallet.clear();
        highScores.clear();
        collectionsUnlocked = c.collections;
        if (c.event) {
            StartEvent();
        } else {
            StartLevel(12);
        }
        // The fraction is cut off, not rounded: 1234.9 is recorded as the high score 1234.
        round->HandPlayed(1234.9, Hand(eHandType::PAIR), -1, {}, 0);
        ControllerRound::_pCoins(120);
        ControllerRound::_pGems(3);
        round->EndRoundUpdateCollections(true);
        EXPECT_EQ(wallet, c.wallet);
        ASSERT_EQ(highScores.size(), c.highScores);
        if (c.highScores > 0) {
            EXPECT_EQ(highScores[0].level, 12);
            EXPECT_EQ(highScores[0].score, 1234u);
            EXPECT_FALSE(highScores[0].forceSet);
        }
    }
}

TEST_F(RoundHandsTests, WithoutAControllerThePropertiesAnswerTheirNeutralValues) {
    // From here the round pointer of the fixture is dead, so the checks go through the static
    // properties.
    engine::DestroyImmediate(&round->GetGameObject());
    EXPECT_EQ(ControllerRound::_pInstance(), nullptr);
    EXPECT_EQ(ControllerRound::_pNumberOfHands(), 3);
    EXPECT_FLOAT_EQ(ControllerRound::_pConveyorBaseSpeed(), 0.2f);
    EXPECT_EQ(ControllerRound::_pBlockerLife(), 5);
    EXPECT_FLOAT_EQ(ControllerRound::_pVineMaxLife(), 5);
    EXPECT_FLOAT_EQ(ControllerRound::_pVineGrowRate(), 3);
    EXPECT_FLOAT_EQ(ControllerRound::_pVineGrowDelay(), 3);
    EXPECT_TRUE(ControllerRound::_pScoreMultiplierDecrease());
    EXPECT_EQ(ControllerRound::_pObjectives(), nullptr);
    EXPECT_EQ(ControllerRound::_pObjectivesComplete(), nullptr);
    EXPECT_EQ(ControllerRound::_pEventName(), "");
    EXPECT_EQ(ControllerRound::_pScore(), 0);
    // Without a controller there is nowhere to keep the value, so the setter drops it and the
    // getter still answers 0.
    ControllerRound::_pScore(5);
    EXPECT_EQ(ControllerRound::_pScore(), 0);
}
