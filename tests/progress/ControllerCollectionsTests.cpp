/*
 * Exercises the player's saved progress through the static functions of ControllerCollections:
 * wallet, boosts, badges, high scores, upgrades, map level and user name. Many tests change a
 * value and then read it in up to three places, namely the controller, its key in the current save
 * slot, and the PlayerCollections or PlayerUpgrades service that the round uses. The controller
 * works on its own copy of the slot, so values written straight to the slot count only after
 * SessionStart or the slot's loaded event. Start must run first in each test, since it sets up the
 * controllers and design data.
 */
#include "progress/collections/ControllerCollections.h"

#include "progress/permissions/ControllerPermissions.h"
#include "progress/save/CurrentSaveSlot.h"
#include "round/services/PlayerCollections.h"
#include "round/services/PlayerUpgrades.h"
#include "tests/progress/ProgressTestSupport.h"

#include "progress/services/ProgressScreens.h"

#include "framework/screens/ScreenBaseProject.h"
#include "framework/screens/ScreenFacade.h"
#include "utilities/json/JsonNode.h"

#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

#include "engine/core/Objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using BraskEngine::JsonNode;
using BraskEngine::JsonNodePtr;
using BraskEngine::JsonNodeType;
using GameDefines::eBoost;
using GameDefines::eEventRanking;
using GameDefines::eFeature;

namespace {

constexpr uint64_t MAX_ULONG = std::numeric_limits<uint64_t>::max();

int BoostIndex(eBoost boost) { return static_cast<int>(boost); }

// Appends a level named `name` to the remote configuration's level list and lets the design data rebuild
// its levels from it.
void AddRemoteLevel(const std::string& name) {
    // This is the live configuration, so the level added below stays in it and a second call
    // builds on the first.
    const JsonNodePtr& config = BraskEngine::BaaS::RemoteConfigFacade::_pInstance()->_pConfigData();
    JsonNodePtr level = JsonNode::Make(JsonNodeType::Object);
    level->Set("Name", JsonNode::Make(name));
    config->Get("Levels")->Add(level);
    GameData::_pInstance()->SetupFromRemoteConfig();
}

// The upgrades screen: it counts its slot refreshes.
class TestUpgradesScreen final : public ScreenBaseProject<TestUpgradesScreen>, public ProgressScreens::IUpgrades {
    ENGINE_TYPE_INLINE(TestUpgradesScreen, ScreenBaseProject<TestUpgradesScreen>, "TestUpgradesScreen")
public:
    int refreshes = 0;
    void InitialiseSlots() override { ++refreshes; }
};

// A screen facade holding the upgrades screen under its registered name.
TestUpgradesScreen& MakeUpgradesScreen(engine::Engine& engine) {
    // The order matters: camera, facade object and canvas exist before the facade component, and
    // the screen sits under the canvas before the step that registers it.
    engine::GameObject::Create("UICamera").AddComponent<engine::Camera>();
    engine::GameObject& facadeObject = engine::GameObject::Create("ScreenFacade", true);
    engine::GameObject& canvasObject = engine::World::Current().CreateChild(facadeObject, "MainCanvas", true);
    auto* canvas = canvasObject.AddComponent<engine::Canvas>();
    facadeObject.SetActive(false);  // the facade reads its editor values at creation
    // Set while the object is inactive, so the canvas is already in place when the facade is
    // switched on and reads it.
    facadeObject.AddComponent<BraskEngine::ScreenFacade>()->_uguiMainCanvas = canvas;
    facadeObject.SetActive(true);
    engine::GameObject& screenObject =
        engine::World::Current().CreateChild(canvasObject, std::string(ProgressScreens::UPGRADES), true);
    // Switched off before its components are added; this helper does not switch it on again.
    screenObject.SetActive(false);
    screenObject.AddComponent<engine::Canvas>();
    TestUpgradesScreen& screen = *screenObject.AddComponent<TestUpgradesScreen>();
    engine.Step();  // the facade registers its screens
    return screen;
}

}  // namespace

TEST_F(ProgressTests, AFreshProfileStartsWithTheInitialWalletAndMapLevel1) {
    Start();
    EXPECT_EQ(ControllerCollections::_pCoins(), 1000u);
    EXPECT_EQ(ControllerCollections::_pGems(), 10u);
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 1);
    EXPECT_FALSE(ControllerCollections::_pFirstHandHelp());
    EXPECT_FALSE(ControllerCollections::_pEventsClicked());
    EXPECT_EQ(ControllerCollections::_pUserName(), "");
    // MinValue stands for a name that has never been changed.
    EXPECT_EQ(ControllerCollections::_pUserNameChangeTime(), engine::DateTime::MinValue());
    // The player's upgrade level is 1 plus the sum of all upgrade levels, so it is 1 with nothing
    // bought.
    EXPECT_EQ(ControllerCollections::_pPlayerUpgradeLevel(), 1);
    // Fatal on failure, because the list is dereferenced next.
    ASSERT_NE(ControllerCollections::_pHighScores(), nullptr);
    EXPECT_EQ(static_cast<int>(ControllerCollections::_pHighScores()->size()), GameData::GetLevelCount());
    EXPECT_EQ(static_cast<int>(ControllerCollections::_pUpgrades()->size()), GameData::GetUpgradeCount());
    // Reading an empty slot is a normal start, so missing keys must not be logged as errors or
    // warnings.
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error) + _log.CountOfType(engine::LogType::Warning), 0u);
}

TEST_F(ProgressTests, WithoutAControllerReadsAnswerTheirDefaultsAndChangesDoNothing) {
    Start({.controllers = false});
    ControllerCollections::AddCoins(5);
    ControllerCollections::SetMapLevel(4);
    ControllerCollections::SetBoost(0, 3);
    EXPECT_EQ(ControllerCollections::_pCoins(), 0u);
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 0);
    EXPECT_EQ(ControllerCollections::GetMapLevelClampedToHighest(), 0);
    // Without a controller these two flags read true, the opposite of the false a fresh profile
    // gives.
    EXPECT_TRUE(ControllerCollections::_pFirstHandHelp());
    EXPECT_TRUE(ControllerCollections::_pEventsClicked());
    // The lists come back as null pointers here, not as empty lists, so callers have to check
    // before using them.
    EXPECT_EQ(ControllerCollections::_pUpgrades(), nullptr);
    EXPECT_EQ(ControllerCollections::_pBoosts(), nullptr);
    // The neutral value is 1 rather than 0, matching a player without upgrades.
    EXPECT_EQ(ControllerCollections::_pPlayerUpgradeLevel(), 1);
    EXPECT_EQ(ControllerCollections::GetBoost(0), 0);
    EXPECT_EQ(ControllerCollections::GetEventBadgesScore(), 0u);
    // The ignored SetMapLevel must not reach the slot either, or a later load would pick it up.
    EXPECT_FALSE(CurrentSaveSlot::HasKey(ControllerCollections::KEY_MAP_LEVEL));
    EXPECT_TRUE(analytics.empty());
    // The services the round asks answer their neutral values too.
    EXPECT_EQ(PlayerCollections::_pMapLevel(), 0);
    EXPECT_EQ(PlayerUpgrades::GetUpgradeLevel(0), 0);
}

TEST_F(ProgressTests, ASecondControllerIsTurnedAwayWithAWarning) {
    Start();
    engine::GameObject& second = engine::GameObject::Create("Second");
    second.AddComponent<ControllerCollections>();
    // The warning comes as soon as the component is added, while the object itself is removed only
    // in the next step.
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "ControllerCollections - controller already exists, deleting this duplicate: Second"),
              1u);
    Engine().Step();
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    // Removing the duplicate must not clear the instance that the first controller registered.
    EXPECT_NE(ControllerCollections::_pInstance(), nullptr);
}

TEST_F(ProgressTests, TheWalletSaturatesNeverGoesBelowZeroAndReportsWhatReallyMoved) {
    struct Case {
        const char* name;
        uint64_t coins, gems;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)();
        uint64_t coinsAfter, gemsAfter;
        std::vector<std::string> events;
    };
    // The events hold the amount that really moved. With room for only 3 coins, adding 5 reports
    // 3; removing 50 gems from 20 reports 20. The balance may move further than the report can
    // say: 5,000,000,000 coins are credited in full but reported as 2147483647. Raising the gems
    // to a minimum changes the balance without any event.
    const Case cases[] = {
        {"add cut at the largest balance",
         MAX_ULONG - 3,
         0,
         [] { ControllerCollections::AddCoins(5); },
         MAX_ULONG,
         0,
         {"earn coins 3"}},
        {"add of gems", 0, 7, [] { ControllerCollections::AddGems(8); }, 0, 15, {"earn gems 8"}},
        {"an added amount reported at most 2147483647",
         0,
         0,
         [] { ControllerCollections::AddCoins(5'000'000'000); },
         5'000'000'000,
         0,
         {"earn coins 2147483647"}},
        {"add of 0 ignored", 4, 4, [] { ControllerCollections::AddCoins(0); }, 4, 4, {}},
        {"removal of more than the balance takes what is there",
         0,
         20,
         [] { ControllerCollections::RemoveGems(50, "shop", "boost"); },
         0,
         0,
         {"spend gems 20 shop boost"}},
        {"removal within the balance",
         300,
         0,
         [] { ControllerCollections::RemoveCoins(120, "events", "entry"); },
         180,
         0,
         {"spend coins 120 events entry"}},
        {"removal of 0 ignored", 300, 0, [] { ControllerCollections::RemoveCoins(0, "a", "b"); }, 300, 0, {}},
        {"minimum gems raise", 0, 3, [] { ControllerCollections::SetMinimumGems(10); }, 0, 10, {}},
        {"minimum gems below the balance", 0, 30, [] { ControllerCollections::SetMinimumGems(10); }, 0, 30, {}},
    };
    Start();
    for (const Case& c : cases) {
        // One controller serves all the cases, so both balances are set anew each time and nothing
        // carries over.
        ControllerCollections::SetCoins(c.coins);
        ControllerCollections::SetGems(c.gems);
        // Throws away whatever has been collected so far, so that the check at the end sees only
        // the events of the change itself.
        TakeAnalytics();
        c.change();
        EXPECT_EQ(ControllerCollections::_pCoins(), c.coinsAfter) << c.name;
        EXPECT_EQ(ControllerCollections::_pGems(), c.gemsAfter) << c.name;
        // The default of 1 is a balance no case expects, so a key that was never written fails the
        // check instead of passing by chance.
        EXPECT_EQ(CurrentSaveSlot::GetULong(ControllerCollections::KEY_COINS, 1), c.coinsAfter) << c.name;
        EXPECT_EQ(CurrentSaveSlot::GetULong(ControllerCollections::KEY_GEMS, 1), c.gemsAfter) << c.name;
        EXPECT_EQ(TakeAnalytics(), c.events) << c.name;
    }
}

TEST_F(ProgressTests, BoostStocksStayBetweenZeroAndTheLargestInt) {
    Start();
    const int nuke = BoostIndex(eBoost::NUKE);
    ControllerCollections::AddBoost(nuke, 3);
    // 3 added and 1 removed leaves 2, the stock both reads below expect.
    ControllerCollections::RemoveBoost(nuke, 1);
    EXPECT_EQ(ControllerCollections::GetBoost(nuke), 2);
    // The play screen reads the same stock through the round's service.
    EXPECT_EQ(PlayerCollections::GetBoost(nuke), 2);
    // Taking 5 from a stock of 2 empties it; the call is neither refused nor allowed to leave -3.
    ControllerCollections::RemoveBoost(nuke, 5);
    EXPECT_EQ(ControllerCollections::GetBoost(nuke), 0);
    // The default of -1 tells a saved 0 from a key that is missing.
    EXPECT_EQ(CurrentSaveSlot::GetInt("CC_BOOST2", -1), 0);
    // A negative amount must not push the empty stock below zero, nor may a negative value be set
    // directly.
    ControllerCollections::AddBoost(nuke, -4);
    ControllerCollections::SetBoost(BoostIndex(eBoost::FREEZE), -1);
    EXPECT_EQ(ControllerCollections::GetBoost(nuke), 0);
    EXPECT_EQ(ControllerCollections::GetBoost(BoostIndex(eBoost::FREEZE)), 0);
    ControllerCollections::SetBoost(BoostIndex(eBoost::ROCKET), std::numeric_limits<int>::max());
    // One more than the largest int would overflow to a negative stock, so the addition stops at
    // the limit.
    ControllerCollections::AddBoost(BoostIndex(eBoost::ROCKET), 1);
    EXPECT_EQ(ControllerCollections::GetBoost(BoostIndex(eBoost::ROCKET)), std::numeric_limits<int>::max());
    // Indexes outside 0..3 are ignored and read 0.
    ControllerCollections::SetBoost(4, 9);
    ControllerCollections::AddBoost(-1, 9);
    EXPECT_EQ(ControllerCollections::GetBoost(4), 0);
    EXPECT_FALSE(CurrentSaveSlot::HasKey("CC_BOOST4"));
}

TEST_F(ProgressTests, TheBadgeScorePacksNineBitsPerRankingWithTheGoldCupHighest) {
    Start();
    ControllerCollections::IncreaseEventBadge(eEventRanking::GOLD_CUP);
    // 600 is chosen to exceed 511, the largest count that fits in nine bits.
    for (int i = 0; i < 600; ++i) ControllerCollections::IncreaseEventBadge(eEventRanking::BRONZE_BADGE);
    // Neither value is a ranking that has a badge, so both calls must leave the counts and the
    // score alone.
    ControllerCollections::IncreaseEventBadge(eEventRanking::UNRANKED);
    ControllerCollections::IncreaseEventBadge(eEventRanking::MAX);
    const uint64_t score = ControllerCollections::GetEventBadgesScore();
    // Seven rankings of nine bits fill bits 0 to 62. The single gold cup is 1 shifted by 6 * 9 =
    // 54, and the bronze badges sit in the lowest nine bits, cut to 511. Uncut, 600 = 512 + 88
    // would spill into the next ranking and count as one of its badges.
    EXPECT_EQ(score, (uint64_t{1} << 54U) + 511);
    // Only the packed score is cut; the count itself and its saved value stay at 600.
    EXPECT_EQ(ControllerCollections::GetEventBadge(6), 600);
    EXPECT_EQ(CurrentSaveSlot::GetInt("CC_EVENTBADGES6", 0), 600);
    // Unpacking lists the gold cup first and the bronze badge last. It cannot restore the 600,
    // since the score holds only 511.
    EXPECT_EQ(ControllerCollections::EventScoreToBadgeCount(score),
              (ControllerCollections::EventBadges{1, 0, 0, 0, 0, 0, 511}));
    EXPECT_EQ(PlayerCollections::GetEventBadgesScore(), score);
    ControllerCollections::ClearEventBadges();
    EXPECT_EQ(ControllerCollections::GetEventBadgesScore(), 0u);
    // Clearing writes zeros rather than removing the keys, which the default of -1 would reveal.
    EXPECT_EQ(CurrentSaveSlot::GetInt("CC_EVENTBADGES0", -1), 0);
}

TEST_F(ProgressTests, HighScoresAndUpgradesKeepTheBestAndIgnoreIndexesOutside) {
    Start();
    // The last argument forces the score. Without it a lower score is ignored, so 700 leaves 900
    // in place; with it 700 replaces 900.
    ControllerCollections::SetHighScore(3, 900, false);
    ControllerCollections::SetHighScore(3, 700, false);
    EXPECT_EQ(ControllerCollections::GetHighScore(3), 900u);
    ControllerCollections::SetHighScore(3, 700, true);
    EXPECT_EQ(ControllerCollections::GetHighScore(3), 700u);
    EXPECT_EQ(CurrentSaveSlot::GetULong("CC_HS3", 0), 700u);
    ControllerCollections::SetHighScore(-1, 5, true);
    // Indexes start at 0, so the level count is the first index past the end.
    ControllerCollections::SetHighScore(GameData::GetLevelCount(), 5, true);
    EXPECT_EQ(ControllerCollections::GetHighScore(GameData::GetLevelCount()), 0u);

    ControllerCollections::IncreaseUpgradeLevel(0);
    ControllerCollections::IncreaseUpgradeLevel(0);
    ControllerCollections::IncreaseUpgradeLevel(12);
    // 12 is the last upgrade index and 13 lies outside, so this call must change nothing.
    ControllerCollections::IncreaseUpgradeLevel(13);
    EXPECT_EQ(ControllerCollections::GetUpgradeLevel(0), 2);
    EXPECT_EQ(CurrentSaveSlot::GetInt("CC_UPGRADES0", 0), 2);
    EXPECT_EQ(PlayerUpgrades::GetUpgradeLevel(12), 1);
    // 1 + 2 for upgrade 0 + 1 for upgrade 12 makes 4; an accepted index 13 would have made it 5.
    EXPECT_EQ(ControllerCollections::_pPlayerUpgradeLevel(), 4);
    ControllerCollections::ClearUpgrades();
    ControllerCollections::ClearHighScores();
    EXPECT_EQ(ControllerCollections::_pPlayerUpgradeLevel(), 1);
    EXPECT_EQ(CurrentSaveSlot::GetInt("CC_UPGRADES12", -1), 0);
    EXPECT_EQ(CurrentSaveSlot::GetULong("CC_HS3", 1), 0u);
}

TEST_F(ProgressTests, LevelsTheDesignDataGainsAfterTheSlotWasReadGetTheirEntriesAtOnce) {
    Start();
    // The old count is also the index of the first level added below, and the count plus one is
    // the index of the second.
    const int added = GameData::GetLevelCount();
    // A score kept for that level in an earlier run, before this run's design data knew it.
    CurrentSaveSlot::SetULong("CC_HS" + std::to_string(added + 1), 4200);
    AddRemoteLevel("L_NEW_A");
    AddRemoteLevel("L_NEW_B");
    ASSERT_EQ(GameData::GetLevelCount(), added + 2);
    // The score list was sized for the old level count, so it has to grow before this score can be
    // kept.
    ControllerCollections::SetHighScore(added, 1500, false);
    EXPECT_EQ(ControllerCollections::GetHighScore(added), 1500u);
    EXPECT_EQ(CurrentSaveSlot::GetULong("CC_HS" + std::to_string(added), 0), 1500u);
    // A new entry takes its value from the slot, not 0; otherwise the score from the earlier run
    // would be lost.
    EXPECT_EQ(ControllerCollections::GetHighScore(added + 1), 4200u);
    EXPECT_EQ(static_cast<int>(ControllerCollections::_pHighScores()->size()), added + 2);
    // The round's payout reaches the new level through the service.
    PlayerCollections::SetHighScore(added + 1, 5000, false);
    EXPECT_EQ(ControllerCollections::GetHighScore(added + 1), 5000u);
}

TEST_F(ProgressTests, CompletingTheFrontierLevelUnlocksItsFeaturesAndRaisesTheMapLevel) {
    Start();
    // Setting the map level does not grant permissions by itself, as the next check shows.
    // Completing a level or a rebuild does that.
    ControllerCollections::SetMapLevel(7);
    EXPECT_FALSE(ControllerPermissions::CheckPermission(eFeature::ENDLEVEL_COLLECTIONS));
    ControllerCollections::IncreaseMapLevel(4);  // a replay of an earlier level
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 7);
    EXPECT_FALSE(ControllerPermissions::CheckPermission(eFeature::ENDLEVEL_COLLECTIONS));
    // The completed level equals the current map level, so it counts as progress: the map level
    // goes to 8 and the unlocks of level 7 are granted. The replay of level 4 did neither.
    ControllerCollections::IncreaseMapLevel(7);
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 8);
    EXPECT_EQ(CurrentSaveSlot::GetInt(ControllerCollections::KEY_MAP_LEVEL, 0), 8);
    EXPECT_TRUE(ControllerPermissions::CheckPermission(eFeature::ENDLEVEL_COLLECTIONS));
    EXPECT_TRUE(ControllerPermissions::CheckPermission(eFeature::CONVEYOR_LEVEL));
    EXPECT_FALSE(ControllerPermissions::CheckPermission(eFeature::SCREEN_MAP));

    ControllerCollections::DecreaseMapLevel(8);  // withdraws what level 8 unlocks
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 7);
    ControllerCollections::SetMapLevel(1);
    // Map levels start at 1, so lowering from 1 leaves it where it is.
    ControllerCollections::DecreaseMapLevel(1);
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 1);
}

TEST_F(ProgressTests, ThePermissionRebuildGrantsExactlyWhatTheCompletedLevelsUnlock) {
    struct Case {
        int mapLevel;
        std::vector<eFeature> unlocked;
    };
    // A map level is the next level to play, so 7 means that levels 1 to 6 are completed and 4
    // means levels 1 to 3.
    const std::vector<eFeature> throughLevel6 = {eFeature::PAUSE_QUIT, eFeature::SCORE_MULTIPLIER,
                                                 eFeature::SCORE_MULTIPLIER_DECREASE, eFeature::POWER_UPS,
                                                 eFeature::BOOST_FRENZY};
    const Case cases[] = {{1, {}}, {4, {eFeature::PAUSE_QUIT}}, {7, throughLevel6}};
    Start();
    for (const Case& c : cases) {
        // Everything is granted first, so the rebuild has to withdraw what the map level has not
        // earned as well as grant what it has.
        ControllerPermissions::SetAllPermissions();
        ControllerCollections::SetMapLevel(c.mapLevel);
        // The rebuild works from the current map level, so it has to follow SetMapLevel. It is
        // called through the round's service here and directly on the controller further down.
        PlayerCollections::CalculatePermissionsForMapLevel();
        // Runs from 1 up to and including MAP_SCROLL; the value 0 is left out.
        for (int f = 1; f < static_cast<int>(eFeature::MAP_SCROLL) + 1; ++f) {
            const auto feature = static_cast<eFeature>(f);
            const bool expected = std::find(c.unlocked.begin(), c.unlocked.end(), feature) != c.unlocked.end();
            EXPECT_EQ(ControllerPermissions::CheckPermission(feature), expected)
                << "map level " << c.mapLevel << ", " << engine::EnumName(feature);
        }
    }
    // A map level far beyond the design data grants every level's unlocks and no more.
    ControllerCollections::SetMapLevel(std::numeric_limits<int>::max());
    ControllerCollections::CalculatePermissionsForMapLevel();
    EXPECT_TRUE(ControllerPermissions::CheckPermission(eFeature::SHOP));
    // The clamped reading stops at the highest level of the design data, even with the map level
    // at the largest int.
    EXPECT_EQ(ControllerCollections::GetMapLevelClampedToHighest(), GameData::_pHighestLevel());
}

TEST_F(ProgressTests, LevelsFallIntoTheirZonesAndMapSegments) {
    struct Case {
        int level, zone, segment;
    };
    // 25 levels and 3 bonus levels per zone, 3 zones, bonus levels included: levels 76 to 84 are bonus levels.
    const Case cases[] = {{1, 0, 0},  {25, 0, 0}, {26, 1, 1}, {75, 2, 2},
                          {76, 0, 2}, {78, 0, 2}, {79, 1, 2}, {84, 2, 2}};
    Start();
    // Ordinary levels fall into zone (level - 1) / 25, so 25 gives 0 and 26 gives 1. Bonus levels
    // start over at zone 0 with three to a zone: 79 gives (79 - 76) / 3 = 1 and 84 gives 8 / 3 =
    // 2. For map segments they do not start over, and all of them belong to the last segment, 2.
    for (const Case& c : cases) {
        EXPECT_EQ(ControllerCollections::LevelToZone(c.level), c.zone) << c.level;
        EXPECT_EQ(PlayerCollections::LevelToZone(c.level), c.zone) << c.level;
        EXPECT_EQ(ControllerCollections::LevelToZoneForMapSegments(c.level), c.segment) << c.level;
    }
}

TEST_F(ProgressTests, TheUserNameAndItsChangeTimeAreSavedAsText) {
    Start();
    // This form changes only the value in memory; SetUserName also writes it to the slot.
    ControllerCollections::_pUserName("unsaved");
    EXPECT_FALSE(CurrentSaveSlot::HasKey(ControllerCollections::KEY_USER_NAME));
    ControllerCollections::SetUserName("Ria");
    const engine::DateTime changed(2026, 3, 14, 9, 26, 53, engine::DateTimeKind::Utc);
    ControllerCollections::SetUserNameChangeTime(changed);
    // The saved text is month/day/year with a 24-hour time, so a change of format would make times
    // already stored unreadable.
    EXPECT_EQ(CurrentSaveSlot::GetString(ControllerCollections::KEY_USER_NAME_CHANGE_TIME, std::nullopt),
              "03/14/2026 09:26:53");
    EXPECT_EQ(PlayerCollections::_pUserName(), "Ria");

    CurrentSaveSlot::SetString(ControllerCollections::KEY_USER_NAME_CHANGE_TIME, "not a time");
    // Reads the slot again. The unreadable time falls back to MinValue without disturbing the
    // name, which was saved and therefore survives.
    ControllerCollections::SessionStart();
    EXPECT_EQ(ControllerCollections::_pUserName(), "Ria");
    EXPECT_EQ(ControllerCollections::_pUserNameChangeTime(), engine::DateTime::MinValue());
}

TEST_F(ProgressTests, NegativeSavedCountsAreRefusedWithAWarning) {
    Start();
    // Written straight to the slot, because the controller's own setters would not let negative
    // values through.
    CurrentSaveSlot::SetInt("CC_BOOST1", -3);
    CurrentSaveSlot::SetInt("CC_UPGRADES2", -1);
    CurrentSaveSlot::SetInt("CC_EVENTBADGES4", -9);
    CurrentSaveSlot::SetInt(ControllerCollections::KEY_MAP_LEVEL, -2);
    ControllerCollections::SessionStart();
    EXPECT_EQ(ControllerCollections::GetBoost(1), 0);
    EXPECT_EQ(ControllerCollections::GetUpgradeLevel(2), 0);
    EXPECT_EQ(ControllerCollections::GetEventBadge(4), 0);
    // The map level falls back to 1, its lowest valid value, whereas the counts fall back to 0.
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 1);
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "ControllerCollections - The saved value of CC_BOOST1 is negative; read as 0"),
              1u);
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "ControllerCollections - The saved value of CC_MAPLEVEL is below 1; read as 1"),
              1u);
    // One warning for each of the four refused values, and none for the values that were fine.
    EXPECT_EQ(_log.CountContaining("ControllerCollections - The saved value of"), 4u);
}

TEST_F(ProgressTests, EveryLoadOfTheSlotReadsTheProgressAgain) {
    Start();
    ControllerCollections::SetCoins(4321);
    // The slot's data changes under the controllers (another profile's slot, a download) and the slot reports
    // that it has loaded.
    CurrentSaveSlot::SetULong(ControllerCollections::KEY_COINS, 77);
    CurrentSaveSlot::SetInt(ControllerCollections::KEY_MAP_LEVEL, 9);
    // Permissions are saved as a bit mask in one number. Only bit 11 is set here, the one that
    // grants SHOP, so SCREEN_MAP has to read as locked after the load.
    CurrentSaveSlot::SetLong(ControllerPermissions::SAVE_KEY_PERMISSIONS, 1 << 11);
    // Reads come from the controller's copy, so the new slot values stay unseen until the load is
    // reported.
    EXPECT_EQ(ControllerCollections::_pCoins(), 4321u);
    // Raising the event by hand stands in for a real load; both the collections and the
    // permissions have to respond to it.
    CurrentSaveSlot::_pCurrSlotData()->OnLoaded().Raise();
    EXPECT_EQ(ControllerCollections::_pCoins(), 77u);
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 9);
    EXPECT_TRUE(ControllerPermissions::CheckPermission(eFeature::SHOP));
    EXPECT_FALSE(ControllerPermissions::CheckPermission(eFeature::SCREEN_MAP));
}

TEST_F(ProgressTests, ClearingTheUpgradesRefreshesTheUpgradesScreenWhenThereIsOne) {
    Start();
    ControllerCollections::IncreaseUpgradeLevel(3);
    ControllerCollections::ClearUpgrades();  // no screen facade: nothing to refresh
    EXPECT_EQ(ControllerCollections::GetUpgradeLevel(3), 0);
    // Built only now, so the call above ran without any screen facade and the count starts from
    // zero.
    TestUpgradesScreen& screen = MakeUpgradesScreen(Engine());
    ControllerCollections::ClearUpgrades();
    EXPECT_EQ(screen.refreshes, 1);
    // Resetting everything also clears the upgrades, which is why the screen is refreshed a second
    // time.
    ControllerCollections::ResetAll();
    EXPECT_EQ(screen.refreshes, 2);
    // A reset empties the wallet; it does not hand out the 1000 coins and 10 gems of a fresh
    // profile again.
    EXPECT_EQ(ControllerCollections::_pCoins(), 0u);
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 1);
    EXPECT_EQ(CurrentSaveSlot::GetULong(ControllerCollections::KEY_GEMS, 1), 0u);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}
