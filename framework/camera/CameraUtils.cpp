/*
 * Finds the world point where a camera's ray through a viewport point hits a plane.
 */
#include "framework/camera/CameraUtils.h"

#include "engine/math/Ray.h"
#include "engine/ui/Camera.h"

namespace BraskEngine::CameraUtils {

bool ViewToWorldPositionOnPlane(const engine::Camera* camera, engine::Vector2 viewPos, const engine::Plane& worldPlane,
                                engine::Vector3& worldPos) {
    // Set first, so that both failing returns below leave the zero vector and not the caller's old
    // value.
    worldPos = engine::Vector3::ZERO;
    if (camera == nullptr) return false;
    const engine::Ray ray = camera->ViewportPointToRay({viewPos.x, viewPos.y, 0.0f});
    const std::optional<float> distance = worldPlane.Raycast(ray);
    if (!distance) return false;
    worldPos = ray.GetPoint(*distance);
    return true;
}

}  // namespace BraskEngine::CameraUtils
