#pragma once

#include "progress/tutorial/FtueModScript.h"

enum class FtueModLevel10State { WAIT_321 = 0, STAGE1_START = 1, STAGE2_START = 2, STAGE3_START = 3, END = 4 };
ENGINE_ENUM_NAMES(FtueModLevel10State, WAIT_321, STAGE1_START, STAGE2_START, STAGE3_START, END)

// The round of level 10: the finger rides on the oldest belt card, then points at the round timer, while the
// round clock stands still.
class FtueModLevel10 final : public FtueModScript<FtueModLevel10State> {
    ENGINE_TYPE(FtueModLevel10, FtueModScript<FtueModLevel10State>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel10";

    FtueModLevel10();

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
    void EnterState(eState state) override;
    void StepState(eState state) override;
};
