#pragma once

#include "progress/tutorial/FtueModScript.h"

enum class FtueModLevel2State {
    WAIT_321 = 0,
    STAGE_PLAYPAIRS_START = 1,
    STAGE_CONVEYOR_START = 2,
    STAGE_FASTFORWARD_START = 3,
    STAGE_3ROWS_START = 4,
    STAGE_ROUND = 5,
    END = 6
};
ENGINE_ENUM_NAMES(FtueModLevel2State, WAIT_321, STAGE_PLAYPAIRS_START, STAGE_CONVEYOR_START, STAGE_FASTFORWARD_START,
                  STAGE_3ROWS_START, STAGE_ROUND, END)

// The second round: the saw at the belt's end and the speed-up button are explained while the belt stands.
class FtueModLevel2 final : public FtueModScript<FtueModLevel2State> {
    ENGINE_TYPE(FtueModLevel2, FtueModScript<FtueModLevel2State>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel2";

    FtueModLevel2();

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
    void EnterState(eState state) override;
    void StepState(eState state) override;
};
