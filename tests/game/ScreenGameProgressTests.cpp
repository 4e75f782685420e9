#include "progress/collections/ControllerCollections.h"
#include "round/controller/ControllerRound.h"
#include "tests/game/ScreenGameTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

// A round played through the real play screen pays into the player's saved progress, and the progress is
// there again when the game starts once more on the same device folder.

namespace {

using namespace screen_game_testing;

using ScreenGameProgressTests = ScreenGameTests;

// The player's saved frontier is level 8, past the level that opens the end-of-round payout: the round of
// level 8 is played from the main menu to its completion, and what the completion does (the round's
// coins, gems and high score into the collections, the map moved on) outlasts a restart.
TEST_F(ScreenGameProgressTests, ALevelPlayedOnThePlayScreenPaysAndRaisesTheMapAndAllOfItSurvivesARestart) {
    constexpr int LEVEL = 8;
    BootToMainMenu();
    ControllerCollections::SetMapLevel(LEVEL);  // the saved frontier; the level selection unlocks by it
    const uint64_t coinsBefore = ControllerCollections::_pCoins();
    const uint64_t gemsBefore = ControllerCollections::_pGems();
    ASSERT_EQ(ControllerCollections::GetHighScore(LEVEL), 0u);

    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
    ASSERT_EQ(ControllerRound::_pLevel(), LEVEL);
    StepUntil([] { return !Screen()->_pReadySetGo(); }, 1);
    if (Screen()->_pReadySetGo() && !Screen()->_pReadySetGoPlayed()) Tap({540, 960});  // a new-feature popup
    StepUntil([] { return !Screen()->_pReadySetGo(); }, 10);
    ASSERT_FALSE(Screen()->_pReadySetGo()) << "the intro ends";

    PlayRoundByPairs(40000);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_LEVEL_COMPLETE);
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() != eGameFlowState::PRE_LEVEL_COMPLETE; }, 10);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::LEVEL_COMPLETE);
    const uint64_t roundCoins = ControllerRound::_pCoins();
    const uint64_t roundGems = ControllerRound::_pGems();
    const auto score = static_cast<uint64_t>(ControllerRound::_pScore());
    ASSERT_GE(score, 3000u);
    // The level-end popup, shown as the flow reached LEVEL_COMPLETE, has paid the round and moved the map on.

    const auto expectProgress = [&] {
        EXPECT_EQ(ControllerCollections::_pCoins(), coinsBefore + roundCoins);
        EXPECT_EQ(ControllerCollections::_pGems(), gemsBefore + roundGems);
        EXPECT_EQ(ControllerCollections::GetHighScore(LEVEL), score);
        EXPECT_EQ(ControllerCollections::_pMapLevel(), LEVEL + 1);
    };
    expectProgress();
    Restart();
    _game.Boot();
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() == eGameFlowState::MAIN_MENU; }, 10);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::MAIN_MENU);
    expectProgress();
}

}  // namespace
