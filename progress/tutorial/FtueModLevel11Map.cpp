/*
 * Leads the player from the map to the upgrades tab, goes on when the PAIR upgrade has a level,
 * and leads back home. INIT closes the tabs and map markers, later states open the button needed
 * next, and UnlockAll opens the rest in both end states. StepState follows the screen that is
 * showing and the upgrade's level, not the taps themselves. START begins the full lesson, START2
 * the short way out.
 */
#include "progress/tutorial/FtueModLevel11Map.h"

#include "progress/collections/ControllerCollections.h"
#include "progress/tutorial/FtueScreenHooks.h"

#include "engine/ui/Canvas.h"

ENGINE_REGISTER_TYPE(FtueModLevel11Map)

using namespace FtueScript;
using namespace FtueScreenHooks;
using GameDefines::eNavigationTab;
using GameDefines::eUpgradeType;
using eState = FtueModLevel11Map::eState;

namespace {

constexpr int PAIR = static_cast<int>(eUpgradeType::PAIR);
constexpr uint64_t LESSON_GEMS = 15;
constexpr float PAIR_SCROLL_POSITION = 0.55f;

}  // namespace

FtueModLevel11Map::FtueModLevel11Map()
    : FtueModScript({.switchNeeds = NAVIGATION | UPGRADES,
                     .stepNeeds = MAP | UPGRADES | LEVEL_INFO | NEW_FEATURE_POPUP | UPGRADE_LEVELS}) {}

// At a PAIR level of 1 or more the module starts in START2, which leads straight to END2. Without
// this test START_UPGRADES_TAP would find its condition already met and the funnel would report an
// upgrade not bought in the lesson.
eState FtueModLevel11Map::StartState() const {
    return ControllerCollections::GetUpgradeLevel(PAIR) > 0 ? eState::START2 : _stateToStart;
}

// Sets everything open whether or not it was locked, so END2 can call it although INIT never ran
// on that path.
void FtueModLevel11Map::UnlockAll() {
    Map().SetMapLevelMarkersInteractable(true);
    SetAllTabsClickable(true);
    Upgrades().SetScrollRectActive(true);
}

void FtueModLevel11Map::EnterState(eState state) {
    switch (state) {
        case eState::INIT:
            ShowOverlay();
            SetTapActive(true);
            Message("FTUE_L11Map_Start", 2000);
            TapAt(Navigation().GetButtonScreenPoint(eNavigationTab::UPGRADES), eFtueFingerDirection::POINT_DL);
            // This closes the upgrades tab as well; WAIT_UPGRADES_BUTTON opens that one alone.
            SetAllTabsClickable(false);
            Map().SetMapLevelMarkersInteractable(false);
            break;
        case eState::START2:
            Map().SetMapLevelMarkersInteractable(true);
            // StepState has no exit for START2, so the move to END2 has to be made here.
            SwitchToState(eState::END2, true);
            break;
        case eState::WAIT_UPGRADES_BUTTON:
            Navigation().SetClickableTab(eNavigationTab::UPGRADES, true);
            SetTapActive(false);
            break;
        case eState::START_UPGRADES:
            Upgrades()._pBackFtue(true);
            // The gems are seen to before the buy button opens, as START_UPGRADES_TAP has no exit
            // but a raised PAIR level.
            ControllerCollections::SetMinimumGems(LESSON_GEMS);
            SetTapActive(true);
            Message("FTUE_L11Map_Upgrades1a", 1500);
            Upgrades().SetAllSlotsButtonActive(false);
            // The finger is placed once, so the player must not scroll the PAIR button away from
            // under it.
            Upgrades().SetScrollRectActive(false);
            Upgrades().SetScrollPosition(PAIR_SCROLL_POSITION);
            // The button's screen point is read after the list has moved.
            engine::Canvas::ForceUpdateCanvases();
            TapAt(Upgrades().GetUpgradeButtonScreenPoint(PAIR), eFtueFingerDirection::POINT_UR);
            break;
        case eState::START_UPGRADES_TAP:
            Funnel(eFtueFunnelEventID::FTUE_Level_11_Upgrades);
            SetTapActive(false);
            Upgrades().SetSlotButtonActive(PAIR, true);
            break;
        case eState::START_UPGRADES_DONE:
            Funnel(eFtueFunnelEventID::FTUE_Level_11_Pair_Upgrade);
            Upgrades()._pBackFtue(true);
            SetTapActive(true);
            Upgrades().SetAllSlotsButtonActive(false);
            DismissFinger();
            Message("FTUE_L11Map_Upgrades1b", 1500);
            break;
        case eState::START_UPGRADES_HOME: LeadToHomeTab(); break;
        case eState::END:
            Funnel(eFtueFunnelEventID::FTUE_Level_11_Home);
            Stop();
            DismissFinger();
            FinishOverlay();
            UnlockAll();
            break;
        case eState::END2:
            // The path through START2 shows neither overlay nor finger, so there is none to take
            // down as in END.
            Stop();
            UnlockAll();
            break;
        case eState::START: break;
    }
}

void FtueModLevel11Map::StepState(eState state) {
    switch (state) {
        case eState::START:
            ExitTo(!IsShowing(TutorialScreens::NEW_FEATURE) && !Map()._pShouldShowZonePopup(), eState::INIT);
            break;
        // INIT and START_UPGRADES last a single step: they set the locks and the finger, and the
        // state after them opens the button.
        case eState::INIT: SwitchToState(eState::WAIT_UPGRADES_BUTTON, true); break;
        case eState::WAIT_UPGRADES_BUTTON: ExitTo(IsShowing(TutorialScreens::UPGRADES), eState::START_UPGRADES); break;
        case eState::START_UPGRADES: SwitchToState(eState::START_UPGRADES_TAP, true); break;
        case eState::START_UPGRADES_TAP:
            // A tap that does not raise the level leaves the lesson waiting here.
            ExitTo(ControllerCollections::GetUpgradeLevel(PAIR) > 0, eState::START_UPGRADES_DONE);
            break;
        case eState::START_UPGRADES_DONE: ExitTo(QueueEmpty(), eState::START_UPGRADES_HOME); break;
        case eState::START_UPGRADES_HOME: ExitTo(IsShowing(TutorialScreens::MAP), eState::END); break;
        case eState::START2:
        case eState::END:
        case eState::END2: break;
    }
}
