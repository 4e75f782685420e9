/*
 * Runs the level 9 round's tutorial as a chain of states: messages pointing at hand slots 0 and 1,
 * then a Rocket that the player arms and uses on slot 1. EnterState sets the screen up for a
 * state, and StepState tests once per frame whether to move on. Belt, boosts and claims are
 * restricted along the way. END lifts those holds, so the full run and the skipped lesson both
 * leave through it.
 */
#include "progress/tutorial/FtueModLevel9.h"

#include "round/controller/ControllerRound.h"
#include "round/screens/ScreenGame.h"

ENGINE_REGISTER_TYPE(FtueModLevel9)

using namespace FtueScript;
using GameDefines::eBoost;
using GameDefines::eHandHolderMask;
using eState = FtueModLevel9::eState;

// Both guards name PLAY_SCREEN because EnterState and RocketArmed use Screen(), which dereferences
// the play screen without a null test.
FtueModLevel9::FtueModLevel9()
    : FtueModScript({.switchNeeds = PLAY_SCREEN, .stepNeeds = PLAY_SCREEN, .stopsInPause = true}) {}

bool FtueModLevel9::RocketArmed() { return Screen()._pBoostActive()[static_cast<size_t>(eBoost::ROCKET)]; }

void FtueModLevel9::EnterState(eState state) {
    ScreenGame& screen = Screen();
    switch (state) {
        case eState::WAIT_321:
            // The belt stays held from here to END; no state in between releases it.
            HoldBelt(true);
            screen._pFtueFreezeBoosts(true);
            break;
        case eState::STAGE_START_1:
            // The overlay comes before the first message because its OnShowScreen empties the
            // message queue.
            ShowOverlay();
            Message("FTUE_L09_Start1", 1600);
            screen._pAllowBladeMotion(true);
            screen.DealDraggable(true);
            screen.SetAllHandHoldersClaimEnabled(true);
            screen.SetAllHandHoldersDropEnabled(true);
            break;
        case eState::STAGE_START_2:
            Message("FTUE_L09_Start2", 1600);
            PointAt(SlotPoint(0), eFtueFingerDirection::POINT_UL);
            break;
        case eState::STAGE_START_3:
            Message("FTUE_L09_Start3", 700);
            PointAt(SlotPoint(1), eFtueFingerDirection::POINT_UL);
            break;
        case eState::STAGE_START_END: DismissFinger(); break;
        case eState::STAGE_ROCKET_1:
            // A replay gives no Rocket; without one of the player's own the lesson is skipped.
            if (!GiveLessonBoost(eBoost::ROCKET, ControllerRound::_pLevel(), eBoostGrant::ONE_MORE)) {
                // SwitchToState stored STAGE_ROCKET_1 before running this entry, so the nested
                // switch to END stays in force. The return keeps the lines below from disabling
                // the claims that END has just enabled.
                SwitchToState(eState::END, true);
                return;
            }
            screen.SetAllHandHoldersClaimEnabled(false);
            Message("FTUE_L09_Rocket1", 1000);
            TapAt(screen.GetBoostScreenPoint(static_cast<int>(eBoost::ROCKET)), eFtueFingerDirection::POINT_DR);
            // STAGE_ROCKET_4 takes an inactive Rocket as the sign to finish, so the timeout stays
            // frozen until END.
            screen._pFtueFreezeRocketTimeOut(true);
            break;
        case eState::STAGE_ROCKET_2: screen._pFtueFreezeBoosts(false); break;
        case eState::STAGE_ROCKET_3:
            Funnel(eFtueFunnelEventID::FTUE_Level_9_Rocket_Boost_Activate);
            screen._pFtueFreezeBoosts(true);
            Message("FTUE_L09_Rocket2", 1000);
            TapAt(SlotPoint(1), eFtueFingerDirection::POINT_UL);
            break;
        // STAGE_ROCKET_1 switched every claim off, so slot 1 is now the one slot that can be
        // claimed.
        case eState::STAGE_ROCKET_4: screen.SetHandHolderClaimEnabled(1, true); break;
        case eState::END:
            Funnel(eFtueFunnelEventID::FTUE_Level_9_Rocket_Boost_Fire);
            Stop();
            screen._pFtueFreezeRocketTimeOut(false);
            screen._pFtueFreezeBoosts(false);
            screen.DealDraggable(true);
            screen.SetAllHandHoldersClaimEnabled(true);
            screen.SetAllHandHoldersDropEnabled(true);
            SetAllConveyorDraggable(eHandHolderMask::ALL);
            HoldBelt(false);
            DismissFinger();
            FinishOverlay();
            break;
    }
}

void FtueModLevel9::StepState(eState state) {
    switch (state) {
        case eState::WAIT_321: WaitForIntro(eState::STAGE_START_1); break;
        case eState::STAGE_START_1: ExitTo(QueueEmpty(), eState::STAGE_START_2); break;
        case eState::STAGE_START_2: ExitTo(QueueEmpty(), eState::STAGE_START_3); break;
        case eState::STAGE_START_3: ExitTo(QueueEmpty(), eState::STAGE_START_END); break;
        // The timer restarts at 0 on each switch and stands still in a pause, so pausing does not
        // use up this wait.
        case eState::STAGE_START_END: ExitTo(_stateTimer >= 1, eState::STAGE_ROCKET_1); break;
        case eState::STAGE_ROCKET_1: SwitchToState(eState::STAGE_ROCKET_2, true); break;
        case eState::STAGE_ROCKET_2: ExitTo(RocketArmed(), eState::STAGE_ROCKET_3); break;
        case eState::STAGE_ROCKET_3: SwitchToState(eState::STAGE_ROCKET_4, true); break;
        case eState::STAGE_ROCKET_4: ExitTo(!RocketArmed(), eState::END); break;
        case eState::END: break;
    }
}
