/*
 * Maps world points to the screen, and screen points back by meeting a line of sight with the
 * rectangle's plane. The screen-point queries are stacked: containment asks for the local point,
 * which asks for the world point, and a miss travels up as an empty result or false.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Camera.h"

#include <cmath>

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (camera == nullptr) return {world.x, world.y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
    Vector3 origin{screenPoint.x, screenPoint.y, 0.0f};
    Vector3 direction = Vector3::FORWARD;
    bool forwardOnly = false;
    if (camera != nullptr) {
        const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
        direction = ray.Direction();
        if (camera->IsOrthographic()) {
            origin = ray.Origin();
        } else {
            // A perspective line starts at the camera, so a negative distance means the plane lies
            // behind it. In the other cases the line counts in both directions.
            origin = camera->GetTransform().GetPosition();
            forwardOnly = true;
        }
    }
    const Vector3 normal = rect.GetRotation() * Vector3::FORWARD;
    const float along = Vector3::Dot(normal, direction);
    // A line almost parallel to the plane would make the division below blow up.
    if (std::fabs(along) < 1e-6f) return std::nullopt;
    // Solves the plane equation for the distance along the line: a rectangle squarely facing it, 5
    // units ahead, gives 5 / 1 = 5.
    const float distance = Vector3::Dot(normal, rect.GetPosition() - origin) / along;
    if (forwardOnly && distance < 0.0f) return std::nullopt;
    return origin + direction * distance;
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
    const std::optional<Vector3> world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    const Vector3 local = rect.InverseTransformPoint(*world);
    // The point lies in the rectangle's own plane, so the dropped local z is zero apart from
    // rounding.
    return Vector2{local.x, local.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    const std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    return local && rect.GetRect().Contains(*local);
}

}  // namespace engine
