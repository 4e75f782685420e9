#pragma once

#include "progress/tutorial/FtueModScript.h"

enum class FtueModLevel11MapState {
    START = 0,
    INIT = 1,
    START2 = 2,
    WAIT_UPGRADES_BUTTON = 3,
    START_UPGRADES = 4,
    START_UPGRADES_TAP = 5,
    START_UPGRADES_DONE = 6,
    START_UPGRADES_HOME = 7,
    END = 8,
    END2 = 9
};
ENGINE_ENUM_NAMES(FtueModLevel11MapState, START, INIT, START2, WAIT_UPGRADES_BUTTON, START_UPGRADES, START_UPGRADES_TAP,
                  START_UPGRADES_DONE, START_UPGRADES_HOME, END, END2)

// The map at level 11: once the map's own popups are done, to the upgrades tab to buy the PAIR upgrade and
// back home. A player who owns the upgrade skips it.
class FtueModLevel11Map final : public FtueModScript<FtueModLevel11MapState> {
    ENGINE_TYPE(FtueModLevel11Map, FtueModScript<FtueModLevel11MapState>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel11Map";

    FtueModLevel11Map();

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
    eState StartState() const override;
    void EnterState(eState state) override;
    void StepState(eState state) override;

private:
    // The map, its tabs and the upgrades list as they were before the lesson.
    static void UnlockAll();
};
