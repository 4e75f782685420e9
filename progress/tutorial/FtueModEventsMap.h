#pragma once

#include "progress/tutorial/FtueModScript.h"

enum class FtueModEventsMapState { START = 0, WAIT_EVENTS_BUTTON = 1, END = 2, END_ALREADYSHOWN = 3 };
ENGINE_ENUM_NAMES(FtueModEventsMapState, START, WAIT_EVENTS_BUTTON, END, END_ALREADYSHOWN)

// The map once the events unlock: the finger taps the events tab, the only tab that takes taps, until it has
// been opened; a player who has opened it before sees nothing.
class FtueModEventsMap final : public FtueModScript<FtueModEventsMapState> {
    ENGINE_TYPE(FtueModEventsMap, FtueModScript<FtueModEventsMapState>)
public:
    static constexpr const char* TYPE_NAME = "FtueModEventsMap";

    FtueModEventsMap();

protected:
    std::string_view ClassName() const override { return TYPE_NAME; }
    eState StartState() const override;
    void EnterState(eState state) override;
    void StepState(eState state) override;
};
