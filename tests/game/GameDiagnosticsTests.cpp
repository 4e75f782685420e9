#include "framework/debugmenu/BraskDebugMenuManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/Engine.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The shipped game writes its log to "HalvoLog.txt" in its persistent folder from the scene "Main" on,
// and carries the debug menu's manager, which builds its pages and never opens.
TEST(GameDiagnosticsTests, TheGameWritesItsLogFileAndCarriesAClosedDebugMenu) {
    testing_support::TempFolder data;
    engine::Engine game(testing_support::ShippedGameSettings(data.Path()));
    game.Boot();
    for (int frame = 0; frame < 240 && BraskDebugMenuManager::_pInstance() == nullptr; ++frame) game.Step();
    BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance();
    ASSERT_NE(manager, nullptr);
    game.StepFrames(60);
    EXPECT_TRUE(manager->_pIsInitialised());
    EXPECT_TRUE(BraskDebugMenuManager::HasRootDebugMenu("SYSTEM INFO"));
    EXPECT_FALSE(manager->_pIsShowing());
    engine::Log::Info("[GameDiagnosticsTests] a line for the file");
    game.Quit();

    const std::optional<std::string> log = engine::FileSystem::ReadAllText(data.Path() / "HalvoLog.txt");
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("[GameDiagnosticsTests] a line for the file\r\n\r\n"), std::string::npos);
    const std::string closing = "External Message Handler destroyed [OnApplicationQuit]\r\n\r\n";
    ASSERT_GE(log->size(), closing.size());
    EXPECT_EQ(log->substr(log->size() - closing.size()), closing);
}

}  // namespace
