/*
 * Declares the state machine of the level 9 round, whose entry actions and exit tests are driven
 * by FtueModScript.
 */
#pragma once

#include "progress/tutorial/FtueModScript.h"

// WAIT_321 has to keep the value 0: _stateToStart is value-initialised and this module does not
// override StartState, so the script begins at 0 unless that field is set otherwise.
enum class FtueModLevel9State {
    WAIT_321 = 0,
    STAGE_START_1 = 1,
    STAGE_START_2 = 2,
    STAGE_START_3 = 3,
    STAGE_START_END = 4,
    STAGE_ROCKET_1 = 5,
    STAGE_ROCKET_2 = 6,
    STAGE_ROCKET_3 = 7,
    STAGE_ROCKET_4 = 8,
    END = 9
};
ENGINE_ENUM_NAMES(FtueModLevel9State, WAIT_321, STAGE_START_1, STAGE_START_2, STAGE_START_3, STAGE_START_END,
                  STAGE_ROCKET_1, STAGE_ROCKET_2, STAGE_ROCKET_3, STAGE_ROCKET_4, END)

// The round of level 9: the first two hand slots, then the Rocket boost fired at the second slot.
class FtueModLevel9 final : public FtueModScript<FtueModLevel9State> {
    ENGINE_TYPE(FtueModLevel9, FtueModScript<FtueModLevel9State>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel9";

    FtueModLevel9();

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
    void EnterState(eState state) override;
    void StepState(eState state) override;

private:
    static bool RocketArmed();
};
