/*
 * Boots the game from its real assets and follows one run from start to quit. The log capture is
 * set up before the engine, so messages from its construction count too. The test subscribes to
 * the end of start-up after Boot and before the first frame, steps the frames, and checks the
 * resulting state. It quits before it counts warnings and errors and opens the saved data.
 */
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/store/KeyValueStore.h"
#include "framework/core/RunFromMain.h"
#include "framework/lifecycle/AppOpenCloseEvents.h"
#include "framework/startup/InitialisationFacade.h"
#include "online/config/RemoteConfigFacade.h"
#include "round/data/GameData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

using BraskEngine::AppOpenCloseEvents;
using BraskEngine::InitialisationFacade;

namespace {

// The game's own settings and boot scene, with a private persistent folder. The test runner passes the
// source folder in PROJECT_SOURCE_DIR.
engine::EngineSettings GameSettings(const std::filesystem::path& persistentData) {
    const char* sourceDir = std::getenv("PROJECT_SOURCE_DIR");
    // Constructing a path from a null pointer is undefined, so a missing variable ends the test
    // with a clear message.
    if (sourceDir == nullptr) throw std::runtime_error("PROJECT_SOURCE_DIR is not set");
    engine::EngineSettings settings = engine::EngineSettings::Load(std::filesystem::path(sourceDir) / "assets");
    // Just the save folder is replaced. The start-up hooks stay as the project's settings have
    // them, unlike in ProjectAssetSettings, which turns them off.
    settings.persistentDataPath = persistentData;
    return settings;
}

}  // namespace

TEST(GameBootTests, TheBootSceneRunsItsStartUpGraphToTheEndAndQuitsCleanly) {
    // Declared first and so destroyed last: the folder is still there when the engine shuts down
    // and when the saved values are read back.
    testing_support::TempFolder data;
    engine::LogCapture log;
    engine::Engine game(GameSettings(data.Path()));
    game.Boot();
    InitialisationFacade* facade = InitialisationFacade::_pInstance();
    ASSERT_NE(facade, nullptr);
    int finished = 0;
    // The handler counts instead of setting a flag, so an event raised twice would be noticed.
    facade->_pOnFinished().Subscribe([&finished] { ++finished; });
    EXPECT_FALSE(facade->_pHasFinished());

    game.StepFrames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(facade->_pHasFinished());
    EXPECT_TRUE(BraskEngine::RunFromMain::_pDidRunFromMain());
    EXPECT_TRUE(AppOpenCloseEvents::_pHasHandledAppOpen());
    // The built-in configuration is ready and the design data holds its levels.
    EXPECT_TRUE(BraskEngine::BaaS::RemoteConfigFacade::_pIsConfigDataReady());
    ASSERT_NE(GameData::_pInstance(), nullptr);
    // Levels are numbered from 0, so the count is one more than the highest number.
    EXPECT_EQ(GameData::GetLevelCount(), GameData::_pHighestLevel() + 1);

    game.Quit();
    // This comes after Quit so that complaints made while shutting down are included. Ordinary
    // messages are not counted.
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning) + log.CountOfType(engine::LogType::Error) +
                  log.CountOfType(engine::LogType::Exception),
              0u);
    // A second store opened on the same folder shows that the value was written to disk and was
    // not just held in the engine's memory.
    const engine::KeyValueStore saved(data.Path());
    EXPECT_TRUE(saved.HasKey("AOCE_ACT"));
}
