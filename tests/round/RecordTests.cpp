/*
 * Checks the small data records of a round: index conversions of upgrades, default values, loading
 * from data files, polynomial functions and purchase costs. Tests of plain values use RecordTests
 * and need no engine, while those that load assets or create game objects use the DataAssetTests
 * fixture, which starts an engine on a temporary folder. Many checks fix exact texts or numbers,
 * so a change to a default, an enum order or a format shows up here.
 */
#include "round/data/DataAsset.h"
#include "round/data/FunctionOfX.h"
#include "round/data/HandInfo.h"
#include "round/data/HandScore.h"
#include "round/data/HandScoreData.h"
#include "round/data/Objective.h"
#include "round/data/PurchaseCost.h"
#include "round/data/TimedEvent.h"
#include "round/data/Upgrade.h"
#include "round/data/UpgradeData.h"

#include "tests/round/DataTestSupport.h"
#include "utilities/json/JsonExtensions.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using BraskEngine::PurchaseCost;
using GameDefines::eHandType;
using GameDefines::eSuit;
using GameDefines::eUpgradeType;

namespace {

class DataAssetTests : public ::testing::Test {
protected:
    // The data file is written by Settings before the engine is constructed, which requires
    // _assets to be declared above _engine.
    DataAssetTests() : _engine(Settings(_assets)) {}

    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        engine::EngineSettings settings = TempAssetSettings(assets);
        // Enum values are given by name and the icon by its picture name. The two levels have
        // different numbers, so a mix-up of index or field would be noticed.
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

// Suits take the indices 0 to 3 and hand types follow from 4, so a hand type's index is its own
// value plus 3: PAIR is 1 and gives 4, ROYAL_FLUSH is 9 and gives 12. Values that have no upgrade,
// such as NO_HAND and the MAX and INVALID markers, give -1, which callers must check before
// indexing.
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
    // A suit upgrade has no hand type, so the way back gives -1 as well.
    EXPECT_EQ(Upgrade::UpgradeTypeToHandType(eUpgradeType::CLUBS), -1);
    EXPECT_EQ(Upgrade::UpgradeTypeToHandType(eUpgradeType::MAX), -1);
}

// These defaults are not those of Level: the speed increment is 0.1 instead of 0.05, and hands per
// level is 1 instead of 5.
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
    // The asset path leaves out the "resources/" folder and the ".json" ending under which the
    // file was written.
    const auto upgrades = DataAsset<UpgradeData>::Load("Data/Upgrades", _context);
    // The handle is tested before it is dereferenced, because a failed load leaves it empty.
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
    // The handle still remembers the requested path after a failed load, so a caller can report
    // what was missing.
    EXPECT_EQ(missing.Path(), "Data/Nothing");
    EXPECT_EQ(log.Count(engine::LogType::Error, "[DataAsset] No data file for the asset 'Data/Nothing'"), 1u);
}

TEST(RecordTests, RecordsOtherThanLevelsConfigureNothing) {
    // The keys match real field names and the values differ from the defaults, so a record that
    // did read them would be caught by the last two checks.
    const BraskEngine::JsonNodePtr json = BraskEngine::Extensions::LoadJson(R"({"_name": "X", "_numberOfHands": 1})");
    TimedEvent timedEvent;
    Upgrade upgrade;
    Objective objective;
    HandScore handScore;
    HandInfo handInfo;
    EXPECT_FALSE(timedEvent.Configure(json));
    EXPECT_FALSE(upgrade.Configure(json));
    EXPECT_FALSE(objective.Configure(json));
    EXPECT_FALSE(handScore.Configure(json));
    EXPECT_FALSE(handInfo.Configure(json));
    EXPECT_EQ(timedEvent._pNumberOfHands(), 3);
    EXPECT_TRUE(upgrade._pName().empty());
}

TEST(RecordTests, FunctionOfXSumsItsTermsAndDescribesThemHighestPowerFirst) {
    using Segment = FunctionOfX::FunctionSegment;
    // This is 3 + 2x^2, given lowest power first. At 2 it is 3 + 8 = 11, and at -1.5 it is 3 + 4.5
    // = 7.5, so the sign disappears in the square.
    const FunctionOfX quadratic({Segment(3.0f, 0), Segment(2.0f, 2)});
    EXPECT_FLOAT_EQ(quadratic.Run(0), 3);
    EXPECT_FLOAT_EQ(quadratic.Run(2), 11);
    EXPECT_FLOAT_EQ(quadratic.Run(-1.5f), 7.5f);
    // A function without terms is the empty sum, 0.
    EXPECT_FLOAT_EQ(FunctionOfX().Run(4), 0);
    // Real powers: 0 gives 1, 1 gives x, others the power function; integer powers below 1 give 1.
    EXPECT_FLOAT_EQ(Segment(2.0f, 0.0f).Run(9), 2);
    EXPECT_FLOAT_EQ(Segment(2.0f, 1.0f).Run(9), 18);
    EXPECT_FLOAT_EQ(Segment(1.0f, 0.5f).Run(9), 3);
    EXPECT_FLOAT_EQ(Segment(1.0f, -2).Run(9), 1);
    // Huge whole powers are the power function's, at once.
    EXPECT_FLOAT_EQ(Segment(3.0f, 2147483647).Run(1), 3);
    // A half raised to so large a power is too small for a float and becomes 0, so the factor 3 no
    // longer matters.
    EXPECT_FLOAT_EQ(Segment(3.0f, 2147483647).Run(0.5f), 0);
    // The exponent is even here, so -1 gives 1; the largest int is odd and would give -1.
    EXPECT_FLOAT_EQ(Segment(1.0f, 2147483646).Run(-1), 1);
    // The overflow ends in infinity, which can be compared exactly.
    EXPECT_EQ(Segment(1.0f, 2147483647).Run(2), INFINITY);

    struct Case {
        std::vector<std::optional<Segment>> segments;
        const char* description;
    };
    // Terms are sorted by power, with whole and real powers mixed, and empty slots are skipped. A
    // factor of 1 is left out before x but printed for the constant term, while -1 is written in
    // full. A negative term is joined by a space alone, since it carries its own sign.
    const Case cases[] = {
        {{}, "0"},
        {{Segment(2.0f, 2), Segment(3.0f, 0)}, "2x^2 + 3"},
        {{Segment(3.0f, 0), std::nullopt, Segment(2.0f, 2)}, "2x^2 + 3"},
        {{Segment(1.0f, 1), Segment(1.0f, 0)}, "x + 1"},
        {{Segment(-1.0f, 3), Segment(-0.5f, 1)}, "-1x^3 -0.5x"},
        {{Segment(4.0f, 0.5f), Segment(1.0f, 2)}, "x^2 + 4x^0.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FunctionOfX::MakeFunctionDescriptionString(c.segments), c.description) << c.description;
    }
}

TEST(RecordTests, PurchaseCostTexts) {
    EXPECT_EQ(PurchaseCost::NULL_COST.ToString(), "NULL");
    EXPECT_EQ(PurchaseCost::NULL_COST, PurchaseCost());
    EXPECT_EQ(PurchaseCost(PurchaseCost::EType::SOFT_CURRENCY, 500).ToString(), "SOFT:500");
    EXPECT_EQ(PurchaseCost(PurchaseCost::EType::HARD_CURRENCY, 25).ToString(), "HARD:25");
    // Real money and video ads print an identifier instead of the amount, which is 0 in both.
    EXPECT_EQ(PurchaseCost(PurchaseCost::EType::REAL_CURRENCY, 0, "gems_100").ToString(), "REAL:gems_100");
    EXPECT_EQ(PurchaseCost(PurchaseCost::EType::REWARD_VIDEO_AD, 0, "", "rv_shop").ToString(), "RVAD:rv_shop");
    EXPECT_EQ(engine::EnumName(PurchaseCost::EType::NULL_TYPE), "NULL");
    try {
        (void)PurchaseCost(static_cast<PurchaseCost::EType>(9), 1).ToString();
        ADD_FAILURE() << "no error for a type without a member";
    } catch (const engine::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Unhandled type: 9");
    }
}

TEST_F(DataAssetTests, PurchaseButtonsShowTheirCostTypesPicturesAndText) {
    engine::GameObject& button = engine::GameObject::Create("Buy", true);
    engine::Image& first = *engine::GameObject::Create("First", true).AddComponent<engine::Image>();
    engine::Image& second = *engine::GameObject::Create("Second", true).AddComponent<engine::Image>();
    engine::Text& cost = *button.AddComponent<engine::Text>();
    const auto coin = std::make_shared<engine::Sprite>("icon_coin", engine::Vector2{64, 64});
    // Only soft currency has a picture, and just one, so the second image has nothing to show in
    // any case.
    const PurchaseCost::SpriteLists sprites{{PurchaseCost::EType::SOFT_CURRENCY, {coin}}};
    struct Case {
        PurchaseCost cost;
        const char* text;
        bool firstShown;
        const char* error;  // null: none
    };
    // The order matters: the first case puts the coin on the first image, and the following ones
    // show that it is taken off again. For real money the button shows a price, not the identifier
    // "gems".
    const Case cases[] = {
        {PurchaseCost(PurchaseCost::EType::SOFT_CURRENCY, 1500), "1500", true, nullptr},
        {PurchaseCost(PurchaseCost::EType::HARD_CURRENCY, 7), "7", false, nullptr},
        {PurchaseCost(PurchaseCost::EType::REAL_CURRENCY, 0, "gems"), "$2.99", false, nullptr},
        {PurchaseCost(PurchaseCost::EType::REWARD_VIDEO_AD, 0), "Watch", false, nullptr},
        {PurchaseCost::NULL_COST, "", false, "[PurchaseCost] SetupPurchaseButtonHelper: Unexpected cost type: NULL"},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts the message count at zero.
        engine::LogCapture log;
        // The old text proves that the helper writes the label each time, even for the null cost,
        // which must leave it empty.
        cost.SetText("old");
        PurchaseCost::SetupPurchaseButtonHelper({&first, &second}, sprites, &cost, c.cost, "Watch");
        EXPECT_EQ(cost.GetText(), c.text) << c.cost.ToString();
        EXPECT_EQ(first.IsEnabled(), c.firstShown) << c.cost.ToString();
        EXPECT_EQ(first.GetSprite(), c.firstShown ? coin : nullptr) << c.cost.ToString();
        EXPECT_FALSE(second.IsEnabled()) << c.cost.ToString();
        EXPECT_EQ(log.Messages().size(), c.error != nullptr ? 1u : 0u) << c.cost.ToString();
        if (c.error != nullptr) {
            EXPECT_EQ(log.Count(engine::LogType::Error, c.error), 1u);
        }
    }
}
