#pragma once

#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace BraskEngine::CameraUtils {

// Where the camera's ray through the viewport point (x, y from 0 to 1) meets the plane in front of the
// ray's start: true with that point; false with the zero vector when the ray runs parallel to the plane,
// meets it behind its start, or there is no camera.
bool ViewToWorldPositionOnPlane(const engine::Camera* camera, engine::Vector2 viewPos, const engine::Plane& worldPlane,
                                engine::Vector3& worldPos);

}  // namespace BraskEngine::CameraUtils
