/*
 * Declares a tutorial of three states in a straight line, with the work of entering a state kept
 * apart from the test for leaving it.
 */
#pragma once

#include "progress/tutorial/FtueModScript.h"

enum class FtueModLevel8State { WAIT_321 = 0, STAGE1_START = 1, END = 2 };
ENGINE_ENUM_NAMES(FtueModLevel8State, WAIT_321, STAGE1_START, END)

// The round of level 8: one message while the belt stands.
class FtueModLevel8 final : public FtueModScript<FtueModLevel8State> {
    ENGINE_TYPE(FtueModLevel8, FtueModScript<FtueModLevel8State>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel8";

    FtueModLevel8();

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
    void EnterState(eState state) override;
    // Holds the exits only; messages and belt changes belong in EnterState.
    void StepState(eState state) override;
};
