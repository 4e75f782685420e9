#pragma once

namespace engine {

struct PointerEventData;

// Interfaces through which components receive UI events. The event system calls them on active,
// enabled components, inside the error boundary.

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

// Selection by the event system (one selected object at a time).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Called every frame on the selected object, after the pointer events.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected() = 0;
};

}  // namespace engine
