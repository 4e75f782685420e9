/*
 * Ties the shared hand lesson to the straight: the enum names its stages, LESSON holds its data,
 * and the base template does the work.
 */
#pragma once

#include "progress/tutorial/FtueModHandLesson.h"

// Keep the order in step with the enums of levels 4 and 6, which number the same stages alike for
// the same template.
enum class FtueModLevel5State {
    WAIT_321 = 0,
    STAGE_STRAIGHT_START = 1,
    STAGE_STRAIGHT_STOPCONVEYOR = 2,
    STAGE_STRAIGHT_FINGER_DRAG = 3,
    STAGE_STRAIGHT_HAND_MADE = 4,
    STAGE_STRAIGHT_COMPLETE = 5,
    STAGE_ROUND = 6,
    END = 7
};
ENGINE_ENUM_NAMES(FtueModLevel5State, WAIT_321, STAGE_STRAIGHT_START, STAGE_STRAIGHT_STOPCONVEYOR,
                  STAGE_STRAIGHT_FINGER_DRAG, STAGE_STRAIGHT_HAND_MADE, STAGE_STRAIGHT_COMPLETE, STAGE_ROUND, END)

// The round of level 5: a straight in the second hand slot.
class FtueModLevel5 final : public FtueModHandLesson<FtueModLevel5State> {
    ENGINE_TYPE(FtueModLevel5, FtueModHandLesson<FtueModLevel5State>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel5";
    static const HandLesson LESSON;

    FtueModLevel5() : FtueModHandLesson(LESSON) {}

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
};
