/*
 * Keeps the level end popup's continue button shut while one message points at the collections,
 * then opens it again. STAGE1_WAIT runs on the state timer, STAGE1_START on the message queue, and
 * END undoes what both have set.
 */
#include "progress/tutorial/FtueModLevel8LevelComplete.h"

#include "progress/tutorial/FtueScreenHooks.h"

ENGINE_REGISTER_TYPE(FtueModLevel8LevelComplete)

using namespace FtueScript;
using FtueScreenHooks::LevelEnd;
using eState = FtueModLevel8LevelComplete::eState;

FtueModLevel8LevelComplete::FtueModLevel8LevelComplete()
    : FtueModScript({.switchNeeds = PLAY_SCREEN | LEVEL_END_POPUP, .stepNeeds = PLAY_SCREEN | LEVEL_END_POPUP}) {}

void FtueModLevel8LevelComplete::EnterState(eState state) {
    switch (state) {
        // Shut from the first state on, so the player cannot leave the popup by it before the
        // message appears.
        case eState::STAGE1_WAIT: LevelEnd()._pContinueInteractable(false); break;
        case eState::STAGE1_START:
            ShowOverlay();
            SetTapActive(true);
            Message("FTUE_L08LevelComplete_Stage1_Start", 2200);
            PointAt(LevelEnd().GetCollectionsScreenPoint(), eFtueFingerDirection::POINT_UL);
            break;
        case eState::END:
            Stop();
            FinishOverlay();
            DismissFinger();
            // Nothing else in the lesson opens the button again, so each way out has to pass
            // through END.
            LevelEnd()._pContinueInteractable(true);
            break;
    }
}

void FtueModLevel8LevelComplete::StepState(eState state) {
    switch (state) {
        // A timer below 1 keeps waiting, and exactly 1 is enough to go on.
        case eState::STAGE1_WAIT: ExitTo(_stateTimer >= 1, eState::STAGE1_START); break;
        case eState::STAGE1_START: ExitTo(QueueEmpty(), eState::END); break;
        case eState::END: break;
    }
}
