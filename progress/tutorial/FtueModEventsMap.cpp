/*
 * Leads the player to the events tab by locking the map markers and every tab, opening that one
 * tab, and giving all of it back after the click. EnterState makes the changes of a state, and
 * StepState decides when to move on. A player who has already clicked the events goes straight to
 * an end state that touches nothing on screen.
 */
#include "progress/tutorial/FtueModEventsMap.h"

#include "progress/collections/ControllerCollections.h"
#include "progress/tutorial/FtueScreenHooks.h"

ENGINE_REGISTER_TYPE(FtueModEventsMap)

using namespace FtueScript;
using namespace FtueScreenHooks;
using GameDefines::eNavigationTab;
using eState = FtueModEventsMap::eState;

FtueModEventsMap::FtueModEventsMap()
    : FtueModScript({.switchNeeds = NAVIGATION | UPGRADES, .stepNeeds = MAP | UPGRADES | LEVEL_INFO}) {}

eState FtueModEventsMap::StartState() const {
    return ControllerCollections::_pEventsClicked() ? eState::END_ALREADYSHOWN : _stateToStart;
}

void FtueModEventsMap::EnterState(eState state) {
    switch (state) {
        case eState::START:
            ShowOverlay();
            Message("FTUE_EventsMap_Start", 700);
            TapAt(Navigation().GetButtonScreenPoint(eNavigationTab::EVENTS), eFtueFingerDirection::POINT_DR);
            SetAllTabsClickable(false);
            Map().SetMapLevelMarkersInteractable(false);
            break;
        case eState::WAIT_EVENTS_BUTTON:
            // START locked all tabs, so this leaves the events tab as the one that can be tapped.
            Navigation().SetClickableTab(eNavigationTab::EVENTS, true);
            SetTapActive(false);
            break;
        case eState::END:
            Funnel(eFtueFunnelEventID::FTUE_Level_12_Events);
            Stop();
            // Lifts the marker lock of START, as the tab call below lifts the tab lock.
            // END_ALREADYSHOWN needs neither, since it is reached without passing START.
            Map().SetMapLevelMarkersInteractable(true);
            DismissFinger();
            FinishOverlay();
            SetAllTabsClickable(true);
            break;
        case eState::END_ALREADYSHOWN: Stop(); break;
    }
}

void FtueModEventsMap::StepState(eState state) {
    switch (state) {
        case eState::START: SwitchToState(eState::WAIT_EVENTS_BUTTON, true); break;
        case eState::WAIT_EVENTS_BUTTON: ExitTo(ControllerCollections::_pEventsClicked(), eState::END); break;
        case eState::END:
        case eState::END_ALREADYSHOWN: break;
    }
}
