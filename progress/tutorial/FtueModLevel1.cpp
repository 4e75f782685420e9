/*
 * Runs the first round's lesson as four stages on slot 0: a pair, a second pair, two pairs and
 * three of a kind. In each stage the belt runs until it is stopped, chosen cards become draggable,
 * the player claims the hand, and a short pause follows. EnterState makes the changes that belong
 * to a state, and StepState polls for the condition that leads on. Limits on dragging and claiming
 * carry over between states, so a state relies on what the earlier ones set.
 */
#include "progress/tutorial/FtueModLevel1.h"

#include "round/screens/ScreenGame.h"

ENGINE_REGISTER_TYPE(FtueModLevel1)

using namespace FtueScript;
using GameDefines::eHandHolderMask;
using GameDefines::eHandType;
using GameDefines::eSuit;
using GameDefines::eValue;
using eState = FtueModLevel1::eState;

namespace {

constexpr float TEXT_Y = 2000;

}  // namespace

FtueModLevel1::FtueModLevel1()
    : FtueModScript({.switchNeeds = PLAY_SCREEN,
                     .stepNeeds = PLAY_SCREEN | PAUSE_POPUP,
                     .stopsInPause = true,
                     .resetsClaimedHand = true}) {}

// The common opening of all four stages. Claiming is closed again because the stage before left it
// open; a later state of the stage reopens it when the hand is ready to be played.
void FtueModLevel1::OpenSlotForLesson() {
    Screen().DealDraggable(false);
    Screen().SetHandHolderClaimEnabled(0, false);
    Screen().SetHandHolderDroppableEnabled(0, true);
}

void FtueModLevel1::EnterState(eState state) {
    switch (state) {
        case eState::WAIT_321:
            Funnel(eFtueFunnelEventID::FTUE_Start);
            HoldBelt(true);
            break;
        case eState::STAGE_PAIR_START:
            ShowOverlay();
            // Two texts are queued while the belt is still held from WAIT_321. StepState lets it
            // go when one is left, so the first is read at a standstill.
            Message("FTUE_L01_StagePair_Start1b", TEXT_Y);
            Message("FTUE_L01_StagePair_Start2", TEXT_Y);
            Screen()._pAllowBladeMotion(false);
            OpenSlotForLesson();
            break;
        case eState::STAGE_PAIR_FINGER_DRAG:
            DragToSlot(eValue::TWO, eSuit::DIAMONDS, 0, 0.14f, 0.015f);
            // Locks every card before opening the one the finger drags; reversed, the two of
            // diamonds would be locked as well.
            SetAllConveyorDraggable(eHandHolderMask::NONE);
            SetDraggable(eValue::TWO, eSuit::DIAMONDS, eHandHolderMask::HOLDER1);
            break;
        case eState::STAGE_PAIR_HAND_MADE:
            Message("FTUE_L01_StagePair_HandMade", TEXT_Y);
            TapAt(SlotPoint(0), eFtueFingerDirection::REGULAR);
            Screen().SetHandHolderClaimEnabled(0, true);
            break;
        case eState::STAGE_PAIR_COMPLETE:
            Funnel(eFtueFunnelEventID::FTUE_Level_1_Pair_1);
            DismissFinger();
            // Both pair stages wait for a claimed PAIR in slot 0, so the first one's played type
            // is cleared before the second begins.
            ClearPlayedHandType(0);
            break;
        case eState::STAGE_PAIR2_START:
            Message("FTUE_L01_StagePair2_Start1", TEXT_Y);
            Message("FTUE_L01_StagePair2_Start2", TEXT_Y);
            OpenSlotForLesson();
            break;
        case eState::STAGE_PAIR2_FINGER_DRAG_1:
            DragToSlot(eValue::SEVEN, eSuit::CLUBS, 0, 0, 0.015f);
            SetAllConveyorDraggable(eHandHolderMask::NONE);
            SetDraggable(eValue::SEVEN, eSuit::CLUBS, eHandHolderMask::HOLDER1);
            break;
        case eState::STAGE_PAIR2_FINGER_DRAG_2:
            DragToSlot(eValue::SEVEN, eSuit::HEARTS, 0, 0.17f, 0.015f);
            // No general lock is needed here: the one from STAGE_PAIR2_FINGER_DRAG_1 still holds,
            // and this opens one more card.
            SetDraggable(eValue::SEVEN, eSuit::HEARTS, eHandHolderMask::HOLDER1);
            break;
        case eState::STAGE_PAIR2_FINGER_TAP:
            TapAt(SlotPoint(0), eFtueFingerDirection::REGULAR);
            Screen().SetHandHolderClaimEnabled(0, true);
            break;
        case eState::STAGE_PAIR2_COMPLETE:
            Funnel(eFtueFunnelEventID::FTUE_Level_1_Pair_2);
            DismissFinger();
            ClearPlayedHandType(0);
            break;
        case eState::STAGE_TWOPAIRS_START:
            Message("FTUE_L01_StageTwoPairs_Start", TEXT_Y);
            OpenSlotForLesson();
            break;
        case eState::STAGE_TWOPAIRS_WAIT_HAND_PLAYED:
            // This stage has no finger. The four cards are opened together and may be placed in
            // any order, and WaitForHand opens the claim once they form the hand.
            SetAllConveyorDraggable(eHandHolderMask::NONE);
            for (const auto& [value, suit] :
                 {std::pair{eValue::THREE, eSuit::DIAMONDS}, std::pair{eValue::THREE, eSuit::SPADES},
                  std::pair{eValue::SIX, eSuit::HEARTS}, std::pair{eValue::SIX, eSuit::SPADES}}) {
                SetDraggable(value, suit, eHandHolderMask::HOLDER1);
            }
            break;
        case eState::STAGE_TWOPAIRS_COMPLETE:
            Funnel(eFtueFunnelEventID::FTUE_Level_1_2_Pair);
            ClearPlayedHandType(0);
            break;
        case eState::STAGE_THREEOFAKIND_START:
            Message("FTUE_L01_StageThreeOfAKind_Start", TEXT_Y);
            OpenSlotForLesson();
            break;
        case eState::STAGE_THREEOFAKIND_WAIT_HAND_PLAYED:
            SetAllConveyorDraggable(eHandHolderMask::NONE);
            for (const eSuit suit : {eSuit::HEARTS, eSuit::DIAMONDS, eSuit::CLUBS}) {
                SetDraggable(eValue::QUEEN, suit, eHandHolderMask::HOLDER1);
            }
            break;
        // No later state waits for a claim, so the played type is not cleared as it is after the
        // other stages.
        case eState::STAGE_THREEOFAKIND_COMPLETE: Funnel(eFtueFunnelEventID::FTUE_Level_1_3_oak); break;
        case eState::END:
            Stop();
            FinishOverlay();
            break;
        // Nothing to do on entry: the step before has already released the belt, and StepState
        // asks for the stop.
        case eState::STAGE_PAIR_STOPCONVEYOR:
        case eState::STAGE_PAIR2_STOPCONVEYOR:
        case eState::STAGE_TWOPAIRS_STOPCONVEYOR:
        case eState::STAGE_THREEOFAKIND_STOPCONVEYOR: break;
    }
}

// Polled while the player builds a hand without a finger. Claiming opens once slot 0 forms the
// hand; until then the reminder may come back.
void FtueModLevel1::WaitForHand(eHandType hand, std::string_view repeatKey, std::string_view notYetKey) {
    if (SlotForms(0, hand)) {
        Screen().SetHandHolderClaimEnabled(0, true);
    } else {
        Reminder(repeatKey, TEXT_Y);
    }
    // A pair is a partial form of both hands taught this way. Tapping the slot with just the two
    // threes in it during the two-pairs stage gives PAIR, which brings the not-yet text.
    if (ControllerFtue::_pFtuePotentialClaimedHand() == eHandType::PAIR) Message(notYetKey, TEXT_Y);
}

// Moves on at a count of exactly one, so a state that uses it must queue at least one text. With
// two queued it waits until the first is gone; with one, as in the three-of-a-kind stage, it need
// not wait for that text to be read.
void FtueModLevel1::ReleaseBeltOnOneMessage(eState next) {
    if (QueuedMessages() != 1) return;
    HoldBelt(false);
    SwitchToState(next, true);
}

void FtueModLevel1::StepState(eState state) {
    switch (state) {
        case eState::WAIT_321: WaitForIntro(eState::STAGE_PAIR_START); break;
        case eState::STAGE_PAIR_START: ReleaseBeltOnOneMessage(eState::STAGE_PAIR_STOPCONVEYOR); break;
        case eState::STAGE_PAIR2_START: ReleaseBeltOnOneMessage(eState::STAGE_PAIR2_STOPCONVEYOR); break;
        case eState::STAGE_THREEOFAKIND_START: ReleaseBeltOnOneMessage(eState::STAGE_THREEOFAKIND_STOPCONVEYOR); break;
        case eState::STAGE_PAIR_STOPCONVEYOR:
            HoldBeltAt(4);
            // The finger state is entered only after the belt reports that it has stopped, so the
            // card to drag is at rest when the finger is set up.
            ExitTo(BeltStopped(), eState::STAGE_PAIR_FINGER_DRAG);
            break;
        case eState::STAGE_PAIR_FINGER_DRAG:
            Reminder("FTUE_L01_StagePair_Start2", TEXT_Y);
            ExitTo(SlotForms(0, eHandType::PAIR), eState::STAGE_PAIR_HAND_MADE);
            break;
        case eState::STAGE_PAIR_HAND_MADE:
            Reminder("FTUE_L01_StagePair_HandMade", TEXT_Y);
            ExitTo(SlotClaimed(0, eHandType::PAIR), eState::STAGE_PAIR_COMPLETE);
            break;
        // The queue must be empty because the next state adds two texts and waits for a count of
        // one. A leftover text would make it three and hold the belt longer.
        case eState::STAGE_PAIR_COMPLETE: ExitTo(_stateTimer > 1 && QueueEmpty(), eState::STAGE_PAIR2_START); break;
        case eState::STAGE_PAIR2_STOPCONVEYOR:
            HoldBeltAt(4);
            ExitTo(BeltStopped(), eState::STAGE_PAIR2_FINGER_DRAG_1);
            break;
        case eState::STAGE_PAIR2_FINGER_DRAG_1:
            Reminder("FTUE_L01_StagePair2_Start2", TEXT_Y);
            // A reminder queued by the line above also holds this exit back until its text is
            // gone, even if the card is already in the slot.
            ExitTo(QueueEmpty() && Screen().GetHandHolderCardCount(0) == 1, eState::STAGE_PAIR2_FINGER_DRAG_2);
            break;
        case eState::STAGE_PAIR2_FINGER_DRAG_2:
            Reminder("FTUE_L01_StagePair2_Start2", TEXT_Y);
            // Counting is enough here: just the two sevens have been opened for dragging, so two
            // cards in the slot are the pair.
            ExitTo(QueueEmpty() && Screen().GetHandHolderCardCount(0) == 2, eState::STAGE_PAIR2_FINGER_TAP);
            break;
        case eState::STAGE_PAIR2_FINGER_TAP:
            ExitTo(SlotClaimed(0, eHandType::PAIR), eState::STAGE_PAIR2_COMPLETE);
            break;
        case eState::STAGE_PAIR2_COMPLETE: ExitTo(_stateTimer > 1, eState::STAGE_TWOPAIRS_START); break;
        case eState::STAGE_TWOPAIRS_START:
            // Unlike the other stage openings, this one releases the belt on its first step, while
            // its text may still be showing.
            HoldBelt(false);
            SwitchToState(eState::STAGE_TWOPAIRS_STOPCONVEYOR, true);
            break;
        case eState::STAGE_TWOPAIRS_STOPCONVEYOR:
            HoldBeltAt(5);
            ExitTo(BeltStopped(), eState::STAGE_TWOPAIRS_WAIT_HAND_PLAYED);
            break;
        case eState::STAGE_TWOPAIRS_WAIT_HAND_PLAYED:
            WaitForHand(eHandType::TWO_PAIR, "FTUE_L01_StageTwoPairs_Repeat", "FTUE_L01_StageTwoPairs_NotYet");
            // Forming the hand is not enough to move on. WaitForHand only opens the claim, and the
            // stage ends when the player uses it.
            ExitTo(SlotClaimed(0, eHandType::TWO_PAIR), eState::STAGE_TWOPAIRS_COMPLETE);
            break;
        case eState::STAGE_TWOPAIRS_COMPLETE: ExitTo(_stateTimer > 1, eState::STAGE_THREEOFAKIND_START); break;
        case eState::STAGE_THREEOFAKIND_STOPCONVEYOR:
            HoldBeltAt(5);
            ExitTo(BeltStopped(), eState::STAGE_THREEOFAKIND_WAIT_HAND_PLAYED);
            break;
        case eState::STAGE_THREEOFAKIND_WAIT_HAND_PLAYED:
            WaitForHand(eHandType::THREE_OF_A_KIND, "FTUE_L01_StageThreeOfAKind_Repeat",
                        "FTUE_L01_StageThreeOfAKind_NotYet");
            ExitTo(SlotClaimed(0, eHandType::THREE_OF_A_KIND), eState::STAGE_THREEOFAKIND_COMPLETE);
            break;
        // Waits for the queue as well as the second, so that texts still pending are shown before
        // END finishes the overlay.
        case eState::STAGE_THREEOFAKIND_COMPLETE: ExitTo(_stateTimer > 1 && QueueEmpty(), eState::END); break;
        case eState::END: break;
    }
}
