#pragma once

#include "progress/tutorial/FtueModScript.h"

enum class FtueModLevel7State { WAIT_321 = 0, STAGE1_START = 1, STAGE2_START = 2, STAGE3_START = 3, END = 4 };
ENGINE_ENUM_NAMES(FtueModLevel7State, WAIT_321, STAGE1_START, STAGE2_START, STAGE3_START, END)

// The round of level 7: once claimed hands have raised the score multiplier to 2, the Frenzy boost.
class FtueModLevel7 final : public FtueModScript<FtueModLevel7State> {
    ENGINE_TYPE(FtueModLevel7, FtueModScript<FtueModLevel7State>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel7";

    FtueModLevel7();

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
    void EnterState(eState state) override;
    void StepState(eState state) override;
};
