/*
 * Leads the player from the map to the upgrades tab, waits for the DIAMONDS upgrade to be bought,
 * then leads back home and to the marker of level 9. Each entry narrows what can be tapped to the
 * next step and moves the finger there. StepState then watches for the result: a screen that
 * shows, an upgrade level above 0 or an empty message queue. A player who already owns the upgrade
 * joins the same chain at START_LEVELSELECT.
 */
#include "progress/tutorial/FtueModLevel9Map.h"

#include "progress/collections/ControllerCollections.h"
#include "progress/tutorial/FtueScreenHooks.h"

ENGINE_REGISTER_TYPE(FtueModLevel9Map)

using namespace FtueScript;
using namespace FtueScreenHooks;
using GameDefines::eNavigationTab;
using GameDefines::eUpgradeType;
using eState = FtueModLevel9Map::eState;

namespace {

constexpr int DIAMONDS = static_cast<int>(eUpgradeType::DIAMONDS);

}  // namespace

FtueModLevel9Map::FtueModLevel9Map()
    : FtueModScript({.switchNeeds = NAVIGATION | UPGRADES, .stepNeeds = MAP | UPGRADES | LEVEL_INFO}) {}

// Level 0 gives _stateToStart, the whole lesson; level 1 or more gives START2, the short way.
eState FtueModLevel9Map::StartState() const {
    return ControllerCollections::GetUpgradeLevel(DIAMONDS) > 0 ? eState::START2 : _stateToStart;
}

void FtueModLevel9Map::EnterState(eState state) {
    switch (state) {
        case eState::START:
            ShowOverlay();
            Message("FTUE_L09Map_Start", 2400);
            SetAllTabsClickable(false);
            Map().SetMapLevelMarkersInteractable(false);
            break;
        case eState::START2:
            ShowOverlay();
            SetTapActive(true);
            Map().SetMapLevelMarkersInteractable(false);
            // START2 has no exit in StepState, so it has to move on from its own entry.
            // START_LEVELSELECT runs inside this call and switches the tap catcher off again
            // before it returns.
            SwitchToState(eState::START_LEVELSELECT, true);
            break;
        case eState::WAIT_UPGRADES_BUTTON:
            TapAt(Navigation().GetButtonScreenPoint(eNavigationTab::UPGRADES), eFtueFingerDirection::POINT_DL);
            Navigation().SetClickableTab(eNavigationTab::UPGRADES, true);
            SetTapActive(false);
            break;
        case eState::START_UPGRADES:
            SetTapActive(true);
            Upgrades()._pBackFtue(true);
            ControllerCollections::SetMinimumGems(1);
            Message("FTUE_L09Map_Upgrades1", 1800);
            TapAt(Upgrades().GetUpgradeButtonScreenPoint(DIAMONDS), eFtueFingerDirection::POINT_UR);
            // Every buy button goes off first; START_UPGRADES_TAP then opens just the DIAMONDS
            // one, a frame later. The reverse order would close it again.
            Upgrades().SetAllSlotsButtonActive(false);
            Upgrades().SetScrollRectActive(false);
            break;
        case eState::START_UPGRADES_TAP:
            Funnel(eFtueFunnelEventID::FTUE_Level_9_Upgrades);
            SetTapActive(false);
            Upgrades().SetSlotButtonActive(DIAMONDS, true);
            break;
        case eState::START_UPGRADES_DONE:
            Funnel(eFtueFunnelEventID::FTUE_Level_9_Diamonds_Upgrade);
            Upgrades()._pBackFtue(false);
            SetTapActive(true);
            DismissFinger();
            Message("FTUE_L09Map_Upgrades2", 1800);
            break;
        case eState::START_UPGRADES_HOME: LeadToHomeTab(); break;
        case eState::START_LEVELSELECT:
            Funnel(eFtueFunnelEventID::FTUE_Level_9_Home);
            SetTapActive(false);
            Map().SetMapLevelMarkersInteractable(false);
            Navigation().SetClickableTab(eNavigationTab::HOME, false);
            Navigation().SetClickableTab(eNavigationTab::UPGRADES, false);
            break;
        // The finger set here replaces the one LeadToHomeTab left on the home tab.
        case eState::START_LEVELSELECT_TAP:
            SetTapActive(false);
            TapAt(Map().GetMapMarkerScreenPoint(LESSON_LEVEL), eFtueFingerDirection::POINT_UR, false);
            Map().SetMapLevelMarkerIneractable(LESSON_LEVEL, true);
            break;
        case eState::END:
            Stop();
            DismissFinger();
            FinishOverlay();
            SetAllTabsClickable(true);
            break;
    }
}

void FtueModLevel9Map::StepState(eState state) {
    switch (state) {
        // This does not wait for the queue, so the opening message can still be up while the
        // finger points at the tab.
        case eState::START: SwitchToState(eState::WAIT_UPGRADES_BUTTON, true); break;
        case eState::WAIT_UPGRADES_BUTTON: ExitTo(IsShowing(TutorialScreens::UPGRADES), eState::START_UPGRADES); break;
        case eState::START_UPGRADES: SwitchToState(eState::START_UPGRADES_TAP, true); break;
        case eState::START_UPGRADES_TAP:
            ExitTo(ControllerCollections::GetUpgradeLevel(DIAMONDS) > 0, eState::START_UPGRADES_DONE);
            break;
        // The exit waits for every message still queued, including earlier ones the player has not
        // closed yet.
        case eState::START_UPGRADES_DONE: ExitTo(QueueEmpty(), eState::START_UPGRADES_HOME); break;
        case eState::START_UPGRADES_HOME: ExitTo(IsShowing(TutorialScreens::MAP), eState::START_LEVELSELECT); break;
        case eState::START_LEVELSELECT: SwitchToState(eState::START_LEVELSELECT_TAP, true); break;
        case eState::START_LEVELSELECT_TAP: ExitTo(IsShowing(TutorialScreens::LEVEL_INFO), eState::END); break;
        case eState::START2:
        case eState::END: break;
    }
}
