#pragma once

#include "progress/tutorial/FtueModScript.h"

enum class FtueModLevel3State { WAIT_321 = 0, STAGE1_START = 1, END = 2 };
ENGINE_ENUM_NAMES(FtueModLevel3State, WAIT_321, STAGE1_START, END)

// The third round: the finger points at the objective info button; opening the pause popup closes the message.
class FtueModLevel3 final : public FtueModScript<FtueModLevel3State> {
    ENGINE_TYPE(FtueModLevel3, FtueModScript<FtueModLevel3State>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel3";

    FtueModLevel3();

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
    void EnterState(eState state) override;
    void StepState(eState state) override;
};
