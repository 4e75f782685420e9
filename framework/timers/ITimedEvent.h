#pragma once

#include "engine/core/Delegate.h"

#include <string>

namespace BraskEngine {

// Whatever owns a timed-event timer: the controller reads only its id; the other members are for owners
// that forward to TimedEventController.
class ITimedEvent {
public:
    virtual ~ITimedEvent() = default;
    virtual std::string _pTimedEventId() const = 0;
    virtual void StartTimedEvent(ITimedEvent& timedEvent, double duration) = 0;
    virtual void RegisterTimedEvent(ITimedEvent& timedEvent, engine::Delegate<void()> onComplete) = 0;
    virtual void UnRegisterTimedEvent(ITimedEvent& timedEvent) = 0;
};

}  // namespace BraskEngine
