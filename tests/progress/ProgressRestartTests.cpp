#include "progress/collections/ControllerCollections.h"
#include "progress/dailybonus/ControllerDailyBonus.h"
#include "progress/permissions/ControllerPermissions.h"
#include "progress/save/CurrentSaveSlot.h"
#include "round/cards/ControllerDeck.h"
#include "round/controller/ControllerRound.h"
#include "round/flow/ControllerGameFlow.h"
#include "tests/progress/ProgressTestSupport.h"

#include "framework/services/GameClock.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

using BraskEngine::GameClock;
using GameDefines::eFeature;
using State = ControllerGameFlow::eGameFlowState;

namespace {

// What one round of a level ends with: the score, coins and gems the round counted.
struct RoundResult {
    double score;
    uint64_t coins, gems;
};

}  // namespace

// The game's round controller and game flow over the player's progress, in runs of the game on one device
// folder. The play screen's part (the claims that count the round's score, coins and gems) is stood in for
// by the round's counters; the level-end popup's part by the calls it makes for a completed level.
class ProgressRoundTests : public ProgressTests {
protected:
    ~ProgressRoundTests() override { GameClock::InstallSource({}); }

    engine::Engine& StartGame() {
        engine::Engine& engine = Start();
        engine::GameObject::Create("ControllerDeck").AddComponent<ControllerDeck>();
        engine::GameObject::Create("ControllerRound").AddComponent<ControllerRound>();
        engine::GameObject::Create("ControllerGameFlow").AddComponent<ControllerGameFlow>();
        engine.Step();
        ControllerGameFlow::_pInstance()->SetGameFlowState(State::MAIN_MENU);
        return engine;
    }

    // From the main menu into the level selection, which starts the map level's round while the map is
    // locked; the round ends completed with `result`, and the level-end popup pays it and moves the map on.
    int PlayMapLevel(const RoundResult& result) {
        ControllerGameFlow* flow = ControllerGameFlow::_pInstance();
        flow->SetGameFlowState(State::LEVEL_SELECT);
        EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), State::GAME_ROUND);
        const int level = ControllerRound::_pLevel();
        Engine().Step();
        ControllerRound::_pScore(result.score);
        ControllerRound::_pCoins(result.coins);
        ControllerRound::_pGems(result.gems);
        flow->SetGameFlowState(State::LEVEL_COMPLETE);
        ControllerRound::_pInstance()->EndRoundUpdateCollections(true);
        ControllerCollections::IncreaseMapLevel(level);
        flow->SetGameFlowState(State::MAIN_MENU);
        return level;
    }
};

TEST_F(ProgressRoundTests, PlayedLevelsPayTheWalletRaiseTheMapAndScoresAndSurviveARestart) {
    StartGame();
    std::vector<int> played;
    // Levels 1 to 7 pay nothing into the wallet: their payout opens with what level 7 unlocks.
    for (int i = 1; i <= 7; ++i) played.push_back(PlayMapLevel({1000.0 + i, 250, 1}));
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ControllerCollections::_pCoins(), 1000u);
    EXPECT_EQ(ControllerCollections::_pGems(), 10u);
    EXPECT_EQ(ControllerCollections::GetHighScore(7), 1007u);
    EXPECT_TRUE(ControllerPermissions::CheckPermission(eFeature::ENDLEVEL_COLLECTIONS));

    EXPECT_EQ(PlayMapLevel({2345.6, 480, 3}), 8);
    EXPECT_EQ(ControllerCollections::_pCoins(), 1480u);
    EXPECT_EQ(ControllerCollections::_pGems(), 13u);
    EXPECT_EQ(ControllerCollections::GetHighScore(8), 2345u);
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 9);
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"earn coins 480", "earn gems 3"}));
    // With the map unlocked the level selection shows the map instead of starting a round.
    ControllerGameFlow::_pInstance()->SetGameFlowState(State::LEVEL_SELECT);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), State::LEVEL_SELECT);
    EXPECT_TRUE(ControllerPermissions::CheckPermission(eFeature::SCREEN_MAP));
    Quit();

    StartGame();
    EXPECT_EQ(ControllerCollections::_pCoins(), 1480u);
    EXPECT_EQ(ControllerCollections::_pGems(), 13u);
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 9);
    EXPECT_EQ(ControllerCollections::GetHighScore(8), 2345u);
    EXPECT_EQ(ControllerCollections::GetHighScore(1), 1001u);
    EXPECT_TRUE(ControllerPermissions::CheckPermission(eFeature::SCREEN_MAP));
    EXPECT_FALSE(ControllerPermissions::CheckPermission(eFeature::SHOP));
    // A replay of level 8 with a lower score keeps the best one and pays again.
    ControllerRound::_pLevel(8);
    ControllerRound::_pScore(100);
    ControllerRound::_pCoins(20);
    ControllerRound::_pInstance()->EndRoundUpdateCollections(true);
    ControllerCollections::IncreaseMapLevel(8);
    EXPECT_EQ(ControllerCollections::GetHighScore(8), 2345u);
    EXPECT_EQ(ControllerCollections::_pCoins(), 1500u);
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 9);
}

TEST_F(ProgressRoundTests, EveryPartOfTheProgressSurvivesARestartOnTheSameDeviceFolder) {
    const engine::DateTime now(2026, 7, 1, 18, 0, 0, engine::DateTimeKind::Utc);
    GameClock::InstallSource([now] { return now; });
    Start();
    ControllerCollections::SetCoins(12345);
    ControllerCollections::SetGems(67);
    ControllerCollections::SetMapLevel(5);
    ControllerCollections::IncreaseUpgradeLevel(4);
    ControllerCollections::AddBoost(1, 2);
    ControllerCollections::IncreaseEventBadge(GameDefines::eEventRanking::SILVER_CUP);
    ControllerCollections::SetHighScore(2, 999, false);
    ControllerCollections::SetUserName("Ria");
    ControllerCollections::SetUserNameChangeTime(now);
    ControllerCollections::SetEventsClicked(true);
    ControllerCollections::SetFirstHandHelp(true);
    ControllerPermissions::SetPermission(eFeature::DAILY_BONUS, true);
    Engine().Step();
    uint64_t coins = 0, gems = 0;
    ControllerDailyBonus::_pInstance()->Claim(coins, gems);
    // A kill after the app was sent to the background: the pause saved everything.
    Engine().SimulatePause(true);
    _engine.reset();
    EXPECT_FALSE(std::filesystem::is_empty(_folder.Path())) << "the device store is written to the test's folder";

    Start();
    Engine().Step();
    EXPECT_EQ(ControllerCollections::_pCoins(), 12345u);
    EXPECT_EQ(ControllerCollections::_pGems(), 67u);
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 5);
    EXPECT_EQ(ControllerCollections::GetUpgradeLevel(4), 1);
    EXPECT_EQ(ControllerCollections::GetBoost(1), 2);
    EXPECT_EQ(ControllerCollections::GetEventBadge(1), 1);
    EXPECT_EQ(ControllerCollections::GetHighScore(2), 999u);
    EXPECT_EQ(ControllerCollections::_pUserName(), "Ria");
    EXPECT_EQ(ControllerCollections::_pUserNameChangeTime(), engine::DateTime(2026, 7, 1, 18, 0, 0));
    EXPECT_TRUE(ControllerCollections::_pEventsClicked());
    EXPECT_TRUE(ControllerCollections::_pFirstHandHelp());
    EXPECT_TRUE(ControllerPermissions::CheckPermission(eFeature::DAILY_BONUS));
    EXPECT_FALSE(ControllerDailyBonus::_pCanClaim()) << "claimed today in the run before";
    EXPECT_EQ(ControllerDailyBonus::_pGetTimeUntilNextClaim(), engine::TimeSpan::FromHours(6));
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}
