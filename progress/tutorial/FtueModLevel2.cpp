/*
 * Holds the belt through two pointed messages, then lets the round run and ends together with it.
 * The states do not run in the order of their numbers: WAIT_321 is followed by
 * STAGE_CONVEYOR_START, STAGE_FASTFORWARD_START, STAGE_PLAYPAIRS_START and STAGE_ROUND. The two
 * pointed stages wait for an empty message queue, and STAGE_ROUND waits for RoundEnded.
 */
#include "progress/tutorial/FtueModLevel2.h"

#include "round/screens/ScreenGame.h"

ENGINE_REGISTER_TYPE(FtueModLevel2)

using namespace FtueScript;
using eState = FtueModLevel2::eState;

FtueModLevel2::FtueModLevel2()
    : FtueModScript(
          {.switchNeeds = PLAY_SCREEN, .stepNeeds = PLAY_SCREEN, .stopsInPause = true, .resetsClaimedHand = true}) {}

void FtueModLevel2::EnterState(eState state) {
    switch (state) {
        case eState::WAIT_321: HoldBelt(true); break;
        case eState::STAGE_PLAYPAIRS_START:
            // The finger of the stage before goes first, as the next message has no target.
            // StepState leaves this stage without waiting for the queue, so the message does not
            // hold up the round.
            DismissFinger();
            Message("FTUE_L02_StageMakePairs_Start", 2000);
            break;
        case eState::STAGE_CONVEYOR_START:
            ShowOverlay();
            Message("FTUE_L02_StageConveyor_Start", 1400);
            PointAt(Screen().GetDeathScreenPoint(), eFtueFingerDirection::POINT_L);
            // Both blade extras last until STAGE_FASTFORWARD_START, the one stage that follows,
            // sets them back to 0.
            Screen()._pBladeSpinExtra(400);
            Screen()._pBladePositionExtra(80);
            break;
        case eState::STAGE_FASTFORWARD_START:
            Message("FTUE_L02_StageFastForward_Start", 1400);
            PointAt(Screen().GetConveyorButtonScreenPoint(), eFtueFingerDirection::POINT_DL);
            Screen()._pBladeSpinExtra(0);
            Screen()._pBladePositionExtra(0);
            break;
        case eState::END:
            Stop();
            FinishOverlay();
            HoldBelt(false);
            break;
        case eState::STAGE_3ROWS_START:
        case eState::STAGE_ROUND: break;
    }
}

void FtueModLevel2::StepState(eState state) {
    switch (state) {
        case eState::WAIT_321: WaitForIntro(eState::STAGE_CONVEYOR_START); break;
        case eState::STAGE_CONVEYOR_START: ExitTo(QueueEmpty(), eState::STAGE_FASTFORWARD_START); break;
        case eState::STAGE_FASTFORWARD_START: ExitTo(QueueEmpty(), eState::STAGE_PLAYPAIRS_START); break;
        case eState::STAGE_PLAYPAIRS_START: SwitchToState(eState::STAGE_ROUND, true); break;
        case eState::STAGE_ROUND:
            HoldBelt(false);
            ExitTo(RoundEnded(), eState::END);
            break;
        case eState::STAGE_3ROWS_START:
        case eState::END: break;
    }
}
