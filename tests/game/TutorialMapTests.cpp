#include "progress/collections/ControllerCollections.h"
#include "progress/tutorial/FtueModEventsMap.h"
#include "progress/tutorial/FtueModLevel11Map.h"
#include "progress/tutorial/FtueModLevel8BoostMenu.h"
#include "progress/tutorial/FtueModLevel9Map.h"
#include "round/flow/GameFlowScreens.h"
#include "round/services/TutorialTriggers.h"
#include "tests/game/TutorialFrontEndStandIns.h"
#include "tests/game/TutorialTestSupport.h"

#include "online/analytics/game/ProjectAnalyticsFacade.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

// The map lessons and the level-8 boosts popup lesson, followed as a player follows them, on stand-ins of
// the front end's map, tab bar, upgrades screen and popups (TutorialFrontEndStandIns.h).

namespace {

using namespace tutorial_testing;
using GameDefines::eUpgradeType;
using Funnel = ProjectAnalyticsFacade::eFtueFunnelEventID;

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
        RegisterMapStandIns(_game);
        ControllerCollections::SetMapLevel(mapLevel);
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
        ASSERT_TRUE(TestMap::_pInstance()->_pIsShowing());
    }

    static bool CatcherOn() { return Overlay()->_tapCatcher->IsActiveSelf(); }

    // The player's tap where the finger taps: on the overlay while its catcher takes taps, else on the screens
    // beneath (the tab bar, then the screen showing).
    void TapWhereTheFingerTaps() {
        const engine::Vector2 point = OverlayToScreen(Overlay()->_pFingerSrcPos());
        if (CatcherOn()) {
            Tap(point);
            return;
        }
        if (TestNavigation::_pInstance()->Press(point)) return;
        if (TestUpgrades::_pInstance()->_pIsShowing() && TestUpgrades::_pInstance()->Press(point)) return;
        if (TestMap::_pInstance()->_pIsShowing()) TestMap::_pInstance()->Press(point);
    }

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
    EXPECT_FALSE(TestNavigation::_pInstance()->Clickable(eNavigationTab::HOME)) << "only the upgrades tab";
    EXPECT_TRUE(TestNavigation::_pInstance()->Clickable(eNavigationTab::UPGRADES));
    EXPECT_FALSE(
        TestNavigation::_pInstance()->Press(TestNavigation::_pInstance()->GetButtonScreenPoint(eNavigationTab::SHOP)));

    Follow([] { return TestUpgrades::_pInstance()->_pIsShowing(); });
    StepFrames(2);
    EXPECT_GE(ControllerCollections::_pGems(), 1u);
    EXPECT_FALSE(TestUpgrades::_pInstance()->_scrolls);
    EXPECT_TRUE(TestUpgrades::_pInstance()->_slotButtons[0]);
    EXPECT_FALSE(TestUpgrades::_pInstance()->_slotButtons[1]) << "only the first slot's purchase";

    Follow([&] { return !lesson._pActive(); });
    EXPECT_EQ(lesson._pStateCurrent(), FtueModLevel9Map::eState::END);
    EXPECT_EQ(ControllerCollections::GetUpgradeLevel(static_cast<int>(eUpgradeType::DIAMONDS)), 1);
    EXPECT_TRUE(TestLevelInfo::_pInstance()->_pIsShowing());
    for (const eNavigationTab tab :
         {eNavigationTab::HOME, eNavigationTab::UPGRADES, eNavigationTab::EVENTS, eNavigationTab::SHOP})
        EXPECT_TRUE(TestNavigation::_pInstance()->Clickable(tab));
    EXPECT_TRUE(TestMap::_pInstance()->MarkerInteractable(9));
    EXPECT_FALSE(TestMap::_pInstance()->MarkerInteractable(8)) << "the map sets its markers again when shown";
    EXPECT_EQ(ProjectAnalyticsFacade::_pLastFtueFunnelEvent(), Funnel::FTUE_Level_9_Home);
}

// With the DIAMONDS upgrade owned only the marker part runs.
TEST_F(TutorialMapTests, LevelNineWithTheUpgradeOwnedPointsAtTheMarkerOnly) {
    BootWithTutorial();
    ControllerCollections::IncreaseUpgradeLevel(static_cast<int>(eUpgradeType::DIAMONDS));
    RegisterMapStandIns(_game);
    ControllerCollections::SetMapLevel(9);
    engine::LogCapture log;
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    auto& lesson = FindModule<FtueModLevel9Map>();
    EXPECT_EQ(log.CountContaining("FtueModLevel9Map - Changed To State: START2"), 1u);
    Follow([&] { return !lesson._pActive(); });
    EXPECT_EQ(log.CountContaining("FtueModLevel9Map - Changed To State: WAIT_UPGRADES_BUTTON"), 0u);
    EXPECT_EQ(lesson._pStateCurrent(), FtueModLevel9Map::eState::END);
    EXPECT_FALSE(TestUpgrades::_pInstance()->_pIsShowing());
}

// Level 11's map waits for a pending zone popup, then leads to the PAIR upgrade (at least 15 gems, the list
// scrolled to it and locked) and home; with PAIR owned it unlocks everything and shows nothing.
TEST_F(TutorialMapTests, LevelElevenLeadsToThePairUpgradeOnce) {
    BootWithTutorial();
    RegisterMapStandIns(_game);
    TestMap::_pInstance()->_zonePopup = true;
    ControllerCollections::SetMapLevel(11);
    ControllerCollections::SetGems(3);
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    auto& lesson = FindModule<FtueModLevel11Map>();
    StepFrames(60);
    EXPECT_EQ(lesson._pStateCurrent(), FtueModLevel11Map::eState::START) << "the zone popup comes first";
    EXPECT_FALSE(Overlay()->_pIsShowing());
    TestMap::_pInstance()->_zonePopup = false;

    Follow([] { return TestUpgrades::_pInstance()->_pIsShowing(); });
    StepFrames(2);
    EXPECT_EQ(ControllerCollections::_pGems(), 15u);
    EXPECT_FLOAT_EQ(TestUpgrades::_pInstance()->_scrollPosition, 0.55f);
    EXPECT_TRUE(TestUpgrades::_pInstance()->_slotButtons[static_cast<size_t>(eUpgradeType::PAIR)]);
    Follow([&] { return !lesson._pActive(); });
    EXPECT_EQ(lesson._pStateCurrent(), FtueModLevel11Map::eState::END);
    EXPECT_EQ(ControllerCollections::GetUpgradeLevel(static_cast<int>(eUpgradeType::PAIR)), 1);
    EXPECT_TRUE(TestUpgrades::_pInstance()->_scrolls);
    EXPECT_TRUE(TestMap::_pInstance()->MarkerInteractable(3));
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
    EXPECT_FALSE(TestNavigation::_pInstance()->Clickable(eNavigationTab::HOME));
    EXPECT_FALSE(TestMap::_pInstance()->MarkerInteractable(12));
    Follow([&] { return !lesson._pActive(); });
    EXPECT_TRUE(ControllerCollections::_pEventsClicked());
    EXPECT_EQ(lesson._pStateCurrent(), FtueModEventsMap::eState::END);

    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::MAIN_MENU);
    StepFrames(30);
    TestNavigation::_pInstance()->_pActiveTab(eNavigationTab::HOME);
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    EXPECT_EQ(lesson._pStateCurrent(), FtueModEventsMap::eState::END_ALREADYSHOWN);
    EXPECT_FALSE(lesson._pActive());
}

// The boosts popup lesson of level 8, reached only through its trigger (nothing in play enters BOOSTS): it
// never lowers the Frenzy stock, and a replay gives no Frenzy.
TEST_F(TutorialMapTests, TheBoostsPopupLessonKeepsTheStockAndGivesNothingOnAReplay) {
    struct Case {
        bool fromReplay;
        int stock;
        int afterStart;
    };
    BootWithTutorial();
    TestBoosts* boosts = RegisterStandIn<TestBoosts>(_game, std::string(TutorialScreens::BOOSTS));
    ASSERT_NE(boosts, nullptr);
    auto& lesson = FindModule<FtueModLevel8BoostMenu>();
    const int frenzy = static_cast<int>(eBoost::FRENZY);
    for (const Case& c : {Case{false, 0, 1}, Case{false, 4, 4}, Case{true, 0, 0}}) {
        SCOPED_TRACE(std::string(c.fromReplay ? "replay" : "first play") + ", stock " + std::to_string(c.stock));
        ControllerCollections::SetBoost(frenzy, c.stock);
        boosts->_fromReplay = c.fromReplay;
        boosts->_startPressed = false;
        GameFlowScreens::ShowPopupOverlay(boosts, TutorialScreens::BOOSTS);
        TutorialTriggers::CheckActivate(8, GameDefines::eFtueStage::BOOST_MENU);
        ASSERT_TRUE(lesson._pActive());
        EXPECT_EQ(ControllerCollections::GetBoost(frenzy), c.afterStart);
        EXPECT_FALSE(boosts->_backShown);
        EXPECT_FALSE(boosts->_startInteractable);
        for (int frame = 0; frame < 600 && lesson._pActive(); ++frame) {
            if (MessageHeld()) {
                Tap(PanelPoint());
            } else if (Finger() == eFtueFingerState::TAP_TAP && Overlay()->_pFingerAlpha() == 1.0f && !CatcherOn()) {
                boosts->Press(OverlayToScreen(Overlay()->_pFingerSrcPos()));
            }
            StepFrames(1);
        }
        EXPECT_EQ(lesson._pStateCurrent(), FtueModLevel8BoostMenu::eState::END);
        EXPECT_TRUE(boosts->_startPressed);
        EXPECT_FALSE(boosts->_free[static_cast<size_t>(eBoost::FRENZY)]);
        EXPECT_GE(ControllerCollections::GetBoost(frenzy), std::max(c.stock, 1)) << "the player holds a Frenzy";
        boosts->EndFlow();
        StepUntil([] { return !Overlay()->_pIsShowing(); }, 5);
    }
}

}  // namespace
