/*
 * Turns an event type known only at run time into the handler interface and method that
 * EventDispatch needs as template arguments. WithHandler holds that mapping in one switch, and the
 * public calls pass it a lambda that either delivers the event or searches for a handler.
 */
#include "engine/ui/events/ExecuteEvents.h"

#include "engine/ui/events/EventDispatch.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {

namespace {

// Calls `visit` with the handler interface of the event type, its method and the method's name.
template <class Visit>
decltype(auto) WithHandler(PointerEventType type, Visit&& visit) {
    // The branches name different interfaces, yet visit must answer the same type for each, since
    // the return type is deduced.
    switch (type) {
        case PointerEventType::PointerEnter: return visit(&IPointerEnterHandler::OnPointerEnter, "OnPointerEnter");
        case PointerEventType::PointerExit: return visit(&IPointerExitHandler::OnPointerExit, "OnPointerExit");
        case PointerEventType::PointerDown: return visit(&IPointerDownHandler::OnPointerDown, "OnPointerDown");
        case PointerEventType::PointerUp: return visit(&IPointerUpHandler::OnPointerUp, "OnPointerUp");
        case PointerEventType::PointerClick: return visit(&IPointerClickHandler::OnPointerClick, "OnPointerClick");
        case PointerEventType::BeginDrag: return visit(&IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
        case PointerEventType::Drag: return visit(&IDragHandler::OnDrag, "OnDrag");
        case PointerEventType::EndDrag: return visit(&IEndDragHandler::OnEndDrag, "OnEndDrag");
        case PointerEventType::Drop: return visit(&IDropHandler::OnDrop, "OnDrop");
    }
    return visit(&IPointerClickHandler::OnPointerClick, nullptr);  // a number without a member: nobody handles it
}

template <class Handler>
using HandlerMethod = void (Handler::*)(PointerEventData&);

}  // namespace

bool ExecuteEvents::Execute(GameObject* target, PointerEventType type, PointerEventData& eventData) {
    // Handler is deduced from the method pointer: for Drop it is IDropHandler. The null name that
    // marks an unknown type answers false before anything is dispatched.
    return WithHandler(type, [&]<class Handler>(HandlerMethod<Handler> method, const char* name) {
        return name != nullptr && EventDispatch::Execute(target, method, name, eventData);
    });
}

GameObject* ExecuteEvents::GetEventHandler(GameObject* start, PointerEventType type) {
    return WithHandler(type, [&]<class Handler>(HandlerMethod<Handler>, const char* name) -> GameObject* {
        return name != nullptr ? EventDispatch::FindHandler<Handler>(start) : nullptr;
    });
}

GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* start, PointerEventType type, PointerEventData& eventData) {
    GameObject* handler = GetEventHandler(start, type);
    // With no handler found this delivers nothing, and null is answered.
    Execute(handler, type, eventData);
    return handler;
}

}  // namespace engine
