#include "tests/platform/EmulatedPhone.h"

#include "platform/facades/KavenorFacade.h"
#include "platform/sdk/SdkProvider.h"

#include "savedata/slots/SaveSlotFacade.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using BraskEngine::Kavenor::KavenorFacade;
using BraskEngine::SaveData::SaveSlotFacade;
using platform_testing::EmulatedPhone;
using platform_testing::IntInSaveText;

// The platform's answers come on the emulated Java thread while the game runs its frames: logins,
// switches and menu events scripted from a thread of the player's, and the game's saves and reads of the
// cloud slot. Whatever reaches game state does so on the main thread.
TEST(PlatformThreadTests, AnswersFromTheJavaThreadReachTheGameOnlyOnTheMainThread) {
    testing_support::TempFolder folder;
    EmulatedPhone phone(folder.Path());
    ASSERT_TRUE(phone.StepUntil([&] { return phone.StartUpFinished() && SaveSlotFacade::_pHasCurrentSlotLoaded(); }));
    const std::thread::id main = std::this_thread::get_id();
    ASSERT_EQ(Kavenor::SdkProvider::GetMainThread(), main);

    std::atomic<int> offMain{0};
    int profileChanges = 0;
    int menuChanges = 0;
    KavenorFacade::OnLoggedInProfileChanged().Subscribe([&] {
        if (std::this_thread::get_id() != main) ++offMain;
        ++profileChanges;
    });
    KavenorFacade::OnMenuVisibilityChanged().Subscribe([&] {
        if (std::this_thread::get_id() != main) ++offMain;
        ++menuChanges;
    });
    SaveSlotFacade::OnCurrentSlotLoaded().Subscribe([&] {
        if (std::this_thread::get_id() != main) ++offMain;
    });

    Kavenor::Emulation::KvHalvoSdkStandIn& sdk = *phone.Sdk();
    std::atomic<bool> playerDone{false};
    std::thread player([&sdk, &playerDone] {
        for (int round = 0; round < 12; ++round) {
            sdk.LogIn(round % 2 == 0 ? "B" : "A");
            sdk.ShowMenu(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            sdk.ShowMenu(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        sdk.LogIn("A");
        playerDone = true;
    });
    int saves = 0;
    while (!playerDone) {
        if (SaveSlotFacade::_pHasCurrentSlotLoaded()) {
            SaveSlotFacade::SetInt("COINS", ++saves);
            SaveSlotFacade::SaveCurrentSlot([&](bool) {
                if (std::this_thread::get_id() != main) ++offMain;
            });
        }
        phone.Engine().Step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    player.join();
    ASSERT_TRUE(phone.StepUntil(
        [] { return SaveSlotFacade::_pCurrentSlot() == 0 && SaveSlotFacade::_pHasCurrentSlotLoaded(); }));
    phone.Settle();

    EXPECT_EQ(offMain.load(), 0);
    EXPECT_GE(profileChanges, 1);
    EXPECT_GE(menuChanges, 2);
    EXPECT_FALSE(KavenorFacade::_pIsMenuVisible()) << "the last menu event hid it";
    EXPECT_EQ(*KavenorFacade::_pLoggedInProfile()->gamerProfileId, "A");
    EXPECT_EQ(KavenorFacade::_pProfileIdListAsStr(), "A|B");

    // The slot the game holds now is what the cloud keeps for the profile after one more save.
    ASSERT_TRUE(phone.SaveInt("COINS", 100));
    EXPECT_EQ(IntInSaveText(phone.CloudText("A"), "COINS"), 100);
}

}  // namespace
