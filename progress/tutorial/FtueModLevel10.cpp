/*
 * Locks the round on entering the first state, shows two messages in turn and opens the round
 * again in END. EnterState holds what is done once per state, while StepState repeats the belt
 * hold and tests for the way out. The stages leave when the message queue is empty, so a stage
 * that should wait has to queue its message in EnterState.
 */
#include "progress/tutorial/FtueModLevel10.h"

#include "progress/tutorial/ScreenPopupFtue.h"
#include "round/screens/ScreenGame.h"

ENGINE_REGISTER_TYPE(FtueModLevel10)

using namespace FtueScript;
using GameDefines::eHandHolderMask;
using eState = FtueModLevel10::eState;

namespace {

constexpr float TEXT_Y = 2000;
// Used for both the first placing of the finger and its later updates, so that the two follow the
// same card.
constexpr int OLDEST_CARD = -1;
constexpr int CARDS_SHOWN = 2;

}  // namespace

FtueModLevel10::FtueModLevel10()
    : FtueModScript({.switchNeeds = PLAY_SCREEN | LEVEL_END_POPUP,
                     .stepNeeds = PLAY_SCREEN | LEVEL_END_POPUP,
                     .stopsInPause = true}) {}

void FtueModLevel10::EnterState(eState state) {
    ScreenGame& screen = Screen();
    switch (state) {
        case eState::WAIT_321:
            HoldBelt(true);
            screen._pFreezeTimer(true);
            screen.DealDraggable(false);
            break;
        case eState::STAGE1_START:
            HoldBelt(false);
            ShowOverlay();
            break;
        case eState::STAGE2_START:
            Message("FTUE_L10_Stage2_Start", TEXT_Y);
            PointAt(screen.GetConveyorCardScreenPoint(OLDEST_CARD), eFtueFingerDirection::POINT_DR);
            break;
        case eState::STAGE3_START:
            Message("FTUE_L10_Stage3_Start", TEXT_Y);
            PointAt(screen.GetTimerScreenPoint(), eFtueFingerDirection::POINT_UL);
            break;
        case eState::END:
            // Belt, timer and dealing were locked in WAIT_321 and are released here; a lock added
            // there needs its release here too, or it outlasts the lesson.
            Stop();
            FinishOverlay();
            DismissFinger();
            HoldBelt(false);
            screen._pFreezeTimer(false);
            screen.DealDraggable(true);
            SetAllConveyorDraggable(eHandHolderMask::ALL);
            break;
    }
}

void FtueModLevel10::StepState(eState state) {
    switch (state) {
        case eState::WAIT_321: WaitForIntro(eState::STAGE1_START); break;
        case eState::STAGE1_START:
            // The exit tests the queue and not the number of cards, so the next two stages repeat
            // this call.
            HoldBeltAt(CARDS_SHOWN);
            ExitTo(QueueEmpty(), eState::STAGE2_START);
            break;
        case eState::STAGE2_START:
            HoldBeltAt(CARDS_SHOWN);
            // EnterState places the finger just once, so the card's point is read anew on each
            // step.
            ScreenPopupFtue::_pInstance()->UpdateFingerPointPosition(
                {Screen().GetConveyorCardScreenPoint(OLDEST_CARD)});
            ExitTo(QueueEmpty(), eState::STAGE3_START);
            break;
        case eState::STAGE3_START:
            HoldBeltAt(CARDS_SHOWN);
            ExitTo(QueueEmpty(), eState::END);
            break;
        case eState::END: break;
    }
}
