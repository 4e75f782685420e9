#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace engine {

class Camera;
class RectTransform;

// Mappings between screen points (pixels, origin bottom-left) and UI rectangles, seen through the
// camera that shows their canvas; no camera stands for a canvas drawn over the screen, whose world
// x and y are screen pixels.
class RectTransformUtility {
public:
    RectTransformUtility() = delete;

    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);

    // Where the line of sight through the screen point meets the rectangle's plane: with no camera the
    // line perpendicular to the screen, with an orthographic camera its view direction, with a
    // perspective camera the ray from the camera. A flat canvas always answers; nothing comes back only
    // when the line runs along the plane (or, for a perspective camera, meets it behind the camera).
    // The point need not lie inside the rectangle.
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                     const Camera* camera);
    // The same point in the rectangle's local space (its pivot at the origin).
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                     const Camera* camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
};

}  // namespace engine
