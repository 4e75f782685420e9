#include "round/data/Level.h"

#include "round/cards/Deck.h"

#include "utilities/json/JsonExtensions.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BraskEngine::JsonNodePtr;
using GameDefines::eFeature;
using GameDefines::eLevelObjective;

namespace {

// Levels configured from a JSON text, with features that name their level and two known pictures.
class LevelTests : public ::testing::Test {
protected:
    // The fixed level index 3 is what appears as "levelData[3]" in the expected messages below.
    std::shared_ptr<Level> Make(std::string_view json) {
        const Level::FeatureUnlockFinder features = [this](const std::string& name) {
            // Recording the name lets a test tell an empty answer from a lookup that was never
            // made.
            _askedFor.push_back(name);
            // The repeated SHOP shows whether the level removes duplicates from the answer.
            return name == "x" ? std::vector<eFeature>{eFeature::SHOP, eFeature::SHOP} : std::vector<eFeature>{};
        };
        const Level::SpriteFinder sprites = [](const std::string& name) {
            // Any other picture name gives an empty SpriteName, which stands for an unknown
            // picture.
            return name == "Feature_Map" || name == "Banner_Map" ? name : SpriteName();
        };
        return Level::CreateFromJson(3, BraskEngine::Extensions::LoadJson(json), features, sprites);
    }

    std::vector<std::string> _askedFor;
    engine::LogCapture _log;
};

}  // namespace

TEST_F(LevelTests, ANameAloneGivesTheConstructorValues) {
    // Only "Name" is given, so the other settings checked here must come from the constructor.
    // Changing a default there changes the behaviour of each level that leaves out the key.
    const auto level = Make(R"({"Name": "x"})");
    EXPECT_EQ(level->_pName(), "x");
    EXPECT_FALSE(level->_pIsTutorial());
    EXPECT_TRUE(level->_pIsMapClickable());
    EXPECT_FALSE(level->_pHasTimeLimit());
    EXPECT_TRUE(level->_pObjectives().empty());
    EXPECT_TRUE(level->_pStarScores().empty());
    EXPECT_TRUE(level->_pStarCoinBonus().empty());
    EXPECT_TRUE(level->_pStarGemBonus().empty());
    EXPECT_TRUE(level->_pConveyorButton());
    EXPECT_FLOAT_EQ(level->_pConveyorBaseSpeed(), 0.4f);
    EXPECT_FLOAT_EQ(level->_pConveyorSpeedIncrement(), 0.05f);
    EXPECT_EQ(level->_pConveyorHandsPerLevel(), 5);
    EXPECT_FLOAT_EQ(level->_pScoreMultiplierCooldown(), 8);
    EXPECT_EQ(level->_pGemsPerDeck(), 2);
    EXPECT_EQ(level->_pBombCounter(), 10);
    EXPECT_EQ(level->_pBlindsPerDeck(), 26);
    EXPECT_EQ(level->_pBlockerLife(), 5);
    EXPECT_FLOAT_EQ(level->_pVineGrowDelay(), 2);
    EXPECT_EQ(level->_pBubbleHold(), 2);
    EXPECT_EQ(level->_pFairyMoves(), 4);
    EXPECT_EQ(level->_pAvalancheHold(), 2);
    EXPECT_EQ(level->_pNumberOfHands(), 3);
    // Both entries of the lookup's answer arrive, so the level takes the list as it is, without
    // removing duplicates.
    EXPECT_EQ(level->_pCompleteUnlocks(), (std::vector<eFeature>{eFeature::SHOP, eFeature::SHOP}));
    EXPECT_TRUE(_log.Messages().empty());
}

TEST_F(LevelTests, LimitsAreOnExactlyWhenPositive) {
    struct Case {
        const char* json;
        bool hasTime;
        bool hasMoves;
        int moves;
    };
    // The flag and the stored value are separate: -3 is kept as the limit although the flag is
    // off. Fractions are cut, not rounded, so 12.9 gives 12, while a time limit of 0.5 still
    // counts as positive. A number written as a string is not read and leaves 0.
    const Case cases[] = {
        {R"({"TimeLimit": 0})", false, false, 0},     {R"({"TimeLimit": 0.5})", true, false, 0},
        {R"({"MovesLimit": -3})", false, false, -3},  {R"({"MovesLimit": 12.9})", false, true, 12},
        {R"({"MovesLimit": "12"})", false, false, 0},
    };
    for (const Case& c : cases) {
        const auto level = Make(c.json);
        EXPECT_EQ(level->_pHasTimeLimit(), c.hasTime) << c.json;
        EXPECT_EQ(level->_pHasMovesLimit(), c.hasMoves) << c.json;
        EXPECT_EQ(level->_pMovesLimit(), c.moves) << c.json;
    }
}

TEST_F(LevelTests, ObjectivesOfUnknownTypeAreDropped) {
    // Of four entries two survive: "score" fails on its case and {"Count": 4} has no type. The
    // survivors close up, so COLLECT_GEMS moves from index 3 to index 1, and its missing count
    // becomes 0.
    const auto level = Make(R"({"Objectives": [{"Type": "SCORE", "Count": 5000}, {"Type": "score", "Count": 1},
                                               {"Count": 4}, {"Type": "COLLECT_GEMS"}]})");
    // An ASSERT stops the test here, since indexing a shorter list below would be undefined
    // behaviour.
    ASSERT_EQ(level->_pObjectives().size(), 2u);
    EXPECT_EQ(level->_pObjectives()[0]._pOjectiveType(), eLevelObjective::SCORE);
    EXPECT_EQ(level->_pObjectives()[0]._pCount(), 5000u);
    EXPECT_EQ(level->_pObjectives()[1]._pOjectiveType(), eLevelObjective::COLLECT_GEMS);
    EXPECT_EQ(level->_pObjectives()[1]._pCount(), 0u);
}

TEST_F(LevelTests, StarsReplaceTheConstructorListsWithTheArraysLength) {
    // The three lists are parallel, with one position per star. The second star gives no bonuses,
    // so zeros fill its places and index 1 means the same star in all of them.
    const auto level = Make(R"({"Stars": [{"Score": 100, "CoinBonus": 10, "GemBonus": 1}, {"Score": 200}]})");
    EXPECT_EQ(level->_pStarScores(), (std::vector<uint64_t>{100, 200}));
    EXPECT_EQ(level->_pStarCoinBonus(), (std::vector<uint64_t>{10, 0}));
    EXPECT_EQ(level->_pStarGemBonus(), (std::vector<uint64_t>{1, 0}));
}

TEST_F(LevelTests, TheLabelJoinsNameDescriptionAndHard) {
    EXPECT_EQ(Make(R"({"Name": "A", "Description": "B", "Hard": true})")->_pName(), "A (B) (Hard)");
    // The description brings its own leading space, so a level without a name gets a label that
    // starts with one.
    EXPECT_EQ(Make(R"({"Description": "B"})")->_pName(), " (B)");
    EXPECT_EQ(Make(R"({"Name": "A", "Hard": false})")->_pName(), "A");
}

TEST_F(LevelTests, ALevelWithoutNameUnlocksNothing) {
    const auto level = Make(R"({"Description": "B"})");
    EXPECT_TRUE(level->_pCompleteUnlocks().empty());
    // The lookup is not called at all for a nameless level, so an entry with an empty level name
    // could not match it.
    EXPECT_TRUE(_askedFor.empty());
}

TEST_F(LevelTests, PictureKeysNameKnownPicturesOnly) {
    // Three outcomes: a known picture is kept, an unknown one becomes empty, and a value that is
    // not a string is treated as if no picture were named.
    const auto level = Make(R"({"FeatureSprite": "Feature_Map", "FeatureBanner": "Nowhere", "LevelFeatureSprite": 3})");
    EXPECT_EQ(level->_pFeatureSprite(), "Feature_Map");
    EXPECT_EQ(level->_pFeatureBanner(), "");
    EXPECT_EQ(level->_pLevelFeatureSprite(), "");
}

TEST_F(LevelTests, StringsAndDeckKeysAreReadOnlyAsStrings) {
    // Deck and rack texts are stored unparsed, so "02H" keeps its leading zero. The 5 is not a
    // string and leaves CannedDeck empty; the 0 is not a boolean, so ConveyorButton stays at its
    // default of true instead of turning off.
    const auto level = Make(R"({"FullDeck": "2H-3H", "CannedDeck": 5, "Rack": "02H", "BonusMoves": "3 5",
                               "ConveyorBaseSpeed": 0.25, "ConveyorButton": 0, "NumberOfHands": 2})");
    EXPECT_EQ(level->_pFullDeck(), "2H-3H");
    EXPECT_EQ(level->_pCannedDeck(), "");
    EXPECT_EQ(level->_pRack(), "02H");
    EXPECT_EQ(level->_pBonusMoves(), "3 5");
    EXPECT_FLOAT_EQ(level->_pConveyorBaseSpeed(), 0.25f);
    EXPECT_TRUE(level->_pConveyorButton());
    EXPECT_EQ(level->_pNumberOfHands(), 2);
}

TEST_F(LevelTests, AKeyOfAnObjectiveThatIsNoObjectIsLoggedAndTheObjectiveDropped) {
    const auto level = Make(R"({"Objectives": [7]})");
    EXPECT_TRUE(level->_pObjectives().empty());
    // The single element 7 gives this message twice, so the number of errors is not the number of
    // bad elements.
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[RemoteConfigFacade] Expected JsonData type 'Object'; got 'Int'"),
              2u);
}

// A negative number must not be converted to an unsigned type, where -1 would wrap round to a huge
// value. It is refused with a message giving the full path of the field, and the field holds 0.
TEST_F(LevelTests, NegativeUnsignedValuesAreRefusedAloudAndLeaveTheNeutralValue) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"Stars": [{"Score": 10, "CoinBonus": -100, "GemBonus": 2}]})",
         "[RemoteConfigFacade] Invalid value: var='levelData[3]._starCoinBonus[0]', min=0, new=-100"},
        {R"({"Objectives": [{"Type": "SCORE", "Count": -1}]})",
         "[RemoteConfigFacade] Invalid value: var='levelData[3]._objectives[0]._count', min=0, new=-1"},
    };
    for (const Case& c : cases) {
        // The capture is shared by the whole test, so it is emptied for each case to make the
        // exact total below meaningful.
        _log.Clear();
        const auto level = Make(c.json);
        EXPECT_EQ(_log.Count(engine::LogType::Error, c.error), 1u) << c.json;
        EXPECT_EQ(_log.Messages().size(), 1u) << c.json;
    }
    const auto stars = Make(R"({"Stars": [{"Score": 10, "CoinBonus": -100, "GemBonus": 2}]})");
    // Only the refused bonus is neutral; the score and gem bonus of the same star keep their
    // values.
    EXPECT_EQ(stars->_pStarScores(), (std::vector<uint64_t>{10}));
    EXPECT_EQ(stars->_pStarCoinBonus(), (std::vector<uint64_t>{0}));
    EXPECT_EQ(stars->_pStarGemBonus(), (std::vector<uint64_t>{2}));
    const auto objective = Make(R"({"Objectives": [{"Type": "SCORE", "Count": -1}]})");
    // The objective itself survives a refused count, unlike one whose type is unknown.
    ASSERT_EQ(objective->_pObjectives().size(), 1u);
    EXPECT_EQ(objective->_pObjectives()[0]._pCount(), 0u);
}

TEST_F(LevelTests, AnObjectiveTypeMustNameOneMember) {
    // Besides unknown numbers, lists and wrong case, a blank text and "2.0" are refused, although
    // "2" alone is accepted below.
    for (const char* type : {"99", "-5", "SCORE, MOVES", "score", " ", "2.0"}) {
        // The type is pasted into the JSON without escaping, so the samples must not contain
        // quotes or backslashes.
        const std::string json = std::string(R"({"Objectives": [{"Type": ")") + type + R"(", "Count": 3}]})";
        EXPECT_TRUE(Make(json)->_pObjectives().empty()) << type;
    }
    // A member's own number still names it.
    const auto level = Make(R"({"Objectives": [{"Type": "2", "Count": 3}, {"Type": " MOVES ", "Count": 9}]})");
    ASSERT_EQ(level->_pObjectives().size(), 2u);
    EXPECT_EQ(level->_pObjectives()[0]._pOjectiveType(), eLevelObjective::SCORE);
    EXPECT_EQ(level->_pObjectives()[1]._pOjectiveType(), eLevelObjective::MOVES);
}

TEST_F(LevelTests, CardCountsPerDeckAreCappedWithAWarning) {
    struct Case {
        const char* key;
        const char* field;
        // A pointer to a const getter lets one loop check six different fields.
        int (Level::*count)() const;
    };
    // Key and field name are listed separately because the warning names the field, not the JSON
    // key. The getter can differ again, as with BlindPerDeck and _pBlindsPerDeck.
    const Case cases[] = {
        {"GemsPerDeck", "_gemsPerDeck", &Level::_pGemsPerDeck},
        {"BombsPerDeck", "_bombsPerDeck", &Level::_pBombsPerDeck},
        {"DynamitePerDeck", "_dynamitePerDeck", &Level::_pDynamitePerDeck},
        {"BlindPerDeck", "_blindPerDeck", &Level::_pBlindsPerDeck},
        {"BlockersPerDeck", "_blockersPerDeck", &Level::_pBlockersPerDeck},
        {"JokersPerDeck", "_jokersPerDeck", &Level::_pJokersPerDeck},
    };
    for (const Case& c : cases) {
        _log.Clear();
        // 2147483647 is the largest 32-bit int, so the cap has to be applied without arithmetic
        // that could overflow.
        const auto huge = Make(std::string(R"({")") + c.key + R"(": 2147483647})");
        // The inner parentheses are required: a call binds tighter than .* and would otherwise be
        // applied to c.count itself. The constant must equal the max=1000 written into the
        // expected warning.
        EXPECT_EQ(((*huge).*c.count)(), Deck::MAX_CARDS_OF_A_KIND) << c.key;
        EXPECT_EQ(_log.Count(engine::LogType::Warning,
                             std::string("[LevelData] Too many cards per deck: var='levelData[3].") + c.field +
                                 "', max=1000, new=2147483647; capped"),
                  1u)
            << c.key;
        EXPECT_EQ(_log.Messages().size(), 1u) << c.key;
        _log.Clear();
        // The cap is inclusive, so exactly 1000 passes unchanged and without a warning.
        const auto most = Make(std::string(R"({")") + c.key + R"(": 1000})");
        EXPECT_EQ(((*most).*c.count)(), 1000) << c.key;
        EXPECT_TRUE(_log.Messages().empty()) << c.key;
    }
}

// An avalanche moves cards over every slot object: a level that shows fewer slots loses its avalanche with a
// warning naming the level's field; every other level keeps what it gives.
TEST_F(LevelTests, AnAvalancheOverHiddenSlotsIsRefusedWhenTheLevelIsConfigured) {
    struct Case {
        const char* json;
        int avalancheMoves;
        bool refused;
    };
    // Refusal needs both a positive AvalancheMoves and fewer than three shown slots. With 9 moves,
    // 2 or 0 hands are refused and the moves become 0; 3 hands, or no key and so the default of 3,
    // keep the 9. With 0 moves there is nothing to refuse, so 1 hand gives no warning.
    const Case cases[] = {
        {R"({"AvalancheMoves": 9, "NumberOfHands": 2})", 0, true},
        {R"({"AvalancheMoves": 9, "NumberOfHands": 0})", 0, true},
        {R"({"AvalancheMoves": 9, "NumberOfHands": 3})", 9, false},
        {R"({"AvalancheMoves": 9})", 9, false},
        // Outside 0..3 the round shows every slot.
        {R"({"AvalancheMoves": 9, "NumberOfHands": 7})", 9, false},
        {R"({"AvalancheMoves": 0, "NumberOfHands": 1})", 0, false},
    };
    for (const Case& c : cases) {
        _log.Clear();
        const auto level = Make(c.json);
        EXPECT_EQ(level->_pAvalancheMoves(), c.avalancheMoves) << c.json;
        EXPECT_EQ(_log.CountContaining("; the level's avalanche is refused"), c.refused ? 1u : 0u) << c.json;
    }
    _log.Clear();
    // The level is discarded because only its warning matters here. The loop above matches just
    // the end of the message; this checks the whole text with its numbers.
    Make(R"({"AvalancheMoves": 9, "NumberOfHands": 2})");
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "[LevelData] levelData[3]: An avalanche needs all 3 hand slots shown: AvalancheMoves=9 with "
                         "NumberOfHands=2; the level's avalanche is refused"),
              1u);
}
