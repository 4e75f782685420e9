/*
 * Checks buying in the shop and on the upgrades screen through real taps, with the balances held
 * in the static collections controller. Prices and upgrade levels come from the shipped game data,
 * so the numbers in the tables depend on it. The buttons follow the balance when a frame is
 * stepped, but a purchase must judge the balance at the moment of the tap. Tests therefore step a
 * frame after setting a balance, and deliberately step none when they want a button that is out of
 * date.
 */
#include "frontend/mainmenu/ScreenMainMenu.h"
#include "frontend/shop/ScreenShop.h"
#include "frontend/shop/ScreenUpgrades.h"
#include "frontend/shop/UpgradeSlot.h"
#include "round/data/GameData.h"
#include "round/data/Upgrade.h"
#include "tests/frontend/HubTestSupport.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

using namespace hub_testing;
using GameDefines::eFeature;

namespace {

class ScreenShopTest : public HubTest {
protected:
    void SetUp() override {
        BootToMainMenu();
        Unlock(eFeature::SHOP);
    }
    static ScreenShop* Shop() { return ScreenShop::_pInstance(); }
};

// Every purchase: with enough, not enough and exactly enough currency, and through a button that was
// interactable a frame ago while the balance dropped since (the tap lands before the screen's update).
TEST_F(ScreenShopTest, PurchasesPayOnlyWithTheCurrencyThere) {
    Unlock(eFeature::BOOST_NUKE);
    ShowTab(Shop());
    const struct {
        const char* what;
        const char* button;
        uint64_t coins, gems;
        uint64_t coinsAfterFrame, gemsAfterFrame;  // the balance just before the tap
        uint64_t coinsLeft, gemsLeft;
        int nukesAdded;
    } cases[] = {
        {"a nuke, enough gems", "BoostNuke/Buy/BtnBuy", 0, 9, 0, 9, 0, 4, 1},
        {"a nuke, exactly enough", "BoostNuke/Buy/BtnBuy", 0, 5, 0, 5, 0, 0, 1},
        {"a nuke, not enough", "BoostNuke/Buy/BtnBuy", 0, 4, 0, 4, 0, 4, 0},
        {"a nuke, stale button", "BoostNuke/Buy/BtnBuy", 0, 5, 0, 4, 0, 4, 0},
        {"1 gem, enough coins", "Pack0/BtnBuy", 1500, 0, 1500, 0, 500, 1, 0},
        {"1 gem, exactly enough", "Pack0/BtnBuy", 1000, 0, 1000, 0, 0, 1, 0},
        {"1 gem, not enough", "Pack0/BtnBuy", 999, 0, 999, 0, 999, 0, 0},
        {"6 gems, stale button", "Pack1/BtnBuy", 5000, 0, 4999, 0, 4999, 0, 0},
    };
    const int nuke = static_cast<int>(GameDefines::eBoost::NUKE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ControllerCollections::SetCoins(c.coins);
        ControllerCollections::SetGems(c.gems);
        // This frame lets the buttons follow the first balance. The second balance is set without
        // another frame, so in the last row the 6-gem button was enabled at 5000 coins but is
        // tapped with 4999, and the purchase has to be refused.
        StepFrames(1);
        ControllerCollections::SetCoins(c.coinsAfterFrame);
        ControllerCollections::SetGems(c.gemsAfterFrame);
        // Boosts bought by earlier rows stay in stock, so the count before the tap is kept and the
        // difference is compared.
        const int nukes = ControllerCollections::GetBoost(nuke);
        Tap(Shop(), c.button);
        EXPECT_EQ(ControllerCollections::_pCoins(), c.coinsLeft);
        EXPECT_EQ(ControllerCollections::_pGems(), c.gemsLeft);
        EXPECT_EQ(ControllerCollections::GetBoost(nuke) - nukes, c.nukesAdded);
    }
}

// Buy buttons are interactable exactly while the balance covers the price; prices come from the design data.
TEST_F(ScreenShopTest, ButtonsAndPricesFollowTheBalance) {
    ShowTab(Shop());
    // One coin short of the 1,000 price, to pin the exact limit; 1000 coins below enable the first
    // pack but not the second.
    ControllerCollections::SetCoins(999);
    StepFrames(1);
    EXPECT_FALSE(Shop()->_btnCoins[0]->GetInteractable());
    EXPECT_EQ(Shop()->_txtAmountCoins[0]->GetText(), "1,000");
    EXPECT_EQ(Shop()->_txtGemCount[1]->GetText(), "6");
    ControllerCollections::SetCoins(1000);
    StepFrames(1);
    EXPECT_TRUE(Shop()->_btnCoins[0]->GetInteractable());
    EXPECT_FALSE(Shop()->_btnCoins[1]->GetInteractable());
}

// A locked boost shows its grey picture and hides its stock, information and buy parts.
TEST_F(ScreenShopTest, ALockedBoostIsGreyAndCannotBeBought) {
    Unlock(eFeature::BOOST_FREEZE);
    // With 100 gems the balance cannot be the reason for a missing buy part, so what is hidden on
    // the rocket follows from its lock.
    ControllerCollections::SetGems(100);
    ShowTab(Shop());
    EXPECT_EQ(Shop()->_imgBoost[0]->GetSprite()->Name(), "Shop/BoostFreeze");
    EXPECT_TRUE(Shown(Shop(), "BoostFreeze/Buy"));
    EXPECT_EQ(Shop()->_txtAmountGems[0]->GetText(), "3");
    EXPECT_EQ(Shop()->_imgBoost[3]->GetSprite()->Name(), "Shop/BoostRocketGrey");
    for (const char* part : {"BoostRocket/Buy", "BoostRocket/Count", "BoostRocket/BtnInfo"}) {
        EXPECT_FALSE(Shown(Shop(), part)) << part;
    }
}

TEST_F(ScreenShopTest, TheBackKeyGoesHome) {
    ShowTab(Shop());
    // The active tab is set by hand, so that the HOME found afterwards is the work of the back
    // key.
    ScreenLayerNavigationOf()->_activeTab = GameDefines::eNavigationTab::SHOP;
    PressBack();
    EXPECT_EQ(ScreenLayerNavigationOf()->_pActiveTab(), GameDefines::eNavigationTab::HOME);
}

class ScreenUpgradesTest : public HubTest {
protected:
    void SetUp() override {
        BootToMainMenu();
        Unlock(eFeature::UPGRADES);
        ShowTab(Upgrades());
    }
    static ScreenUpgrades* Upgrades() { return ScreenUpgrades::_pInstance(); }
    // The row index is also the upgrade's index in the design data, and it must be below the
    // number of slots because the access is unchecked.
    static UpgradeSlot& Row(int index) { return *Upgrades()->_pUpgradeSlots()[static_cast<size_t>(index)]; }
    static engine::GameObject* BuyButton(int index) { return &Row(index).GetUpgradeButtonRectTrans()->GetGameObject(); }
};

// One row per upgrade of the design data; a level is bought for its gem price, and a price the balance
// no longer covers (a stale button) buys nothing.
TEST_F(ScreenUpgradesTest, ARowBuysTheNextLevelAtItsPrice) {
    ASSERT_EQ(Upgrades()->_pUpgradeSlots().size(), static_cast<size_t>(GameData::GetUpgradeCount()));
    EXPECT_EQ(Row(0)._txtTitle->GetText(), "DIAMONDS");
    EXPECT_EQ(Row(0)._txtLevel->GetText(), "Level 1");
    // The rows build on each other, since the level bought in one is the starting point of the
    // next. Stored levels count from 0 while the text counts from 1: the first row pays 1 of 5
    // gems, leaves 4 and stores level 1, which the screen calls level 2. After the three
    // successful purchases the stored level is 3 and the text reads "Level 4".
    const struct {
        const char* what;
        uint64_t gems, gemsBeforeTap;
        int level;
        uint64_t gemsLeft;
    } cases[] = {
        {"level 2 for 1 gem", 5, 5, 1, 4},
        {"level 3 for 3 gems, exactly", 3, 3, 2, 0},
        {"level 4 for 6 gems, not enough", 5, 5, 2, 5},
        {"level 4, stale button", 6, 5, 2, 5},
        {"level 4 for 6 gems", 6, 6, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ControllerCollections::SetGems(c.gems);
        StepFrames(1);
        ControllerCollections::SetGems(c.gemsBeforeTap);
        Tap(BuyButton(0));
        EXPECT_EQ(ControllerCollections::GetUpgradeLevel(0), c.level);
        EXPECT_EQ(ControllerCollections::_pGems(), c.gemsLeft);
    }
    EXPECT_EQ(Row(0)._txtLevel->GetText(), "Level 4");
    EXPECT_EQ(ControllerCollections::_pPlayerUpgradeLevel(), 4);
}

// At the last level the row says so and offers nothing more.
TEST_F(ScreenUpgradesTest, TheLastLevelOffersNothingMore) {
    // The highest stored level is one below the number of levels, as storage starts at 0. With
    // five levels, last would be 4 and the loop would raise the upgrade four times.
    const int last = static_cast<int>(GameData::GetUpgrade(0)->_pUpgradeLevels().size()) - 1;
    for (int level = 0; level < last; ++level) ControllerCollections::IncreaseUpgradeLevel(0);
    ControllerCollections::SetGems(1000);
    // The levels were raised directly in the collections and not by purchases on this screen, so
    // the rows are set up again before their texts are read.
    Upgrades()->InitialiseSlots();
    StepFrames(1);
    EXPECT_EQ(Row(0)._txtDescription->GetText(), ScreenTexts::Localise("UPGRADES_ATMAXIMUMLEVEL"));
    EXPECT_FALSE(Shown(Upgrades(), "Scroll/Viewport/Content/UpgradeSlot/UpgradeButton"));
    // The button is hidden and cannot be tapped, so its handler is called directly: it must refuse
    // by itself at the last level, and 1000 gems are there so that the result does not hinge on an
    // empty balance.
    Row(0).OnBtnUpgradePurchase();
    EXPECT_EQ(ControllerCollections::GetUpgradeLevel(0), last);
    EXPECT_EQ(ControllerCollections::_pGems(), 1000u);
}

// A hand upgrade earns its multiplier times the hand's coin bonus.
TEST_F(ScreenUpgradesTest, AHandUpgradeEarnsItsMultiplierTimesTheHandsBonus) {
    for (int i = 0; i < GameData::GetUpgradeCount(); ++i) {
        const Upgrade* upgrade = GameData::GetUpgrade(i);
        if (upgrade->_pUpgradeType() != GameDefines::eUpgradeType::PAIR) continue;
        // Level 0 is the first level of the upgrade. A multiplier of 2 and a hand bonus of 50, for
        // instance, would give earnings of 100, and the row must show the same number in grouped
        // form.
        const double expected = static_cast<double>(upgrade->_pUpgradeLevels()[0]._pMultiplier()) *
                                static_cast<double>(GameData::GetHandCoinBonus(GameDefines::eHandType::PAIR));
        EXPECT_EQ(UpgradeSlot::Earnings(*upgrade, 0), expected);
        EXPECT_EQ(Row(i)._txtEarningsAmount->GetText(), DisplayNumber::Grouped(expected));
        // The first PAIR upgrade settles the test; the failure after the loop is reached when the
        // design data has none.
        return;
    }
    FAIL() << "no PAIR upgrade";
}

// The tutorial's switch sends the back key to the main menu instead of the map.
TEST_F(ScreenUpgradesTest, TheTutorialsBackKeyLeavesToTheMainMenu) {
    ControllerCollections::SetMapLevel(20);
    // From LEVEL_SELECT the back key would lead to the map, so ending in the main menu shows that
    // the switch below took effect.
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    ShowTab(Upgrades());
    Upgrades()->_pBackFtue(true);
    PressBack();
    Settle();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::MAIN_MENU);
    EXPECT_EQ(CurrentScreen(), ScreenMainMenu::_pInstance());
}

}  // namespace
