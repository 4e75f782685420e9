#include "frontend/mainmenu/ScreenLayerNavigation.h"
#include "frontend/mainmenu/ScreenLayerStats.h"
#include "frontend/settings/ScreenPopupLogIn.h"
#include "frontend/settings/ScreenPopupSettings.h"
#include "frontend/shop/ScreenShop.h"
#include "frontend/shop/ScreenUpgrades.h"
#include "tests/frontend/HubTestSupport.h"

#include "framework/sound/SoundFacade.h"
#include "framework/sound/SoundFacadePool.h"

#include "engine/ui/widgets/Text.h"

#include <set>

using namespace hub_testing;
using GameDefines::eFeature;
using GameDefines::eNavigationTab;

namespace {

class ScreenHubTabsTest : public HubTest {
protected:
    void SetUp() override {
        BootToMainMenu();
        ControllerCollections::SetUserName("Ann");
        ShowTab(ScreenUpgrades::_pInstance());
        Navigation()->_activeTab = eNavigationTab::UPGRADES;
        StepFrames(1);
    }
    static ScreenLayerNavigation* Navigation() { return ScreenLayerNavigation::_pInstance(); }
    static ScreenLayerStats* Stats() { return ScreenLayerStats::_pInstance(); }
};

// A tab opens its screen only when it is unlocked, not blocked by the tutorial and not the active one.
TEST_F(ScreenHubTabsTest, TabsSwitchScreensByTheUnlockAndTutorialRules) {
    ASSERT_TRUE(Navigation()->_pIsShowing()) << "the tab bar shows with its tab screen";
    const struct {
        const char* what;
        const char* tab;
        eFeature unlock;
        bool blocked;
        BraskEngine::ScreenBase* opens;
        eNavigationTab active;
    } cases[] = {
        {"a locked shop", "TabShop", eFeature::NONE, false, nullptr, eNavigationTab::UPGRADES},
        {"the shop, unlocked", "TabShop", eFeature::SHOP, false, ScreenShop::_pInstance(), eNavigationTab::SHOP},
        {"the active tab", "TabShop", eFeature::SHOP, false, nullptr, eNavigationTab::SHOP},
        {"upgrades blocked by the tutorial", "TabUpgrades", eFeature::UPGRADES, true, nullptr, eNavigationTab::SHOP},
        {"upgrades, unlocked", "TabUpgrades", eFeature::UPGRADES, false, ScreenUpgrades::_pInstance(),
         eNavigationTab::UPGRADES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.unlock != eFeature::NONE) Unlock(c.unlock);
        Navigation()->SetClickableTab(eNavigationTab::UPGRADES, !c.blocked);
        BraskEngine::ScreenBase* before = CurrentScreen();
        Tap(Navigation(), c.tab);
        Settle();
        EXPECT_EQ(CurrentScreen(), c.opens != nullptr ? c.opens : before);
        EXPECT_EQ(Navigation()->_pActiveTab(), c.active);
    }
}

// Locked tabs show their lock, unlocked ones their icon and label, from the next frame on.
TEST_F(ScreenHubTabsTest, ATabUnlockedShowsItsLabelAndIconOnTheNextFrame) {
    EXPECT_TRUE(Shown(Navigation(), "TabShop/Lock"));
    EXPECT_FALSE(Shown(Navigation(), "TabShop/Icon"));
    EXPECT_FALSE(Shown(Navigation(), "TabShop/Label"));
    Unlock(eFeature::SHOP);
    StepFrames(1);
    EXPECT_FALSE(Shown(Navigation(), "TabShop/Lock"));
    EXPECT_TRUE(Shown(Navigation(), "TabShop/Icon"));
    EXPECT_TRUE(Shown(Navigation(), "TabShop/Label"));
    EXPECT_TRUE(Shown(Navigation(), "TabUpgrades/Active"));
    EXPECT_FALSE(Shown(Navigation(), "TabUpgrades/Inactive"));
    EXPECT_FALSE(Shown(Navigation(), "TabShop/Notification"));
}

// Without a user name the events tab asks for one first and keeps the previous tab; after the name is
// entered the events tab is the active one.
TEST_F(ScreenHubTabsTest, TheEventsTabAsksForANameFirst) {
    Unlock(eFeature::EVENTS);
    ControllerCollections::SetUserName("");
    Tap(Navigation(), "TabEvents");
    ScreenPopupLogIn* logIn = ScreenPopupLogIn::_pInstance();
    ASSERT_TRUE(logIn->_pIsShowing());
    EXPECT_EQ(logIn->_pProceedTo(), GameDefines::eNameEntryProceed::EVENTS);
    EXPECT_EQ(Navigation()->_pActiveTab(), eNavigationTab::UPGRADES);
    EXPECT_TRUE(ControllerCollections::_pEventsClicked());

    Type(Part(logIn, "Panel/Input"), "Ann");
    Settle();
    Tap(logIn, "Panel/BtnContinue");
    Settle();
    EXPECT_FALSE(logIn->_pIsShowing());
    EXPECT_EQ(ControllerCollections::_pUserName(), "Ann");
    EXPECT_EQ(Navigation()->_pActiveTab(), eNavigationTab::EVENTS);
}

// The currency bar follows the wallet, grouped in thousands.
TEST_F(ScreenHubTabsTest, TheCurrencyBarFollowsTheWallet) {
    ControllerCollections::SetCoins(1234567);
    ControllerCollections::SetGems(12);
    StepFrames(1);
    EXPECT_EQ(Stats()->_txtCoins->GetText(), "1,234,567");
    EXPECT_EQ(Stats()->_txtGems->GetText(), "12");
    ControllerCollections::AddGems(1000);
    StepFrames(1);
    EXPECT_EQ(Stats()->_txtGems->GetText(), "1,012");
}

// The bar's back button goes home from another tab, and to the main menu from home.
TEST_F(ScreenHubTabsTest, TheBackButtonGoesHomeThenToTheMainMenu) {
    Tap(Stats(), "BtnBack");
    EXPECT_EQ(Navigation()->_pActiveTab(), eNavigationTab::HOME);
    // The hub as the level selection shows it to a player past the first levels (the map itself is the
    // level-flow screens' own).
    ControllerCollections::SetMapLevel(20);
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    ShowTab(ScreenUpgrades::_pInstance());
    Tap(Stats(), "BtnBack");
    Settle();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::MAIN_MENU);
}

// A coin landing plays one of the five coin sounds, never another.
TEST_F(ScreenHubTabsTest, ACoinPulsePlaysOneOfTheFiveCoinSounds) {
    std::set<std::string> heard;
    for (int pulse = 0; pulse < 60; ++pulse) {
        BraskEngine::SoundFacade::_pInstance()->_pOneShotPool()->StopAll();
        StepFrames(1);
        Stats()->PulseCoins();
        const std::vector<std::string> playing = PlayingOneShots();
        ASSERT_EQ(playing.size(), 1u);
        heard.insert(playing.front());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"COIN_COLLECT1", "COIN_COLLECT2", "COIN_COLLECT3", "COIN_COLLECT4",
                                            "COIN_COLLECT5"}));
}

TEST_F(ScreenHubTabsTest, TheSettingsButtonOpensTheSettings) {
    Tap(Stats(), "BtnSettings");
    EXPECT_TRUE(ScreenPopupSettings::_pInstance()->_pIsShowing());
}

}  // namespace
