#include "framework/startup/InitialisationFacade.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/dailybonus/ControllerDailyBonus.h"
#include "progress/permissions/ControllerPermissions.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/services/FeatureUnlocks.h"
#include "round/services/PlayerCollections.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <optional>

using BraskEngine::InitialisationFacade;
using GameDefines::eFeature;

namespace {

// The shipped game booted to its main menu, keeping its device store in `folder`.
void BootToMainMenu(engine::Engine& game) {
    game.Boot();
    for (int frame = 0;
         frame < 240 && ControllerGameFlow::_pGameFlowState() != ControllerGameFlow::eGameFlowState::MAIN_MENU; ++frame)
        game.Step();
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), ControllerGameFlow::eGameFlowState::MAIN_MENU);
}

}  // namespace

// The player's progress in the shipped game: its controllers serve the round and the game flow, and what a
// run earned is there when the game starts again on the same device.
TEST(GameProgressTests, TheShippedGameKeepsThePlayersProgressAcrossARestart) {
    testing_support::TempFolder data;
    engine::LogCapture log;
    {
        engine::Engine game(testing_support::ShippedGameSettings(data.Path()));
        BootToMainMenu(game);
        ASSERT_NE(ControllerCollections::_pInstance(), nullptr);
        ASSERT_NE(ControllerPermissions::_pInstance(), nullptr);
        ASSERT_NE(ControllerDailyBonus::_pInstance(), nullptr);
        EXPECT_EQ(PlayerCollections::_pMapLevel(), 1);
        EXPECT_EQ(ControllerCollections::_pCoins(), 1000u);
        ControllerCollections::SetMapLevel(8);
        PlayerCollections::CalculatePermissionsForMapLevel();
        EXPECT_TRUE(FeatureUnlocks::CheckPermission(eFeature::ENDLEVEL_COLLECTIONS));
        PlayerCollections::AddCoins(500);
        PlayerCollections::SetHighScore(7, 3210, false);
        game.Quit();
    }
    engine::Engine game(testing_support::ShippedGameSettings(data.Path()));
    BootToMainMenu(game);
    EXPECT_EQ(PlayerCollections::_pMapLevel(), 8);
    EXPECT_EQ(ControllerCollections::_pCoins(), 1500u);
    EXPECT_EQ(ControllerCollections::GetHighScore(7), 3210u);
    EXPECT_TRUE(FeatureUnlocks::CheckPermission(eFeature::ENDLEVEL_COLLECTIONS));
    game.Quit();
    EXPECT_EQ(testing_support::UnexpectedProblems(log), 0u);
}
