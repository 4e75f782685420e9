#include "platform/facades/KavenorFacade.h"
#include "platform/facades/ProjectKavenorFacade.h"
#include "progress/collections/ControllerCollections.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/services/PlayerCollections.h"
#include "savedata/slots/SaveSlotFacade.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using BraskEngine::Kavenor::KavenorFacade;
using BraskEngine::SaveData::SaveSlotFacade;

constexpr const char* PROFILE = "emulated-gamer-1";

// The shipped game on the emulated phone, stepped until its main menu shows with the profile's slot
// loaded from the cloud save (the platform answers on its own thread, so frames take real time here).
void BootToMainMenu(engine::Engine& game) {
    game.Boot();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end &&
           !(ControllerGameFlow::_pGameFlowState() == ControllerGameFlow::eGameFlowState::MAIN_MENU &&
             SaveSlotFacade::_pHasCurrentSlotLoaded() && KavenorFacade::_pIsLoggedIn())) {
        game.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), ControllerGameFlow::eGameFlowState::MAIN_MENU);
    ASSERT_TRUE(KavenorFacade::_pIsLoggedIn());
    ASSERT_TRUE(SaveSlotFacade::_pHasCurrentSlotLoaded());
}

// The profile's cloud-save slot "MAIN" on the emulated phone: a file named by the hexadecimal of the ids.
std::filesystem::path CloudSlotFile(const std::filesystem::path& data) {
    auto hex = [](std::string_view text) {
        std::string out;
        for (const char c : text) {
            static constexpr char DIGITS[] = "0123456789abcdef";
            out += DIGITS[static_cast<unsigned char>(c) >> 4];
            out += DIGITS[static_cast<unsigned char>(c) & 15];
        }
        return out;
    };
    return data / "KavenorCloudSave" / hex(PROFILE) / (hex("MAIN") + ".slot");
}

// Two runs of the game over one real folder: start-up logs in the emulated profile, maps it to its slot
// and moves the slot onto the cloud save; what the first run earned is there in the second, also when the
// device's own store is gone (the game reinstalled): then it comes back from the cloud.
TEST(PlatformRestartTests, ProgressOfARunComesBackFromTheCloudSaveAfterARestart) {
    for (const bool wipeDeviceStore : {false, true}) {
        SCOPED_TRACE(wipeDeviceStore ? "device store wiped" : "device store kept");
        testing_support::TempFolder data;
        engine::LogCapture log;
        {
            engine::Engine game(testing_support::ShippedGameSettings(data.Path()));
            BootToMainMenu(game);
            EXPECT_EQ(*ProjectKavenorFacade::_pLoggedInProfile()->gamerProfileId, PROFILE);
            EXPECT_EQ(SaveSlotFacade::_pCurrentSlot(), 0);
            EXPECT_EQ(KavenorFacade::_pProfileIdListAsStr(), PROFILE);
            EXPECT_EQ(ControllerCollections::_pCoins(), 1000u);
            PlayerCollections::AddCoins(500);
            ControllerCollections::SetMapLevel(5);
            game.Quit();
        }
        const std::optional<std::string> cloud = engine::FileSystem::ReadAllText(CloudSlotFile(data.Path()));
        ASSERT_TRUE(cloud.has_value()) << "the cloud slot is a file of the emulated phone";
        EXPECT_NE(cloud->find("CC_COINS"), std::string::npos);
        if (wipeDeviceStore) {
            for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
                if (entry.path().filename() != "KavenorCloudSave") std::filesystem::remove_all(entry.path());
            }
        }
        engine::Engine game(testing_support::ShippedGameSettings(data.Path()));
        BootToMainMenu(game);
        EXPECT_EQ(ControllerCollections::_pCoins(), 1500u);
        EXPECT_EQ(PlayerCollections::_pMapLevel(), 5);
        game.Quit();
        EXPECT_EQ(testing_support::UnexpectedProblems(log), 0u);
    }
}

}  // namespace
