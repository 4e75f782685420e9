/*
 * Runs, in list order, the callback of each entry whose event matches the one received; with no
 * matching entry the event still counts as handled by this object.
 */
#include "engine/ui/events/EventTrigger.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void EventTrigger::Entry::Describe(RecordBuilder<Entry>& type) {
    ENGINE_FIELD(type, eventID);
    ENGINE_FIELD(type, callback);
}

void EventTrigger::Describe(TypeBuilder<EventTrigger>& type) { ENGINE_FIELD_UNPREFIXED(type, _triggers); }

ENGINE_REGISTER_TYPE(EventTrigger)

void EventTrigger::Forward(EventTriggerType type, PointerEventData& eventData) {
    for (const Entry& entry : _triggers) {
        if (entry.eventID == type) entry.callback.Invoke(eventData);
    }
}

}  // namespace engine
