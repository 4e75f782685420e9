/*
 * Checks the shipped design data for rules that the game's types imply: complete lists, a fixed
 * order, example hands that really form their hand, and prices the lessons can cover. Each test
 * loads one asset through the fixture, which rejects a load that logs errors, and then walks its
 * entries. Example hands go through the game's own card parsing and evaluation, so data and rules
 * are tested against each other.
 */
#include "round/cards/Card.h"
#include "round/cards/DeckString.h"
#include "round/cards/HandEvaluation.h"
#include "round/data/DataAsset.h"
#include "round/data/HandInfoData.h"
#include "round/data/HandScoreData.h"
#include "round/data/ObjectiveData.h"
#include "round/data/TimedEventData.h"
#include "round/data/UpgradeData.h"
#include "tests/round/DataTestSupport.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using GameDefines::eHandType;
using GameDefines::eLevelObjective;
using GameDefines::eUpgradeType;

namespace {

// The game's own design data, read from the project's assets.
class DataSetTests : public ::testing::Test {
protected:
    DataSetTests() : _engine(ProjectAssetSettings()) {}

    template <class T>
    DataAsset<T> Load(const std::string& path) {
        // The capture opens before the load so that errors logged while reading count as failures,
        // even when an asset comes back.
        engine::LogCapture log;
        DataAsset<T> asset = DataAsset<T>::Load(path, _context);
        EXPECT_EQ(log.CountOfType(engine::LogType::Error), 0u) << path;
        // A fatal assertion cannot be used in a function that returns a value, so this only
        // records the failure. Callers assert again before they dereference the asset.
        EXPECT_TRUE(asset) << path;
        return asset;
    }

    engine::Engine _engine;
    NoReferences _context;
};

// The claimable hand types, PAIR to ROYAL_FLUSH.
std::vector<eHandType> ClaimableHands() {
    std::vector<eHandType> hands;
    // Stepping through the integers relies on these types having consecutive values. The last one
    // is included.
    for (int type = static_cast<int>(eHandType::PAIR); type <= static_cast<int>(eHandType::ROYAL_FLUSH); ++type) {
        hands.push_back(static_cast<eHandType>(type));
    }
    return hands;
}

// Counts the cards that make up the hand, without the side cards that fill it to five: two pair is
// 4. Hands not named here, such as a flush or a full house, use all five.
int CardsInHand(eHandType handType) {
    switch (handType) {
        case eHandType::PAIR: return 2;
        case eHandType::THREE_OF_A_KIND: return 3;
        case eHandType::TWO_PAIR:
        case eHandType::FOUR_OF_A_KIND: return 4;
        default: return 5;
    }
}

// Evaluates an example hand as a slot would: five cards in the example's order.
eHandType EvaluateExample(const std::string& example) {
    std::vector<std::shared_ptr<Card>> cards;
    for (const Card::Code code : DeckString::CodesFromLast(example)) {
        auto card = std::make_shared<Card>();
        card->SetCard(code.suit, code.value);
        // The codes arrive last card first, so inserting each at the front restores the written
        // order.
        cards.insert(cards.begin(), card);
    }
    EXPECT_EQ(cards.size(), 5u) << example;
    // Evaluation is given sorted cards, so the sort has to come first. The mask it fills in is not
    // used here; the written masks are checked by their count of marked cards.
    Card::SortHandForEvaluation(cards);
    int mask = 0;
    return Card::EvaluateHand(&cards, mask);
}

}  // namespace

TEST_F(DataSetTests, HandScoresCoverEveryClaimableHandOnce) {
    const auto scores = Load<HandScoreData>("Data/HandScoreData");
    ASSERT_TRUE(scores);
    std::vector<eHandType> types;
    for (const HandScore& score : scores->_pHandScores()) {
        types.push_back(score._pHandType());
        EXPECT_EQ(score._pCardScores().size(), 14u);
        EXPECT_GT(score._pBaseScore(), 0);
        EXPECT_GT(score._pCoinBonus(), 0u);
    }
    // One comparison covers three rules: no hand type is missing, none is repeated, and they stand
    // in enumeration order.
    EXPECT_EQ(types, ClaimableHands());
}

TEST_F(DataSetTests, HandInfoExamplesFormTheirHandsAndTheirMasksMarkTheHandsCards) {
    const auto info = Load<HandInfoData>("Data/HandInfoData");
    ASSERT_TRUE(info);
    std::vector<eHandType> types;
    for (const HandInfo& hand : info->_pHandInfo()) {
        types.push_back(hand._pHandType());
        const std::pair<std::string, std::string> examples[] = {{hand._pHandExample1(), hand._pHandExampleMask1()},
                                                                {hand._pHandExample2(), hand._pHandExampleMask2()},
                                                                {hand._pHandExample3(), hand._pHandExampleMask3()}};
        for (const auto& [example, mask] : examples) {
            EXPECT_EQ(EvaluateExample(example), hand._pHandType()) << example;
            ASSERT_EQ(mask.size(), 5u) << example;
            // A '0' marks a card outside the hand and any other character one inside it. For a
            // PAIR, three zeros leave 5 - 3 = 2 marked cards.
            EXPECT_EQ(5 - std::count(mask.begin(), mask.end(), '0'), CardsInHand(hand._pHandType())) << example;
        }
    }
    EXPECT_EQ(types, ClaimableHands());
}

TEST_F(DataSetTests, ObjectivesDescribeEveryObjectiveKindOnce) {
    const auto objectives = Load<ObjectiveData>("Data/ObjectiveData");
    ASSERT_TRUE(objectives);
    std::set<eLevelObjective> kinds;
    for (const Objective& objective : objectives->_pObjectives()) {
        // The insert reports false for a kind already seen, and the message then names the
        // repeated one.
        EXPECT_TRUE(kinds.insert(objective._pObjectiveType()).second) << engine::EnumName(objective._pObjectiveType());
        EXPECT_FALSE(objective._pTitle().empty());
        EXPECT_FALSE(objective._pShortDescription().empty());
    }
    EXPECT_EQ(kinds.count(eLevelObjective::NONE), 0u);
    // NONE has a name but no description, hence the one less. Since the set holds no NONE and no
    // duplicates, the right size means every other kind is described.
    EXPECT_EQ(kinds.size(), engine::EnumNameTable<eLevelObjective>().size() - 1);
}

TEST_F(DataSetTests, UpgradesStandInTypeOrderWithRisingMultipliers) {
    const auto upgrades = Load<UpgradeData>("Data/UpgradeData");
    ASSERT_TRUE(upgrades);
    const std::vector<Upgrade>& list = upgrades->_pUpgrades();
    // MAX is the number of upgrade types. With the size right and entry i holding type i, the list
    // can be indexed by type, as the last checks here do.
    ASSERT_EQ(list.size(), static_cast<size_t>(eUpgradeType::MAX));
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]._pUpgradeType(), static_cast<eUpgradeType>(i));
        const auto& levels = list[i]._pUpgradeLevels();
        // Level 1 is read further down without another check, so a shorter list has to stop the
        // test here.
        ASSERT_GE(levels.size(), 2u);
        EXPECT_EQ(levels[0]._pGemCost(), 0u);
        for (size_t n = 0; n < levels.size(); ++n) {
            EXPECT_GE(levels[n]._pMultiplier(), 1u);
            // Level 0 has no level before it to compare with. From there on an equal multiplier
            // fails too, so each level must improve on the last.
            if (n > 0) {
                EXPECT_GT(levels[n]._pMultiplier(), levels[n - 1]._pMultiplier());
            }
        }
    }
    // The upgrade lessons give the player 1 and 15 gems for the first DIAMONDS and PAIR levels.
    EXPECT_LE(list[static_cast<size_t>(eUpgradeType::DIAMONDS)]._pUpgradeLevels()[1]._pGemCost(), 1u);
    // Level 0 is free, so level 1 is the first upgrade to buy. A price above 15 would leave the
    // player unable to finish the lesson with the gems it gives.
    EXPECT_LE(list[static_cast<size_t>(eUpgradeType::PAIR)]._pUpgradeLevels()[1]._pGemCost(), 15u);
}

TEST_F(DataSetTests, TimedEventsHaveAPrizePerRanking) {
    const auto events = Load<TimedEventData>("Data/TimedEventData");
    ASSERT_TRUE(events);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(events->_pTimedEvents().empty());
    for (const TimedEvent& timedEvent : events->_pTimedEvents()) {
        // MAX counts the rankings, so a prize list of this size can be indexed by ranking. Coins
        // and gems each need the full length.
        EXPECT_EQ(timedEvent._pPrizeCoins().size(), static_cast<size_t>(GameDefines::eEventRanking::MAX));
        EXPECT_EQ(timedEvent._pPrizeGems().size(), static_cast<size_t>(GameDefines::eEventRanking::MAX));
        EXPECT_GE(timedEvent._pConveyorHandsPerLevel(), 1);
        EXPECT_GE(timedEvent._pNumberOfHands(), 1);
        EXPECT_LE(timedEvent._pNumberOfHands(), 3);
    }
}
