#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <array>

namespace engine {

template <class T>
class TypeBuilder;

// A camera: it looks along its transform's forward axis from its world position, with a
// perspective (vertical field of view in degrees) or orthographic (half the view height in world
// units) projection, onto its viewport rectangle of the screen (fractions of the screen).
// Viewport points run from (0, 0) bottom-left to (1, 1) top-right, screen points are pixels; the z of
// a mapped point is its distance in front of the camera along the forward axis. Scale of the camera's
// transform is ignored.
class Camera : public Component {
    ENGINE_TYPE(Camera, Component)
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    Camera() = default;
    static void Describe(TypeBuilder<Camera>& type);

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* Main();

    bool IsOrthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float GetOrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float GetFieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float GetNearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float GetFarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    Rect GetRect() const { return _rect; }
    void SetRect(const Rect& viewport) { _rect = viewport; }

    // The viewport in screen pixels, and its width over its height.
    Rect GetPixelRect() const;
    float GetAspect() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point at the viewport or screen point's x and y, `z` units in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // The ray from the near plane through the point (z is ignored).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The six planes of the view volume in world space, normals pointing inwards, in the order left,
    // right, bottom, top, near, far (GeometryUtility::TestPlanesAABB tests boxes against them).
    std::array<Plane, 6> GetFrustumPlanes() const;

private:
    // Half the view's width and height at `distance` in front of the camera.
    Vector2 HalfExtents(float distance) const;

    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    Rect _rect{0, 0, 1, 1};
};

}  // namespace engine
