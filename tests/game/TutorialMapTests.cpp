#include "frontend/levelflow/ScreenPopupBoosts.h"
#include "frontend/levelflow/ScreenPopupLevelInfo.h"
#include "frontend/levelflow/ScreenPopupNewFeature.h"
#include "frontend/mainmenu/ScreenLayerNavigation.h"
#include "frontend/map/MapLevelMarker.h"
#include "frontend/map/ScreenMap.h"
#include "frontend/shop/ScreenUpgrades.h"
#include "frontend/shop/UpgradeSlot.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/tutorial/FtueModEventsMap.h"
#include "progress/tutorial/FtueModLevel11Map.h"
#include "progress/tutorial/FtueModLevel8BoostMenu.h"
#include "progress/tutorial/FtueModLevel9Map.h"
#include "round/data/GameData.h"
#include "round/flow/GameFlowScreens.h"
#include "round/services/TutorialTriggers.h"
#include "tests/game/TutorialTestSupport.h"

#include "online/analytics/game/ProjectAnalyticsFacade.h"

#include "engine/core/Log.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

// The map lessons and the level-8 boosts popup lesson, followed as a player follows them: every tap made by
// pointer events where the finger shows it, on the front end's map, tab bar, upgrades screen and popups.

namespace {

using namespace tutorial_testing;
using GameDefines::eUpgradeType;
using Funnel = ProjectAnalyticsFacade::eFtueFunnelEventID;
using GameDefines::eBoost;
using GameDefines::eNavigationTab;

ScreenLayerNavigation& Tabs() { return *ScreenLayerNavigation::_pInstance(); }
ScreenMap& Map() { return *ScreenMap::_pInstance(); }
ScreenUpgrades& Upgrades() { return *ScreenUpgrades::_pInstance(); }

bool Clickable(eNavigationTab tab) { return Tabs()._clickableTabs.at(static_cast<size_t>(tab)); }
bool MarkerInteractable(int level) { return Map()._levelMarkers.at(static_cast<size_t>(level))->_pInteractable(); }
bool SlotButtonActive(int slot) { return Upgrades()._pUpgradeSlots().at(static_cast<size_t>(slot))->_pButtonActive(); }
bool UpgradesScroll() { return Upgrades()._scrollRect->GetVertical(); }

template <class Module>
Module& FindModule() {
    for (const auto& module : ControllerFtue::_pInstance()->_availableFtues) {
        if (auto* found = dynamic_cast<Module*>(module.Get())) return *found;
    }
    throw std::logic_error("no such module");
}

class TutorialMapTests : public TutorialGameTests {
public:
    // The player's frontier is `mapLevel`; the main menu's start shows the map, which starts its lessons.
    void OpenMapAt(int mapLevel) {
        BootWithTutorial();
        if (HasFatalFailure()) return;
        ControllerCollections::SetMapLevel(mapLevel);
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
        ASSERT_TRUE(Map()._pIsShowing());
    }

    static bool CatcherOn() { return Overlay()->_tapCatcher->IsActiveSelf(); }

    // The player's tap where the finger taps: the overlay takes it while its catcher is on, else it goes
    // through to the screens beneath.
    void TapWhereTheFingerTaps() { Tap(OverlayToScreen(Overlay()->_pFingerSrcPos())); }

    // Follows the running lesson until `done`.
    template <class Done>
    void Follow(Done done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            if (MessageHeld()) {
                Tap(PanelPoint());
            } else if (Overlay()->_pIsShowing() && Finger() == eFtueFingerState::TAP_TAP &&
                       Overlay()->_pFingerAlpha() == 1.0f) {
                TapWhereTheFingerTaps();
            }
            StepFrames(1);
        }
    }
};

// Level 9's map on a fresh save: the upgrades tab, the DIAMONDS upgrade (with at least one gem given), home,
// and level 9's marker, whose level-info popup ends the lesson with every tab usable again.
TEST_F(TutorialMapTests, LevelNineLeadsToTheFirstUpgradeAndBackToItsMarker) {
    OpenMapAt(9);
    if (HasFatalFailure()) return;
    auto& lesson = FindModule<FtueModLevel9Map>();
    ASSERT_TRUE(lesson._pActive());
    ControllerCollections::SetGems(0);
    StepFrames(2);
    EXPECT_FALSE(Clickable(eNavigationTab::HOME)) << "only the upgrades tab";
    EXPECT_TRUE(Clickable(eNavigationTab::UPGRADES));
    Tap(Tabs().GetButtonScreenPoint(eNavigationTab::SHOP));
    EXPECT_EQ(Tabs()._pActiveTab(), eNavigationTab::HOME) << "the shop tab takes no tap";
    EXPECT_TRUE(Map()._pIsShowing());

    Follow([] { return Upgrades()._pIsShowing(); });
    StepFrames(2);
    EXPECT_GE(ControllerCollections::_pGems(), 1u);
    EXPECT_FALSE(UpgradesScroll());
    EXPECT_TRUE(SlotButtonActive(0));
    EXPECT_FALSE(SlotButtonActive(1)) << "only the first slot's purchase";

    Follow([&] { return !lesson._pActive(); });
    EXPECT_EQ(lesson._pStateCurrent(), FtueModLevel9Map::eState::END);
    EXPECT_EQ(ControllerCollections::GetUpgradeLevel(static_cast<int>(eUpgradeType::DIAMONDS)), 1);
    EXPECT_TRUE(ScreenPopupLevelInfo::_pInstance()->_pIsShowing());
    for (const eNavigationTab tab :
         {eNavigationTab::HOME, eNavigationTab::UPGRADES, eNavigationTab::EVENTS, eNavigationTab::SHOP})
        EXPECT_TRUE(Clickable(tab));
    EXPECT_TRUE(MarkerInteractable(9));
    EXPECT_FALSE(MarkerInteractable(8)) << "the map sets its markers again when shown";
    // The level-info popup's own lesson reports its step right after the map lesson's last one.
    EXPECT_EQ(ProjectAnalyticsFacade::_pLastFtueFunnelEvent(), Funnel::FTUE_Level_9_Level_Select);
}

// With the DIAMONDS upgrade owned only the marker part runs.
TEST_F(TutorialMapTests, LevelNineWithTheUpgradeOwnedPointsAtTheMarkerOnly) {
    BootWithTutorial();
    ControllerCollections::IncreaseUpgradeLevel(static_cast<int>(eUpgradeType::DIAMONDS));
    ControllerCollections::SetMapLevel(9);
    engine::LogCapture log;
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    auto& lesson = FindModule<FtueModLevel9Map>();
    EXPECT_EQ(log.CountContaining("FtueModLevel9Map - Changed To State: START2"), 1u);
    Follow([&] { return !lesson._pActive(); });
    EXPECT_EQ(log.CountContaining("FtueModLevel9Map - Changed To State: WAIT_UPGRADES_BUTTON"), 0u);
    EXPECT_EQ(lesson._pStateCurrent(), FtueModLevel9Map::eState::END);
    EXPECT_FALSE(Upgrades()._pIsShowing());
}

// Level 11's map waits for a pending zone popup, then leads to the PAIR upgrade (at least 15 gems, the list
// scrolled to it and locked) and home; with PAIR owned it unlocks everything and shows nothing.
TEST_F(TutorialMapTests, LevelElevenLeadsToThePairUpgradeOnce) {
    BootWithTutorial();
    ControllerCollections::SetMapLevel(11);
    ControllerCollections::SetGems(3);
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    // A zone's popup over the map, as the map shows it for a newly reached zone.
    ScreenPopupNewFeature* feature = ScreenPopupNewFeature::_pInstance();
    GameFlowScreens::ShowPopupOverlay(feature, TutorialScreens::NEW_FEATURE);
    auto& lesson = FindModule<FtueModLevel11Map>();
    StepFrames(60);
    EXPECT_EQ(lesson._pStateCurrent(), FtueModLevel11Map::eState::START) << "the zone popup comes first";
    EXPECT_FALSE(Overlay()->_pIsShowing());
    ASSERT_TRUE(feature->_pIsShowing());
    feature->OnBtnClose();

    Follow([] { return Upgrades()._pIsShowing(); });
    StepFrames(2);
    EXPECT_EQ(ControllerCollections::_pGems(), 15u);
    EXPECT_FLOAT_EQ(Upgrades()._scrollRect->GetVerticalNormalizedPosition(), 0.55f);
    EXPECT_TRUE(SlotButtonActive(static_cast<int>(eUpgradeType::PAIR)));
    Follow([&] { return !lesson._pActive(); });
    EXPECT_EQ(lesson._pStateCurrent(), FtueModLevel11Map::eState::END);
    EXPECT_EQ(ControllerCollections::GetUpgradeLevel(static_cast<int>(eUpgradeType::PAIR)), 1);
    EXPECT_TRUE(UpgradesScroll());
    EXPECT_TRUE(MarkerInteractable(3));
    EXPECT_EQ(ProjectAnalyticsFacade::_pLastFtueFunnelEvent(), Funnel::FTUE_Level_11_Home);

    // Shown again with PAIR owned: nothing but the unlocks.
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::MAIN_MENU);
    engine::LogCapture log;
    StepFrames(30);
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    EXPECT_EQ(log.CountContaining("FtueModLevel11Map - Changed To State: END2"), 1u);
    EXPECT_FALSE(lesson._pActive());
    EXPECT_FALSE(Overlay()->_pIsShowing());
}

// The events lesson holds every other tab and the markers until the events tab has been opened, and never
// shows again after that.
TEST_F(TutorialMapTests, TheEventsLessonShowsUntilTheEventsTabHasBeenOpened) {
    OpenMapAt(12);
    if (HasFatalFailure()) return;
    auto& lesson = FindModule<FtueModEventsMap>();
    ASSERT_TRUE(lesson._pActive());
    StepFrames(2);
    EXPECT_FALSE(Clickable(eNavigationTab::HOME));
    EXPECT_FALSE(MarkerInteractable(12));
    Follow([&] { return !lesson._pActive(); });
    EXPECT_TRUE(ControllerCollections::_pEventsClicked());
    EXPECT_EQ(lesson._pStateCurrent(), FtueModEventsMap::eState::END);

    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::MAIN_MENU);
    StepFrames(30);
    Tabs()._pActiveTab(eNavigationTab::HOME);
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    EXPECT_EQ(lesson._pStateCurrent(), FtueModEventsMap::eState::END_ALREADYSHOWN);
    EXPECT_FALSE(lesson._pActive());
}

// The boosts popup lesson of level 8, reached only through its trigger (nothing in play enters BOOSTS): it
// never lowers the Frenzy stock, and a replay gives no Frenzy: the player buys the one the finger shows.
TEST_F(TutorialMapTests, TheBoostsPopupLessonKeepsTheStockAndGivesNothingOnAReplay) {
    struct Case {
        bool fromReplay;
        int stock;
        int afterStart;
        uint64_t gemsPaid;  // in prices of a Frenzy
    };
    BootWithTutorial();
    ScreenPopupBoosts* boosts = ScreenPopupBoosts::_pInstance();
    ASSERT_NE(boosts, nullptr);
    auto& lesson = FindModule<FtueModLevel8BoostMenu>();
    const int frenzy = static_cast<int>(eBoost::FRENZY);
    const uint64_t price = GameData::_pInstance()->_pBoostCostGems().at(static_cast<size_t>(frenzy));
    for (const Case& c : {Case{false, 0, 1, 0}, Case{false, 4, 4, 0}, Case{true, 0, 0, 1}}) {
        SCOPED_TRACE(std::string(c.fromReplay ? "replay" : "first play") + ", stock " + std::to_string(c.stock));
        // Level 8 at the frontier, or replayed from beyond it: the Frenzy's buy button is unlocked.
        ControllerCollections::SetMapLevel(c.fromReplay ? 9 : 8);
        ControllerCollections::CalculatePermissionsForMapLevel();
        ControllerCollections::SetBoost(frenzy, c.stock);
        ControllerCollections::SetGems(price);
        boosts->SetFromReplay(c.fromReplay);
        GameFlowScreens::ShowPopupOverlay(boosts, TutorialScreens::BOOSTS);
        TutorialTriggers::CheckActivate(8, GameDefines::eFtueStage::BOOST_MENU);
        ASSERT_TRUE(lesson._pActive());
        EXPECT_EQ(ControllerCollections::GetBoost(frenzy), c.afterStart);
        EXPECT_FALSE(boosts->_objBtnBack->IsActiveSelf());
        EXPECT_FALSE(boosts->_btnStartGame->IsInteractable());
        bool startPressed = false;
        for (int frame = 0; frame < 600 && lesson._pActive(); ++frame) {
            if (MessageHeld()) {
                Tap(PanelPoint());
            } else if (Finger() == eFtueFingerState::TAP_TAP && Overlay()->_pFingerAlpha() == 1.0f && !CatcherOn()) {
                Tap(OverlayToScreen(Overlay()->_pFingerSrcPos()));
            }
            startPressed = startPressed || boosts->_pStartPressed();
            StepFrames(1);
        }
        EXPECT_EQ(lesson._pStateCurrent(), FtueModLevel8BoostMenu::eState::END);
        EXPECT_TRUE(startPressed);
        EXPECT_FALSE(boosts->_pBoostFree()[static_cast<size_t>(eBoost::FRENZY)]);
        EXPECT_GE(ControllerCollections::GetBoost(frenzy), std::max(c.stock, 1)) << "the player holds a Frenzy";
        EXPECT_EQ(ControllerCollections::_pGems(), price - c.gemsPaid * price) << "only a replay's Frenzy is paid";
        boosts->EndFlow();
        StepUntil([] { return !Overlay()->_pIsShowing(); }, 5);
    }
}

}  // namespace
