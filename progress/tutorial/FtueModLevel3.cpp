/*
 * Holds the belt while one message points at the info button, and lets the round go once the
 * message queue is empty. Control runs straight from WAIT_321 through STAGE1_START to END, which
 * takes down what the two states before it set up.
 */
#include "progress/tutorial/FtueModLevel3.h"

#include "progress/services/TutorialScreens.h"
#include "progress/tutorial/ScreenPopupFtue.h"
#include "round/screens/ScreenGame.h"

ENGINE_REGISTER_TYPE(FtueModLevel3)

using namespace FtueScript;
using eState = FtueModLevel3::eState;

// StepState has to notice the pause popup while it is open, so PAUSE_POPUP is among the step needs
// and stopsInPause is not set.
FtueModLevel3::FtueModLevel3() : FtueModScript({.switchNeeds = PLAY_SCREEN, .stepNeeds = PLAY_SCREEN | PAUSE_POPUP}) {}

void FtueModLevel3::EnterState(eState state) {
    switch (state) {
        case eState::WAIT_321: HoldBelt(true); break;
        case eState::STAGE1_START:
            ShowOverlay();
            Message("FTUE_L03_Start", 1400);
            PointAt(Screen().GetInfoScreenPoint(), eFtueFingerDirection::POINT_UR);
            break;
        case eState::END:
            Stop();
            FinishOverlay();
            DismissFinger();
            HoldBelt(false);
            break;
    }
}

void FtueModLevel3::StepState(eState state) {
    switch (state) {
        case eState::WAIT_321: WaitForIntro(eState::STAGE1_START); break;
        case eState::STAGE1_START:
            // The pause popup counts as a tap, so that the open message closes.
            if (IsShowing(TutorialScreens::PAUSE)) ScreenPopupFtue::_pInstance()->_pPotentialTap(true);
            ExitTo(QueueEmpty(), eState::END);
            break;
        case eState::END: break;
    }
}
