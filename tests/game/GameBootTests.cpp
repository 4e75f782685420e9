/*
 * Boots the shipped game on a temporary data folder, steps it until its start-up graph reports its
 * end, then quits and reads the device store back from disk. The finished event and the finished
 * flag are checked together, so neither can change without the other going unnoticed.
 */
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/store/KeyValueStore.h"
#include "framework/core/RunFromMain.h"
#include "framework/lifecycle/AppOpenCloseEvents.h"
#include "framework/startup/InitialisationFacade.h"
#include "online/analytics/AnalyticsFacade.h"
#include "online/analytics/service/AnalyticsServiceClient.h"
#include "online/config/RemoteConfigFacade.h"
#include "round/data/GameData.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using BraskEngine::AppOpenCloseEvents;
using BraskEngine::InitialisationFacade;

TEST(GameBootTests, TheMainSceneRunsItsStartUpGraphToTheEndAndQuitsCleanly) {
    testing_support::TempFolder data;
    // Declared before the engine, so it is destroyed after it and still holds the messages raised
    // during the quit.
    engine::LogCapture log;
    engine::Engine game(testing_support::ShippedGameSettings(data.Path()));
    game.Boot();
    // The splash scene loads "Main", which brings the start-up graph.
    for (int frame = 0; frame < 120 && !InitialisationFacade::_pExists(); ++frame) game.Step();
    InitialisationFacade* facade = InitialisationFacade::_pInstance();
    ASSERT_NE(facade, nullptr);
    int finished = 0;
    // Subscribed while the graph is still running. The counter ends the second loop, and a
    // repeated call within that same frame would make it 2 and fail the check.
    facade->_pOnFinished().Subscribe([&finished] { ++finished; });
    EXPECT_FALSE(facade->_pHasFinished());

    for (int frame = 0; frame < 240 && finished == 0; ++frame) game.Step();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(facade->_pHasFinished());
    EXPECT_TRUE(BraskEngine::RunFromMain::_pDidRunFromMain());
    EXPECT_TRUE(AppOpenCloseEvents::_pHasHandledAppOpen());
    // The built-in configuration is ready and the design data holds its levels.
    EXPECT_TRUE(BraskEngine::BaaS::RemoteConfigFacade::_pIsConfigDataReady());
    ASSERT_NE(GameData::_pInstance(), nullptr);
    // Levels are numbered from zero: a highest level of 99 means a count of 100.
    EXPECT_EQ(GameData::GetLevelCount(), GameData::_pHighestLevel() + 1);
    // Analytics started with the service library under the device's user id.
    ASSERT_NE(BraskEngine::Analytics::AnalyticsFacade::_pInstance(), nullptr);
    EXPECT_TRUE(BraskEngine::Analytics::AnalyticsFacade::_pInstance()->_pIsInitialized());
    EXPECT_TRUE(BraskEngine::Analytics::AnalyticsServiceClient::_pIsStarted());

    game.Quit();
    EXPECT_EQ(testing_support::UnexpectedProblems(log), 0u);
    // A new store opened on the same folder after the quit, so the key must have reached the disk.
    const engine::KeyValueStore saved(data.Path());
    EXPECT_TRUE(saved.HasKey("AOCE_ACT"));
}
