#pragma once

#include "progress/tutorial/FtueModScript.h"

enum class FtueModLevel8BoostMenuState {
    START = 0,
    START_FROM_REPLAY = 1,
    BOOST_FINGER = 2,
    BOOST_FINGER_FROM_REPLAY = 3,
    BUTTON_CONTINUE = 4,
    END = 5
};
ENGINE_ENUM_NAMES(FtueModLevel8BoostMenuState, START, START_FROM_REPLAY, BOOST_FINGER, BOOST_FINGER_FROM_REPLAY,
                  BUTTON_CONTINUE, END)

// The pre-round boosts popup of level 8: take a Frenzy, then start. The game flow raises its trigger stage
// only on entering BOOSTS, which nothing asks for, so the module stays unreachable in play.
class FtueModLevel8BoostMenu final : public FtueModScript<FtueModLevel8BoostMenuState> {
    ENGINE_TYPE(FtueModLevel8BoostMenu, FtueModScript<FtueModLevel8BoostMenuState>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel8BoostMenu";

    FtueModLevel8BoostMenu();

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
    eState StartState() const override;
    void EnterState(eState state) override;
    void StepState(eState state) override;

private:
    // The popup's parts the lesson locks, as in both of its starts.
    static void LockPopup();
};
