/*
 * Tests GameData's static accessors over small JSON files that the fixture writes to a temporary
 * assets folder. Make creates the single instance from a template, and the accessors answer from
 * that instance or with fixed values when there is none. The later tests follow the levels: they
 * come from the asset at creation and can be replaced once by the remote configuration. That
 * happens at the first engine step if it is ready by then, or else at its announcement. The
 * facade's ready state and the instance are shared by the whole engine run, so each test gets an
 * engine of its own.
 */
#include "round/data/GameData.h"

#include "online/config/RemoteConfigFacade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "tests/round/DataTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using BraskEngine::BaaS::RemoteConfigFacade;
using GameDefines::eHandType;
using GameDefines::eLevelObjective;

namespace {

// The second PAIR record has other numbers, so a lookup that took the last record would be
// noticed. FLUSH lists a single card score, which leaves the higher card values without one.
constexpr const char* HAND_SCORES = R"({"_handScores": [
    {"_handType": "PAIR", "_baseScore": 100, "_cardScores": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14],
     "_coinBonus": 10},
    {"_handType": "PAIR", "_baseScore": 999, "_coinBonus": 99},
    {"_handType": "FLUSH", "_baseScore": 500, "_cardScores": [5], "_coinBonus": 50}]})";

constexpr const char* UPGRADES = R"({"_Upgrades": [
    {"_upgradeType": "DIAMONDS", "_upgradeLevels": [{"_multiplier": 1}, {"_multiplier": 2, "_gemCost": 1}]}]})";

// Design data over a temporary resources folder: one GameData made from a template per test.
class GameDataTests : public ::testing::Test {
protected:
    // The engine is built from the result of Settings, so the files are written before it starts.
    GameDataTests() : _engine(Settings(_assets)) {}

    // Static, because it runs while the fixture is still being built. It relies on nothing but the
    // folder passed to it.
    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        engine::EngineSettings settings = TempAssetSettings(assets);
        assets.Write("resources/Data/HandScores.json", HAND_SCORES);
        assets.Write("resources/Data/Upgrades.json", UPGRADES);
        assets.Write("resources/Data/Objectives.json", R"({"_objectives": [
            {"_objectiveType": "SCORE", "_title": "first"}, {"_objectiveType": "SCORE", "_title": "second"}]})");
        assets.Write("resources/Data/Events.json", R"({"_timedEvents": [{"_name": "EVENT_A"}]})");
        assets.Write("resources/Data/Levels.json",
                     R"({"_spritesUsed": ["Feature_Map"], "_levelsSource": "Config/asset.json"})");
        assets.Write("resources/Config/asset.json", R"({"Levels": [{"Name": "asset0"}, {"Name": "asset1",
            "Objectives": [{"Type": "SCORE", "Count": 10}]}], "Features": []})");
        assets.Write("resources/Data/Full.json", R"({"object": {"name": "GameData", "components": [{"type": "GameData",
            "_handScoreData": "Data/HandScores", "_upgradeData": "Data/Upgrades", "_objectiveData": "Data/Objectives",
            "_timedEventData": "Data/Events", "_levelData": "Data/Levels", "_conveyorScoreMultiplierPerLevel": 0.25}]}})");
        assets.Write("resources/Data/NoBonus.json",
                     R"({"object": {"name": "GameData", "components": [{"type": "GameData",
            "_includeBonusLevels": false}]}})");
        assets.Write("resources/Config/Facade.json", R"({"object": {"name": "Config", "components": [
            {"type": "RemoteConfigFacade", "_staticConfigJson": "Config/balancing.json"}]}})");
        return settings;
    }

    // Without an argument the full data set is used. The instance stays until its object is
    // destroyed, and a second call before that makes a duplicate that removes itself.
    static GameData& Make(const std::string& path = "Data/Full") {
        return *engine::Instantiate(*engine::Resources::Current().LoadTemplate(path)).GetComponent<GameData>();
    }

    RemoteConfigFacade& Facade() {
        engine::GameObject& object = engine::Instantiate(*engine::Resources::Current().LoadTemplate("Config/Facade"));
        return *object.GetComponent<RemoteConfigFacade>();
    }

    // Makes the facade's configuration ready with a single level of that name.
    void AnnounceLevel(RemoteConfigFacade& facade, const std::string& name) {
        // The facade already exists when this file is written, so Init is the step that has to
        // read it. Each call overwrites the previous file.
        _assets.Write("resources/Config/balancing.json",
                      R"({"Levels": [{"Name": ")" + name + R"("}], "Features": []})");
        facade.Init({});
    }

    static std::string FirstLevelName() {
        const auto level = GameData::GetLevel(0);
        // "none" sets a missing level apart from one with a name, without a test through a null
        // pointer.
        return level ? level->_pName() : "none";
    }

    // The folder must be declared before the engine: members are built in this order and destroyed
    // in reverse, so the files exist for as long as the engine does.
    testing_support::TempFolder _assets;
    engine::Engine _engine;
};

}  // namespace

TEST_F(GameDataTests, WithoutAnInstanceEveryAccessorAnswersItsNeutralValue) {
    EXPECT_EQ(GameData::_pInstance(), nullptr);
    // These are fixed fallbacks, not the design values: the highest level is 25 here, but 84 once
    // the full data exists.
    EXPECT_EQ(GameData::_pLevelsPerZone(), 25);
    EXPECT_EQ(GameData::_pNumberOfZones(), 2);
    EXPECT_EQ(GameData::_pBonusLevelsPerZone(), 25);
    EXPECT_EQ(GameData::_pFirstRealLevel(), 11);
    EXPECT_EQ(GameData::_pHighestLevel(), 25);
    EXPECT_EQ(GameData::_pHighestRegularLevel(), 25);
    EXPECT_EQ(GameData::_pInitialCoins(), 1000u);
    EXPECT_EQ(GameData::_pInitialGems(), 10u);
    EXPECT_EQ(GameData::_pFtuePromptTime(), 0);
    EXPECT_EQ(GameData::_pMinimumUserNameChangeTime(), 24);
    // Joined with "or", so a single flag that reads true fails the check.
    EXPECT_FALSE(GameData::_pLeaderboardsEnabled() || GameData::_pEventsEnabled() ||
                 GameData::_pCompleteMessageEnabled() || GameData::_pIncludeBonusLevels() ||
                 GameData::_pEventTrophyTableEnabled());
    EXPECT_EQ(GameData::_pCardValueSprites(), nullptr);
    EXPECT_EQ(GameData::_pJokerSprite(), nullptr);
    EXPECT_EQ(GameData::_pHandHolderShadows(), nullptr);
    // Multipliers fall back to 1 and scores to 0, so multiplying or adding them changes nothing.
    EXPECT_EQ(GameData::GetUpgradeMultiplier(0, 0), 1);
    EXPECT_EQ(GameData::GetLevelScoreMultiplier(3), 1);
    EXPECT_EQ(GameData::GetBoostActiveTime(0), 2);
    EXPECT_EQ(GameData::GetBoostFreezeConveyorTime(0), 2);
    EXPECT_EQ(GameData::GetHandBaseScore(eHandType::PAIR), 0);
    EXPECT_EQ(GameData::GetLevel(0), nullptr);
    EXPECT_EQ(GameData::GetLevelCount(), 0);
    EXPECT_FALSE(GameData::GetLevelObjectives(0).has_value());
    EXPECT_EQ(GameData::GetObjective(eLevelObjective::SCORE), nullptr);
    EXPECT_EQ(GameData::GetUpgradeCount(), 0);
    EXPECT_EQ(GameData::GetTimedEvent(0), nullptr);
}

TEST_F(GameDataTests, TheConstructorValuesGiveEightyFourLevels) {
    Make("Data/NoBonus");
    // Three zones of 25 levels make 75. With bonus levels, 3 more for each zone give 75 + 9 = 84,
    // as checked below.
    EXPECT_EQ(GameData::_pHighestLevel(), 75);
    EXPECT_EQ(GameData::_pHighestRegularLevel(), 75);
    EXPECT_TRUE(GameData::_pLeaderboardsEnabled());
    EXPECT_EQ(GameData::_pFtuePromptTime(), 4);
    // The first instance has to be gone before Make, or the new one would remove itself as a
    // duplicate.
    engine::DestroyImmediate(&GameData::_pInstance()->GetGameObject());
    Make();
    EXPECT_EQ(GameData::_pHighestLevel(), 84);
    EXPECT_EQ(GameData::_pNumberOfZones(), 3);
    EXPECT_EQ(GameData::_pBonusLevelsPerZone(), 3);
    EXPECT_EQ(engine::Engine::Current().TargetFrameRate(), 120);
}

TEST_F(GameDataTests, CreationSwitchesMultiTouchOff) {
    // Checked first, so that the change below can be put down to creating GameData.
    EXPECT_TRUE(engine::Input::MultiTouchEnabled());
    Make();
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    EXPECT_FALSE(_engine.GetInput().IsMultiTouchEnabled());
}

TEST_F(GameDataTests, EnumerationsInDesignDataMustNameMembers) {
    struct Case {
        const char* permissions;
        const char* error;  // after the file's name; null: read
        size_t count;
    };
    // Members may be given by number or by name. A fraction, an unknown number and two names in
    // one string are each refused; the last is read as one unknown name.
    const Case cases[] = {
        {R"([16, 17, 18, 19])", nullptr, 4},
        {R"(["BOOST_FREEZE", "BOOST_FRENZY"])", nullptr, 2},
        {R"([16, 99])", "Bad value for GameData (GameData)._boostPermissions: no enumerator has the number 99", 0},
        {R"([-5])", "Bad value for GameData (GameData)._boostPermissions: no enumerator has the number -5", 0},
        {R"([1.5])", "Bad value for GameData (GameData)._boostPermissions: no enumerator has the number 1.5", 0},
        {R"(["SHOP, EVENTS"])",
         "Bad value for GameData (GameData)._boostPermissions: unknown enumerator \"SHOP, EVENTS\"", 0},
    };
    for (const Case& c : cases) {
        // The distance of the case from the start of the table is its index, which gives each case
        // its own file. That file's name is then part of the expected message.
        const std::string path = "Data/Permissions" + std::to_string(&c - cases);
        _assets.Write("resources/" + path + ".json",
                      std::string(R"({"object": {"name": "GameData", "components": [{"type": "GameData",
            "_boostPermissions": )") +
                          c.permissions + "}]}}");
        // The capture starts before Make, because the data is read, and its errors are logged,
        // while the object is created.
        engine::LogCapture log;
        GameData& data = Make(path);
        // One bad entry empties the whole list: [16, 99] gives 0 members although 16 is valid.
        EXPECT_EQ(data._pBoostPermissions().size(), c.count) << c.permissions;
        if (c.error != nullptr) {
            EXPECT_EQ(log.Count(engine::LogType::Error, "[Data] " + path + ": " + c.error), 1u) << c.permissions;
        }
        EXPECT_EQ(log.Messages().size(), c.error != nullptr ? 1u : 0u) << c.permissions;
        // Clears the way for the next case, whose object would otherwise be taken for a duplicate.
        engine::DestroyImmediate(&data.GetGameObject());
    }
}

TEST_F(GameDataTests, ANumberOutsideItsFieldInADataAssetIsNamedByTheAssetsFileAndKeepsItsDefault) {
    // Two fields of one record are bad, and a second record is good. This shows that reading goes
    // on past an error, both within a record and after it.
    _assets.Write("resources/Data/BadScores.json", R"({"_handScores": [
        {"_handType": "PAIR", "_baseScore": 1e30, "_coinBonus": -10}, {"_handType": "FLUSH", "_coinBonus": 50}]})");
    _assets.Write("resources/Data/BadScoresData.json", R"({"object": {"name": "GameData", "components": [
        {"type": "GameData", "_handScoreData": "Data/BadScores", "_initialCoins": 2.5}]}})");
    engine::LogCapture log;
    Make("Data/BadScoresData");
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[Data] Data/BadScores: Bad value for HandScore._baseScore: 1e+30 is "
                        "out of range for a field of type long"),
              1u);
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[Data] Data/BadScores: Bad value for HandScore._coinBonus: -10 is "
                        "out of range for a field of type ulong"),
              1u);
    // This field belongs to the component itself, so the message names the template's file and not
    // the score asset.
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[Data] Data/BadScoresData: Bad value for GameData (GameData)."
                        "_initialCoins: 2.5 is not a whole number"),
              1u);
    EXPECT_EQ(GameData::GetHandBaseScore(eHandType::PAIR), 0);
    EXPECT_EQ(GameData::GetHandCoinBonus(eHandType::PAIR), 0u);
    EXPECT_EQ(GameData::GetHandCoinBonus(eHandType::FLUSH), 50u) << "the other records read";
    // The fallback without an instance is 1000. Reading 0 here shows that the instance answers,
    // with the default of the field that could not be read.
    EXPECT_EQ(GameData::_pInitialCoins(), 0u);
}

TEST_F(GameDataTests, LookupsFindTheFirstRecordOfAKind) {
    Make();
    EXPECT_EQ(GameData::GetHandBaseScore(eHandType::PAIR), 100);
    EXPECT_EQ(GameData::GetHandCoinBonus(eHandType::PAIR), 10u);
    EXPECT_EQ(GameData::GetHandBaseScore(eHandType::STRAIGHT), 0);
    // Card values count from 1 and the list from 0: value 1 reads the first entry and 14 the last
    // of the fourteen. Value 15 is past the end, as is value 2 for FLUSH with its single entry,
    // and both score 0.
    EXPECT_EQ(GameData::GetCardScore(eHandType::PAIR, 1), 1);
    EXPECT_EQ(GameData::GetCardScore(eHandType::PAIR, 14), 14);
    EXPECT_EQ(GameData::GetCardScore(eHandType::PAIR, 15), 0);
    EXPECT_EQ(GameData::GetCardScore(eHandType::FLUSH, 2), 0);
    EXPECT_EQ(GameData::GetObjective(eLevelObjective::SCORE)->_pTitle(), "first");
    EXPECT_EQ(GameData::GetObjective(eLevelObjective::MOVES), nullptr);
    EXPECT_EQ(GameData::GetHandInfo(eHandType::PAIR), nullptr);  // no hand-info asset
    EXPECT_EQ(GameData::GetTimedEvent(0)->_pName(), "EVENT_A");
    // There is one event, so 1 is the first number past the end. It and the negative number both
    // give null.
    EXPECT_EQ(GameData::GetTimedEvent(1), nullptr);
    EXPECT_EQ(GameData::GetTimedEvent(-1), nullptr);
}

TEST_F(GameDataTests, IndexLookupsAnswerNeutralValuesOutsideTheirLists) {
    Make();
    EXPECT_EQ(GameData::GetUpgradeCount(), 1);
    // Level 1 is the upgrade's second entry, with multiplier 2. The upgrade has two levels, so 2
    // is already outside and gives the neutral 1.
    EXPECT_EQ(GameData::GetUpgradeMultiplier(0, 1), 2);
    EXPECT_EQ(GameData::GetUpgradeMultiplier(0, 2), 1);  // the number of levels of the upgrade
    EXPECT_EQ(GameData::GetUpgradeMultiplier(0, -1), 1);
    EXPECT_EQ(GameData::GetUpgradeMultiplier(1, 0), 1);
    EXPECT_EQ(GameData::GetUpgrade(1), nullptr);
    EXPECT_EQ(GameData::GetBoostActiveTime(1), 15);
    EXPECT_EQ(GameData::GetBoostActiveTime(4), 2);
    // Outside the list the active time is 2, the same value as without an instance.
    EXPECT_EQ(GameData::GetBoostActiveTime(-1), 2);
    EXPECT_EQ(GameData::GetBoostFreezeConveyorTime(1), 0);
    EXPECT_EQ(GameData::GetLevelScoreMultiplier(0), 1);
    // The bonus grows by 0.25 with each conveyor level from the template: 1 + 2 x 0.25 = 1.5.
    // Level 0 therefore leaves the score unchanged.
    EXPECT_EQ(GameData::GetLevelScoreMultiplier(2), 1.5);
    EXPECT_EQ(GameData::GetLevelCount(), 2);
    // The second level of the asset has one objective; the result is an optional, which is empty
    // when there is no GameData.
    EXPECT_EQ(GameData::GetLevelObjectives(1)->size(), 1u);
    EXPECT_EQ(GameData::GetLevel(2), nullptr);
}

TEST_F(GameDataTests, ASecondInstanceRemovesItself) {
    GameData& first = Make();
    engine::LogCapture log;
    // The duplicate comes from the template without bonus levels, so it would report 75 if it took
    // over. The warning is logged during creation.
    engine::Instantiate(*engine::Resources::Current().LoadTemplate("Data/NoBonus"));
    EXPECT_EQ(
        log.Count(engine::LogType::Warning, "GameData - Already exists, deleting this duplicate: GameData (Clone)"),
        1u);
    // The step gives the engine a frame to complete the duplicate's removal. The first instance
    // and its 84 levels must come through it unchanged.
    _engine.Step();
    EXPECT_EQ(GameData::_pInstance(), &first);
    EXPECT_EQ(GameData::_pHighestLevel(), 84);
}

TEST_F(GameDataTests, AConfigurationReadyAtStartRebuildsOnceAndLaterAnnouncementsNothing) {
    RemoteConfigFacade& facade = Facade();
    // The configuration is ready before GameData exists, so there is no later announcement to wait
    // for.
    AnnounceLevel(facade, "first");
    Make();
    // Creation takes the levels from the asset even though the configuration is ready. The switch
    // comes with the first step.
    EXPECT_EQ(FirstLevelName(), "asset0");
    _engine.Step();
    EXPECT_EQ(FirstLevelName(), "first");
    // GameData has had its one rebuild, so the new file with the name "second" has no effect.
    AnnounceLevel(facade, "second");
    EXPECT_EQ(FirstLevelName(), "first");
}

TEST_F(GameDataTests, TheRunsOneAnnouncementAfterStartRebuildsTheLevelsOnce) {
    Make();
    // The step lets GameData start while no configuration is ready. The asset's levels stay, and
    // it waits for the announcement.
    _engine.Step();
    EXPECT_EQ(FirstLevelName(), "asset0");
    RemoteConfigFacade& facade = Facade();
    // The announcement rebuilds the levels during the call itself, with no further step.
    AnnounceLevel(facade, "first");
    EXPECT_EQ(FirstLevelName(), "first");
    // A second Init announces nothing: the levels stay those of the configuration in force.
    engine::LogCapture log;
    AnnounceLevel(facade, "second");
    EXPECT_EQ(FirstLevelName(), "first");
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[RemoteConfigFacade] Init: The configuration is ready already; it stays as it is"),
              1u);
    // Nor does a new facade: the run's configuration was announced once.
    engine::DestroyImmediate(&facade.GetGameObject());
    // The old facade is gone, so this is a fresh object calling Init for the first time. That the
    // run's configuration was announced is remembered outside the facade object.
    AnnounceLevel(Facade(), "second");
    EXPECT_EQ(FirstLevelName(), "first");
    // The configuration's single level has replaced both levels of the asset and was not added to
    // them.
    EXPECT_EQ(GameData::GetLevelCount(), 1);
}

TEST_F(GameDataTests, AFailedRebuildKeepsTheLevelsOfTheCopy) {
    Make();
    _engine.Step();
    RemoteConfigFacade& facade = Facade();
    // "Levels" is an object where a list is needed, so no levels can be built from it.
    _assets.Write("resources/Config/balancing.json", R"({"Levels": {}, "Features": []})");
    facade.Init({});
    EXPECT_EQ(FirstLevelName(), "asset0");
    // Both levels of the asset are still there: a failed rebuild must not leave the list empty or
    // half filled.
    EXPECT_EQ(GameData::GetLevelCount(), 2);
}

TEST_F(GameDataTests, ARemovedInstanceNoLongerListensForTheConfiguration) {
    Make();
    _engine.Step();
    engine::DestroyImmediate(&GameData::_pInstance()->GetGameObject());
    // The event is static and outlives the object, so a handler left behind would be called for a
    // destroyed GameData at the next announcement.
    EXPECT_EQ(RemoteConfigFacade::OnConfigDataReady().Count(), 0u);
    AnnounceLevel(Facade(), "late");
    // With no instance left, the late configuration reaches nobody, and the lookup gives its
    // neutral null.
    EXPECT_EQ(GameData::GetLevel(0), nullptr);
}
