#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Rect.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {

template <class T>
class TypeBuilder;

// A scroll view: its content moves behind its viewport (its own rectangle when it has none). Dragging
// on it moves the content with the finger (from where it went down) along the axes on which scrolling
// is on, kept so that content larger than the viewport covers it and smaller content sits at the
// viewport's top-left. The normalised position on an axis is 0 with the content's bottom (left) edge
// at the viewport's and 1 with its top (right) edge there; content no larger than the viewport reads 0
// or 1 and does not move.
// Data fields: "content", "viewport", "horizontal", "vertical".
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_TYPE(ScrollRect, Component)
public:
    ScrollRect() = default;
    static void Describe(TypeBuilder<ScrollRect>& type);

    RectTransform* GetContent() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* GetViewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool GetHorizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool GetVertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }

    float GetHorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(0, position); }
    float GetVerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(1, position); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    const RectTransform* ViewRect() const;
    // The content's bounds in the viewport's local space.
    Rect ContentBounds() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float position);
    // Moves the content by an offset given in the viewport's local space.
    void MoveContent(Vector2 offset);
    std::optional<Vector2> PointerInView(Vector2 screenPoint) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    bool _dragging = false;
    Vector2 _dragStartPointer;
    Vector2 _dragStartContentMin;
};

}  // namespace engine
