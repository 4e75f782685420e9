/*
 * Lets the player play until the score multiplier reaches 2, then stops the round and asks for a
 * tap on the Frenzy boost. Once Frenzy is active, a message points at the multiplier, and END
 * follows when the queue is empty. STAGE2_START sets the locks, STAGE3_START lifts a part of them
 * and END the rest. If no Frenzy can be had, STAGE2_START goes straight to END.
 */
#include "progress/tutorial/FtueModLevel7.h"

#include "round/controller/ControllerRound.h"
#include "round/screens/ScreenGame.h"

ENGINE_REGISTER_TYPE(FtueModLevel7)

using namespace FtueScript;
using GameDefines::eBoost;
using GameDefines::eHandHolderMask;
using eState = FtueModLevel7::eState;

namespace {

constexpr float TEXT_Y = 1700;

// Claiming and dropping are switched together, so the hand slots are either fully in play or fully
// shut.
void OpenRound(bool open) {
    Screen().SetAllHandHoldersClaimEnabled(open);
    Screen().SetAllHandHoldersDropEnabled(open);
}

}  // namespace

FtueModLevel7::FtueModLevel7()
    : FtueModScript({.switchNeeds = PLAY_SCREEN, .stepNeeds = PLAY_SCREEN, .stopsInPause = true}) {}

void FtueModLevel7::EnterState(eState state) {
    switch (state) {
        case eState::WAIT_321: HoldBelt(true); break;
        case eState::STAGE1_START:
            ShowOverlay();
            Screen()._pAllowBladeMotion(true);
            HoldBelt(false);
            Screen().DealDraggable(true);
            OpenRound(true);
            break;
        case eState::STAGE2_START:
            // A replay gives no Frenzy; without one of the player's own the lesson is skipped.
            if (!GiveLessonBoost(eBoost::FRENZY, ControllerRound::_pLevel(), eBoostGrant::AT_LEAST_ONE)) {
                // The return keeps the code below from locking the round again after the switch to
                // END.
                SwitchToState(eState::END, true);
                return;
            }
            Message("FTUE_L07_Stage3_Start", TEXT_Y);
            Screen().DealDraggable(false);
            OpenRound(false);
            HoldBelt(true);
            // Frenzy's time-out and the multiplier's decrease both stand still until END, so the
            // values being explained do not run down while the player reads.
            Screen()._pFtueFreezeFrenzyTimeOut(true);
            ControllerRound::_pScoreMultiplierDecrease(false);
            TapAt(Screen().GetBoostScreenPoint(static_cast<int>(eBoost::FRENZY)), eFtueFingerDirection::POINT_DR);
            // Boosts have to be usable here, as the stage is left only when Frenzy becomes active.
            Screen()._pFtueFreezeBoosts(false);
            break;
        case eState::STAGE3_START:
            Funnel(eFtueFunnelEventID::FTUE_Level_7_Frenzy_Boost);
            PointAt(Screen().GetMultiplierScreenPoint(), eFtueFingerDirection::POINT_UL);
            Message("FTUE_L07_Stage4_Start", TEXT_Y);
            // Hands can be played again while the message is open, but the belt stays held until
            // END.
            OpenRound(true);
            SetAllConveyorDraggable(eHandHolderMask::ALL);
            break;
        case eState::END:
            // This state is also reached by the skip in STAGE2_START, before that stage has set
            // its locks, so the calls below set the open state outright and do not rely on what
            // was locked.
            Stop();
            Screen()._pFtueFreezeFrenzyTimeOut(false);
            ControllerRound::_pScoreMultiplierDecrease(true);
            DismissFinger();
            Screen().DealDraggable(true);
            OpenRound(true);
            SetAllConveyorDraggable(eHandHolderMask::ALL);
            HoldBelt(false);
            FinishOverlay();
            break;
    }
}

void FtueModLevel7::StepState(eState state) {
    switch (state) {
        case eState::WAIT_321: WaitForIntro(eState::STAGE1_START); break;
        // A multiplier of 1 keeps waiting; 2 goes on, and so does a jump past it to 3.
        case eState::STAGE1_START: ExitTo(ControllerRound::_pScoreMultiplier() >= 2, eState::STAGE2_START); break;
        case eState::STAGE2_START:
            ExitTo(Screen()._pBoostActive()[static_cast<size_t>(eBoost::FRENZY)], eState::STAGE3_START);
            break;
        case eState::STAGE3_START: ExitTo(QueueEmpty(), eState::END); break;
        case eState::END: break;
    }
}
