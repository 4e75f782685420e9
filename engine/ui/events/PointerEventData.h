#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

// One hit of a hit test: the object hit, the screen point, and where the object stands in the draw
// order (whether its canvas is drawn over the screen, its sorting order, its place in scene and tree
// order among the hits).
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;
    bool overlay = false;
    int sortingOrder = 0;
    int depth = 0;

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

// The state of one pointer (a finger) that pointer events carry. Positions are screen pixels.
struct PointerEventData {
    int pointerId = 0;
    // The pointer's current position, its movement since the previous frame and where it went down.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object the pointer is over (entered), the objects it entered up the hierarchy, the object
    // that took the press (its down or click handler), the object hit at the press, and the object
    // that takes the drag.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

}  // namespace engine
