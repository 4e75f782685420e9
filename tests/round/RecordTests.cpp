#include "round/data/DataAsset.h"
#include "round/data/HandScoreData.h"
#include "round/data/TimedEvent.h"
#include "round/data/Upgrade.h"
#include "round/data/UpgradeData.h"
#include "tests/round/DataTestSupport.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using GameDefines::eHandType;
using GameDefines::eSuit;
using GameDefines::eUpgradeType;

namespace {

class DataAssetTests : public ::testing::Test {
protected:
    DataAssetTests() : _engine(Settings(_assets)) {}

    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        engine::EngineSettings settings = TempAssetSettings(assets);
        assets.Write("resources/Data/Upgrades.json", R"({"_Upgrades": [
            {"_name": "UPGRADE_HEARTS", "_upgradeType": "HEARTS", "_icon": "Upgrade_Hearts",
             "_upgradeLevels": [{"_multiplier": 1, "_gemCost": 0}, {"_multiplier": 3, "_gemCost": 2}]}]})");
        return settings;
    }

    testing_support::TempFolder _assets;
    engine::Engine _engine;
    NoReferences _context;
};

}  // namespace

TEST(RecordTests, UpgradeIndicesOfSuitsAndHandTypes) {
    EXPECT_EQ(Upgrade::SuitToUpgradeIndex(eSuit::DIAMONDS), 0);
    EXPECT_EQ(Upgrade::SuitToUpgradeIndex(eSuit::CLUBS), 3);
    EXPECT_EQ(Upgrade::SuitToUpgradeIndex(eSuit::MAX), -1);
    EXPECT_EQ(Upgrade::SuitToUpgradeIndex(eSuit::INVALID), -1);
    EXPECT_EQ(Upgrade::HandTypeToUpgradeIndex(eHandType::PAIR), 4);
    EXPECT_EQ(Upgrade::HandTypeToUpgradeIndex(eHandType::STRAIGHT_FLUSH), 11);
    EXPECT_EQ(Upgrade::HandTypeToUpgradeIndex(eHandType::ROYAL_FLUSH), 12);
    EXPECT_EQ(Upgrade::HandTypeToUpgradeIndex(eHandType::NO_HAND), -1);
    EXPECT_EQ(Upgrade::HandTypeToUpgradeIndex(eHandType::INVALID), -1);
    EXPECT_EQ(Upgrade::HandTypeToUpgradeIndex(eHandType::MAX), -1);
    EXPECT_EQ(Upgrade::UpgradeTypeToHandType(eUpgradeType::PAIR), 1);
    EXPECT_EQ(Upgrade::UpgradeTypeToHandType(eUpgradeType::ROYAL_FLUSH), 9);
    EXPECT_EQ(Upgrade::UpgradeTypeToHandType(eUpgradeType::CLUBS), -1);
    EXPECT_EQ(Upgrade::UpgradeTypeToHandType(eUpgradeType::MAX), -1);
}

TEST(RecordTests, ATimedEventWithoutEditorValuesHasTheRoundDefaults) {
    const TimedEvent timedEvent;
    EXPECT_EQ(timedEvent._pNumberOfHands(), 3);
    EXPECT_FLOAT_EQ(timedEvent._pConveyorBaseSpeed(), 0.4f);
    EXPECT_FLOAT_EQ(timedEvent._pConveyorSpeedIncrement(), 0.1f);
    EXPECT_EQ(timedEvent._pConveyorHandsPerLevel(), 1);
    EXPECT_EQ(timedEvent._pBlindsPerDeck(), 26);
    EXPECT_EQ(timedEvent._pJokersPerDeck(), 0);
    EXPECT_FALSE(timedEvent._pCumulativeScores());
    EXPECT_EQ(timedEvent._pEntryCost(), 0u);
}

TEST_F(DataAssetTests, ADataAssetReadsItsRecordsFromItsDataFile) {
    const auto upgrades = DataAsset<UpgradeData>::Load("Data/Upgrades", _context);
    ASSERT_TRUE(upgrades);
    ASSERT_EQ(upgrades->_pUpgrades().size(), 1u);
    const Upgrade& hearts = upgrades->_pUpgrades()[0];
    EXPECT_EQ(hearts._pUpgradeType(), eUpgradeType::HEARTS);
    EXPECT_EQ(hearts._pIcon(), "Upgrade_Hearts");
    ASSERT_EQ(hearts._pUpgradeLevels().size(), 2u);
    EXPECT_EQ(hearts._pUpgradeLevels()[1]._pMultiplier(), 3u);
    EXPECT_EQ(hearts._pUpgradeLevels()[1]._pGemCost(), 2u);
}

TEST_F(DataAssetTests, AMissingDataFileGivesNoAsset) {
    engine::LogCapture log;
    const auto missing = DataAsset<HandScoreData>::Load("Data/Nothing", _context);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Path(), "Data/Nothing");
    EXPECT_EQ(log.Count(engine::LogType::Error, "[DataAsset] No data file for the asset 'Data/Nothing'"), 1u);
}
