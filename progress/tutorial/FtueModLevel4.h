/*
 * Ties the shared hand lesson to the flush by giving it a state enum and a LESSON; apart from
 * ClassName, the behaviour comes from the base template.
 */
#pragma once

#include "progress/tutorial/FtueModHandLesson.h"

// The numbers 0 to 7 have the same order of stages as the enums of levels 5 and 6, which go to the
// same template.
enum class FtueModLevel4State {
    WAIT_321 = 0,
    STAGE_FLUSH_START = 1,
    STAGE_FLUSH_STOPCONVEYOR = 2,
    STAGE_FLUSH_FINGER_DRAG = 3,
    STAGE_FLUSH_HAND_MADE = 4,
    STAGE_FLUSH_COMPLETE = 5,
    STAGE_ROUND = 6,
    END = 7
};
ENGINE_ENUM_NAMES(FtueModLevel4State, WAIT_321, STAGE_FLUSH_START, STAGE_FLUSH_STOPCONVEYOR, STAGE_FLUSH_FINGER_DRAG,
                  STAGE_FLUSH_HAND_MADE, STAGE_FLUSH_COMPLETE, STAGE_ROUND, END)

// The round of level 4: a flush in the second hand slot.
class FtueModLevel4 final : public FtueModHandLesson<FtueModLevel4State> {
    ENGINE_TYPE(FtueModLevel4, FtueModHandLesson<FtueModLevel4State>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel4";
    static const HandLesson LESSON;

    FtueModLevel4() : FtueModHandLesson(LESSON) {}

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
};
