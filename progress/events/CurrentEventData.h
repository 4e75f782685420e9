#pragma once

#include "engine/time/DateTime.h"

#include <cstdint>
#include <string>

// One running or recently ended timed event as the game's web service announces it. Filled and owned by
// ControllerEvents; the event screens and the round set-up read it.
struct CurrentEventData {
    std::string _title;
    // The service's event id; its board is "event_" + id.
    int32_t _id = 0;
    // The index of the event's timed-event record in the design data.
    int32_t _type = 0;
    // UTC, compared with the game's clock.
    engine::DateTime _endTime;
    bool _ended = false;
    // Over, with prizes to claim.
    bool _claimable = false;
};

// The player's standing in one event.
struct CurrentPrizeData {
    int32_t _id = 0;
    int32_t _position = 0;
    int32_t _total = 0;
    // The prize was taken, or there is none to take.
    bool _claimed = false;
};
