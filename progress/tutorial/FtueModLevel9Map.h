#pragma once

#include "progress/tutorial/FtueModScript.h"

enum class FtueModLevel9MapState {
    START = 0,
    START2 = 1,
    WAIT_UPGRADES_BUTTON = 2,
    START_UPGRADES = 3,
    START_UPGRADES_TAP = 4,
    START_UPGRADES_DONE = 5,
    START_UPGRADES_HOME = 6,
    START_LEVELSELECT = 7,
    START_LEVELSELECT_TAP = 8,
    END = 9
};
ENGINE_ENUM_NAMES(FtueModLevel9MapState, START, START2, WAIT_UPGRADES_BUTTON, START_UPGRADES, START_UPGRADES_TAP,
                  START_UPGRADES_DONE, START_UPGRADES_HOME, START_LEVELSELECT, START_LEVELSELECT_TAP, END)

// The map at level 9: to the upgrades tab to buy the DIAMONDS upgrade, back home and onto level 9's marker.
// A player who owns the upgrade gets only the marker.
class FtueModLevel9Map final : public FtueModScript<FtueModLevel9MapState> {
    ENGINE_TYPE(FtueModLevel9Map, FtueModScript<FtueModLevel9MapState>)
public:
    static constexpr const char* TYPE_NAME = "FtueModLevel9Map";
    static constexpr int LESSON_LEVEL = 9;

    FtueModLevel9Map();

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
    eState StartState() const override;
    void EnterState(eState state) override;
    void StepState(eState state) override;
};
