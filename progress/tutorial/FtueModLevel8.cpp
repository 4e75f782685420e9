/*
 * Holds the belt from the intro until the player has been through one message, then lets the round
 * run. StepState goes from WAIT_321 to STAGE1_START and, with the message queue empty, to END.
 */
#include "progress/tutorial/FtueModLevel8.h"

ENGINE_REGISTER_TYPE(FtueModLevel8)

using namespace FtueScript;
using eState = FtueModLevel8::eState;

FtueModLevel8::FtueModLevel8()
    : FtueModScript({.switchNeeds = PLAY_SCREEN | LEVEL_END_POPUP,
                     .stepNeeds = PLAY_SCREEN | LEVEL_END_POPUP,
                     .stopsInPause = true}) {}

void FtueModLevel8::EnterState(eState state) {
    switch (state) {
        case eState::WAIT_321: HoldBelt(true); break;
        case eState::STAGE1_START:
            ShowOverlay();
            Message("FTUE_L08_Stage1_Start", 2000);
            break;
        case eState::END:
            // The lesson never shows a finger, so the overlay and the belt are all there is to
            // undo.
            Stop();
            FinishOverlay();
            HoldBelt(false);
            break;
    }
}

void FtueModLevel8::StepState(eState state) {
    switch (state) {
        case eState::WAIT_321: WaitForIntro(eState::STAGE1_START); break;
        case eState::STAGE1_START: ExitTo(QueueEmpty(), eState::END); break;
        case eState::END: break;
    }
}
