/*
 * Performs the entry actions of a five-card hand lesson for whichever module passes in its texts
 * and cards, while the template in the header decides when to step on. The early steps narrow what
 * the player can do, and ROUND hands the controls back. Slots count from 0, so index 1 is the
 * second slot, the one named HOLDER2 in the masks.
 */
#include "progress/tutorial/FtueModHandLesson.h"

#include "round/controller/ControllerRound.h"
#include "round/screens/ScreenGame.h"

using namespace FtueScript;
using GameDefines::eHandHolderMask;

namespace {

constexpr float ROUND_BASE_SPEED = 0.2f;

}  // namespace

void EnterHandLessonStep(const HandLesson& lesson, HandLessonStep step) {
    ScreenGame& screen = Screen();
    switch (step) {
        case HandLessonStep::WAIT_321:
            HoldBelt(true);
            screen.SetAllHandHoldersClaimEnabled(false);
            screen.SetHandHolderDroppableEnabled(0, false);
            screen.SetHandHolderDroppableEnabled(1, true);
            screen.SetHandHolderDroppableEnabled(2, false);
            break;
        case HandLessonStep::START:
            ShowOverlay();
            Message(lesson.dragKey, HandLesson::TEXT_Y);
            screen._pAllowBladeMotion(false);
            screen.DealDraggable(false);
            break;
        case HandLessonStep::FINGER_DRAG:
            DragToSlot(lesson.card.value, lesson.card.suit, 1, 0, 0.02f);
            // Everything is locked before the admitted cards are opened; in the other order this
            // call would lock them again.
            SetAllConveyorDraggable(eHandHolderMask::NONE);
            for (const HandLesson::CardName& card : lesson.admitted)
                SetDraggable(card.value, card.suit, eHandHolderMask::HOLDER2);
            break;
        case HandLessonStep::HAND_MADE:
            TapAt(SlotPoint(1), eFtueFingerDirection::REGULAR);
            // Claiming has been off since WAIT_321, and the step after this one waits for the
            // claim, so it must be opened here.
            screen.SetHandHolderClaimEnabled(1, true);
            break;
        case HandLessonStep::COMPLETE:
            Funnel(lesson.funnelStep);
            Message(lesson.handMadeKey, HandLesson::TEXT_Y);
            DismissFinger();
            ClearPlayedHandType(1);
            break;
        case HandLessonStep::ROUND:
            // Releases what WAIT_321, START and FINGER_DRAG restricted: claims, drops, dragging,
            // dealing and blade motion. A restriction added to an earlier step needs its release
            // here.
            screen.SetAllHandHoldersClaimEnabled(true);
            screen.SetAllHandHoldersDropEnabled(true);
            SetAllConveyorDraggable(eHandHolderMask::ALL);
            screen.DealDraggable(true);
            screen._pAllowBladeMotion(true);
            HoldBelt(false);
            ControllerRound::_pConveyorBaseSpeed(ROUND_BASE_SPEED);
            ControllerRound::_pShowConveyorButton(true);
            break;
        case HandLessonStep::END: FinishOverlay(); break;
        case HandLessonStep::STOPCONVEYOR: break;
    }
}
