#pragma once

#include "progress/tutorial/FtueModScript.h"

enum class FtueModLevel8LevelCompleteState { STAGE1_WAIT = 0, STAGE1_START = 1, END = 2 };
ENGINE_ENUM_NAMES(FtueModLevel8LevelCompleteState, STAGE1_WAIT, STAGE1_START, END)

// The level-end popup of level 8: the finger points at the round's collected coins and gems while the continue
// button waits.
class FtueModLevel8LevelComplete final : public FtueModScript<FtueModLevel8LevelCompleteState> {
    ENGINE_TYPE(FtueModLevel8LevelComplete, FtueModScript<FtueModLevel8LevelCompleteState>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel8LevelComplete";

    FtueModLevel8LevelComplete();

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
    void EnterState(eState state) override;
    void StepState(eState state) override;
};
