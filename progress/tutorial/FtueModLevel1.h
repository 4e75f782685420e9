#pragma once

#include "progress/tutorial/FtueModScript.h"

enum class FtueModLevel1State {
    WAIT_321 = 0,
    STAGE_PAIR_START = 1,
    STAGE_PAIR_STOPCONVEYOR = 2,
    STAGE_PAIR_FINGER_DRAG = 3,
    STAGE_PAIR_HAND_MADE = 4,
    STAGE_PAIR_COMPLETE = 5,
    STAGE_PAIR2_START = 6,
    STAGE_PAIR2_STOPCONVEYOR = 7,
    STAGE_PAIR2_FINGER_DRAG_1 = 8,
    STAGE_PAIR2_FINGER_DRAG_2 = 9,
    STAGE_PAIR2_FINGER_TAP = 10,
    STAGE_PAIR2_COMPLETE = 11,
    STAGE_TWOPAIRS_START = 12,
    STAGE_TWOPAIRS_STOPCONVEYOR = 13,
    STAGE_TWOPAIRS_WAIT_HAND_PLAYED = 14,
    STAGE_TWOPAIRS_COMPLETE = 15,
    STAGE_THREEOFAKIND_START = 16,
    STAGE_THREEOFAKIND_STOPCONVEYOR = 17,
    STAGE_THREEOFAKIND_WAIT_HAND_PLAYED = 18,
    STAGE_THREEOFAKIND_COMPLETE = 19,
    END = 20
};
ENGINE_ENUM_NAMES(FtueModLevel1State, WAIT_321, STAGE_PAIR_START, STAGE_PAIR_STOPCONVEYOR, STAGE_PAIR_FINGER_DRAG,
                  STAGE_PAIR_HAND_MADE, STAGE_PAIR_COMPLETE, STAGE_PAIR2_START, STAGE_PAIR2_STOPCONVEYOR,
                  STAGE_PAIR2_FINGER_DRAG_1, STAGE_PAIR2_FINGER_DRAG_2, STAGE_PAIR2_FINGER_TAP, STAGE_PAIR2_COMPLETE,
                  STAGE_TWOPAIRS_START, STAGE_TWOPAIRS_STOPCONVEYOR, STAGE_TWOPAIRS_WAIT_HAND_PLAYED,
                  STAGE_TWOPAIRS_COMPLETE, STAGE_THREEOFAKIND_START, STAGE_THREEOFAKIND_STOPCONVEYOR,
                  STAGE_THREEOFAKIND_WAIT_HAND_PLAYED, STAGE_THREEOFAKIND_COMPLETE, END)

// The first round: four hands on fixed cards in the first hand slot (a pair, a second pair built card by
// card, two pairs, three of a kind), the first two shown by the finger.
class FtueModLevel1 final : public FtueModScript<FtueModLevel1State> {
    ENGINE_TYPE(FtueModLevel1, FtueModScript<FtueModLevel1State>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel1";

    FtueModLevel1();

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
    void EnterState(eState state) override;
    void StepState(eState state) override;

private:
    // A lesson's start: no belt card draggable, the first slot takes cards but gives no hand.
    static void OpenSlotForLesson();
    // A lesson without the finger: claiming opens once the wanted hand forms; a tap on a mere pair says "not yet".
    // Once the first of two messages has been read the belt runs on.
    void ReleaseBeltOnOneMessage(eState next);
    void WaitForHand(GameDefines::eHandType hand, std::string_view repeatKey, std::string_view notYetKey);
};
