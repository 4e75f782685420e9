#pragma once

#include "round/data/TimedEvent.h"

#include "engine/core/TypeBuilder.h"

#include <vector>

// The data asset of timed events, indexed by event type.
class TimedEventData {
public:
    const std::vector<TimedEvent>& _pTimedEvents() const { return _timedEvents; }

    static void Describe(engine::RecordBuilder<TimedEventData>& r) { ENGINE_FIELD(r, _timedEvents); }

private:
    std::vector<TimedEvent> _timedEvents;
};
