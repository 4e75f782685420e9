/*
 * Maps points between world, viewport and screen space and derives picking rays and frustum planes
 * from the same projection. HalfExtents is the one place where perspective and orthographic size
 * are worked out; the point mappings and the side planes build on it. World points pass through
 * camera-local space, and viewport points through the pixel rectangle, which is computed from the
 * current screen size on each call.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Screen.h"

#include <cmath>

namespace engine {

void Camera::Describe(TypeBuilder<Camera>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _orthographic);
    ENGINE_FIELD_UNPREFIXED(type, _orthographicSize);
    ENGINE_FIELD_UNPREFIXED(type, _fieldOfView);
    ENGINE_FIELD_UNPREFIXED(type, _nearClipPlane);
    ENGINE_FIELD_UNPREFIXED(type, _farClipPlane);
    ENGINE_FIELD_UNPREFIXED(type, _rect);
}

ENGINE_REGISTER_TYPE(Camera)

Camera* Camera::Main() {
    // Searches anew on each call and caches nothing, so callers that need the camera often should
    // keep the result for the duration of their work.
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->IsEnabled() && camera->GetGameObject().CompareTag(MAIN_CAMERA_TAG)) return camera;
    }
    return nullptr;
}

Rect Camera::GetPixelRect() const {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    // On a 1920 x 1080 screen the rectangle {0.5, 0, 0.5, 1} becomes {960, 0, 960, 1080}, the
    // right half, with an aspect of about 0.89.
    return {_rect.x * width, _rect.y * height, _rect.width * width, _rect.height * height};
}

float Camera::GetAspect() const {
    const Rect pixels = GetPixelRect();
    // A viewport without height counts as square, which avoids a division by zero.
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Vector2 Camera::HalfExtents(float distance) const {
    const float halfHeight =
        _orthographic ? _orthographicSize : distance * std::tan(_fieldOfView * 0.5f * Mathf::DEG2RAD);
    return {halfHeight * GetAspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& transform = GetTransform();
    // Subtracting the position before undoing the rotation gives camera-local coordinates, where z
    // is the depth along the forward axis.
    const Vector3 local = Quaternion::Inverse(transform.GetRotation()) * (world - transform.GetPosition());
    const Vector2 half = HalfExtents(local.z);
    // At depth 0 a perspective view has shrunk to a point, so the centre is returned instead of
    // dividing by zero. Behind the camera the extents are negative and x and y come out mirrored;
    // callers can tell by the sign of z.
    if (half.x == 0.0f || half.y == 0.0f) return {0.5f, 0.5f, local.z};
    return {0.5f + local.x / (2.0f * half.x), 0.5f + local.y / (2.0f * half.y), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Vector2 half = HalfExtents(viewport.z);
    // Reverses the viewport mapping. The given z sets the depth, so with z = 0 a perspective
    // camera yields its own position for every x and y.
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z};
    const Transform& transform = GetTransform();
    return transform.GetPosition() + transform.GetRotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect pixels = GetPixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect pixels = GetPixelRect();
    // An empty viewport cannot be divided by, so x and y become 0 while the depth is kept.
    if (pixels.width <= 0 || pixels.height <= 0) return {0, 0, screen.z};
    return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNearPlane = ViewportToWorldPoint({viewport.x, viewport.y, _nearClipPlane});
    // Orthographic rays are all parallel to the forward axis, wherever they start. Perspective
    // rays fan out from the camera position, so the near distance must not be 0 there, or the
    // direction would have no length.
    const Vector3 direction = _orthographic ? GetTransform().Forward() : onNearPlane - GetTransform().GetPosition();
    return Ray(onNearPlane, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

std::array<Plane, 6> Camera::GetFrustumPlanes() const {
    const Transform& transform = GetTransform();
    const Vector3 position = transform.GetPosition();
    const Quaternion rotation = transform.GetRotation();
    const Vector3 right = rotation * Vector3::RIGHT;
    const Vector3 up = rotation * Vector3::UP;
    const Vector3 forward = rotation * Vector3::FORWARD;
    const Vector3 nearPoint = position + forward * _nearClipPlane;
    const Vector3 farPoint = position + forward * _farClipPlane;
    const Plane nearPlane = Plane::FromNormalAndPoint(forward, nearPoint);
    const Plane farPlane = Plane::FromNormalAndPoint(-forward, farPoint);
    if (_orthographic) {
        // The distance passed is irrelevant, because an orthographic view has the same extents at
        // every depth.
        const Vector2 half = HalfExtents(0.0f);
        return {Plane::FromNormalAndPoint(right, position - right * half.x),
                Plane::FromNormalAndPoint(-right, position + right * half.x),
                Plane::FromNormalAndPoint(up, position - up * half.y),
                Plane::FromNormalAndPoint(-up, position + up * half.y),
                nearPlane,
                farPlane};
    }
    // The side planes pass through the camera; at one unit ahead they stand half the view away.
    const Vector2 half = HalfExtents(1.0f);
    // Each normal is at right angles to its edge of the view. The left edge runs along forward -
    // right * half.x, and its dot product with right + forward * half.x is half.x - half.x = 0.
    return {Plane::FromNormalAndPoint(right + forward * half.x, position),
            Plane::FromNormalAndPoint(-right + forward * half.x, position),
            Plane::FromNormalAndPoint(up + forward * half.y, position),
            Plane::FromNormalAndPoint(-up + forward * half.y, position),
            nearPlane,
            farPlane};
}

}  // namespace engine
