#include "tests/game/TutorialFrontEndStandIns.h"

#include "progress/collections/ControllerCollections.h"
#include "round/flow/GameFlowScreens.h"

ENGINE_REGISTER_TYPE(tutorial_testing::TestNavigation)
ENGINE_REGISTER_TYPE(tutorial_testing::TestMap)
ENGINE_REGISTER_TYPE(tutorial_testing::TestUpgrades)
ENGINE_REGISTER_TYPE(tutorial_testing::TestLevelInfo)
ENGINE_REGISTER_TYPE(tutorial_testing::TestBoosts)

namespace tutorial_testing {

namespace {

// The limit is strict. Map markers stand 40 apart, so a tap at x 160, midway between level 1 at
// 140 and level 2 at 180, is 20 from both and hits neither.
bool Near(engine::Vector2 a, engine::Vector2 b) { return (a - b).Magnitude() < 20; }

}  // namespace

bool TestNavigation::Press(engine::Vector2 point) {
    for (const eNavigationTab tab :
         {eNavigationTab::HOME, eNavigationTab::UPGRADES, eNavigationTab::EVENTS, eNavigationTab::SHOP}) {
        if (!Near(point, GetButtonScreenPoint(tab)) || !Clickable(tab)) continue;
        // SHOP only becomes the active tab; the other three also have an effect below.
        _activeTab = tab;
        if (tab == eNavigationTab::HOME) GameFlowScreens::ShowScreen(TutorialScreens::MAP);
        if (tab == eNavigationTab::UPGRADES) GameFlowScreens::ShowScreen(TutorialScreens::UPGRADES);
        if (tab == eNavigationTab::EVENTS) ControllerCollections::SetEventsClicked(true);
        return true;
    }
    return false;
}

bool TestMap::Press(engine::Vector2 point) {
    for (int level = 1; level <= 20; ++level) {
        if (!Near(point, GetMapMarkerScreenPoint(level)) || !MarkerInteractable(level)) continue;
        GameFlowScreens::ShowPopupOverlay(TutorialScreens::LEVEL_INFO);
        return true;
    }
    return false;
}

bool TestUpgrades::Press(engine::Vector2 point) {
    for (int slot = 0; slot < SLOTS; ++slot) {
        // Buttons start switched off, so nothing can be bought until a lesson turns a slot on.
        if (!Near(point, GetUpgradeButtonScreenPoint(slot)) || !_slotButtons.at(static_cast<size_t>(slot))) continue;
        ControllerCollections::IncreaseUpgradeLevel(slot);
        return true;
    }
    return false;
}

bool TestBoosts::Press(engine::Vector2 point) {
    if (Near(point, GetFrenzyBuyCoinsScreenPoint()) && _buyInteractable[static_cast<size_t>(eBoost::FRENZY)]) {
        // Adds one Frenzy without looking at _free or charging coins.
        ControllerCollections::AddBoost(static_cast<int>(eBoost::FRENZY), 1);
        return true;
    }
    if (Near(point, GetBtnStartScreenPoint()) && _startInteractable) {
        _startPressed = true;
        return true;
    }
    return false;
}

// TestBoosts is not registered here. The checks are non-fatal, so one failed registration doesn't
// stop the rest.
void RegisterMapStandIns(engine::Engine& game) {
    EXPECT_NE(RegisterStandIn<TestNavigation>(game, std::string(TutorialScreens::NAVIGATION)), nullptr);
    EXPECT_NE(RegisterStandIn<TestMap>(game, std::string(TutorialScreens::MAP)), nullptr);
    EXPECT_NE(RegisterStandIn<TestUpgrades>(game, std::string(TutorialScreens::UPGRADES)), nullptr);
    EXPECT_NE(RegisterStandIn<TestLevelInfo>(game, std::string(TutorialScreens::LEVEL_INFO)), nullptr);
}

}  // namespace tutorial_testing
