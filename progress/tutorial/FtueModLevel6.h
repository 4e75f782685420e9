/*
 * Ties the shared hand lesson to the full house: the constructor passes LESSON to the base
 * template, which runs the stages named by the enum.
 */
#pragma once

#include "progress/tutorial/FtueModHandLesson.h"

// Stage for stage the numbers agree with the enums of levels 4 and 5, from WAIT_321 at 0 to END at
// 7.
enum class FtueModLevel6State {
    WAIT_321 = 0,
    STAGE_FULLHOUSE_START = 1,
    STAGE_FULLHOUSE_STOPCONVEYOR = 2,
    STAGE_FULLHOUSE_FINGER_DRAG = 3,
    STAGE_FULLHOUSE_HAND_MADE = 4,
    STAGE_FULLHOUSE_COMPLETE = 5,
    STAGE_ROUND = 6,
    END = 7
};
ENGINE_ENUM_NAMES(FtueModLevel6State, WAIT_321, STAGE_FULLHOUSE_START, STAGE_FULLHOUSE_STOPCONVEYOR,
                  STAGE_FULLHOUSE_FINGER_DRAG, STAGE_FULLHOUSE_HAND_MADE, STAGE_FULLHOUSE_COMPLETE, STAGE_ROUND, END)

// The round of level 6: a full house in the second hand slot.
class FtueModLevel6 final : public FtueModHandLesson<FtueModLevel6State> {
    ENGINE_TYPE(FtueModLevel6, FtueModHandLesson<FtueModLevel6State>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel6";
    static const HandLesson LESSON;

    FtueModLevel6() : FtueModHandLesson(LESSON) {}

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
};
