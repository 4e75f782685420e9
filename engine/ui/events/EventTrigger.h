#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/PointerEventType.h"
#include "engine/ui/events/UiEvent.h"

#include <vector>

namespace engine {

template <class T>
class TypeBuilder;
template <class T>
class RecordBuilder;

// The events an entry of a trigger forwards, named in data files as the pointer events are.
using EventTriggerType = PointerEventType;

// Forwards the pointer events of its object to calls bound in data files (or listeners added in
// code). Bound methods are called without the event (the method argument of a bound call cannot
// carry it); listeners receive it.
//   {"type": "EventTrigger", "triggers": [
//       {"eventID": "Drop", "callback": [{"target": "Slot", "method": "OnDrop"}]}]}
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
    ENGINE_TYPE(EventTrigger, Component)
public:
    struct Entry {
        static constexpr const char* TYPE_NAME = "EventTrigger.Entry";
        static void Describe(RecordBuilder<Entry>& type);

        EventTriggerType eventID = EventTriggerType::PointerClick;
        UiEvent<PointerEventData&> callback;
    };

    EventTrigger() = default;
    static void Describe(TypeBuilder<EventTrigger>& type);

    std::vector<Entry>& GetTriggers() { return _triggers; }

    void OnPointerEnter(PointerEventData& eventData) override { Forward(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Forward(EventTriggerType::PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Forward(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Forward(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Forward(EventTriggerType::PointerClick, eventData); }
    void OnBeginDrag(PointerEventData& eventData) override { Forward(EventTriggerType::BeginDrag, eventData); }
    void OnDrag(PointerEventData& eventData) override { Forward(EventTriggerType::Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Forward(EventTriggerType::EndDrag, eventData); }
    void OnDrop(PointerEventData& eventData) override { Forward(EventTriggerType::Drop, eventData); }

private:
    void Forward(EventTriggerType type, PointerEventData& eventData);

    std::vector<Entry> _triggers;
};

}  // namespace engine
