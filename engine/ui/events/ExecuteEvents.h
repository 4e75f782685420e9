#pragma once

#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/PointerEventType.h"

namespace engine {

class GameObject;

// Sends one pointer event straight to an object's handlers, with no finger and no hit test: how code
// simulates a press (a tutorial tapping a button for the player, a widget forwarding events, tests).
// Handlers run as the event system runs them: on active and enabled components only, each inside the
// error boundary. The event data is the caller's; fill in what the handlers read (the position, the
// pointer id).
//   engine::PointerEventData data;
//   data.position = {540, 960};
//   engine::ExecuteEvents::ExecuteHierarchy(&label, engine::PointerEventType::PointerDown, data);
//   engine::ExecuteEvents::Execute(&button, engine::PointerEventType::PointerClick, data);
// A real tap (down, up and click decided by the normal path, refused by a covered or disabled widget)
// is a touch through the input simulator instead.
class ExecuteEvents {
public:
    ExecuteEvents() = delete;

    // Calls the event's handler on every active and enabled component of `target` that has one;
    // answers whether one did. A null target receives nothing.
    static bool Execute(GameObject* target, PointerEventType type, PointerEventData& eventData);
    // The nearest object at or above `start` with an active and enabled handler of the event, or null.
    static GameObject* GetEventHandler(GameObject* start, PointerEventType type);
    // Execute on GetEventHandler(start), the object a finger on `start` would reach; answers it or null.
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventType type, PointerEventData& eventData);
};

}  // namespace engine
