/*
 * Each setter asks Rotation3d for the rotation that fits the new axis, passing one of the
 * transform's current axes as the second reference, and stores the result as the transform's
 * rotation.
 */
#include "utilities/engine/HalvoTransformRotationWrapper.h"

#include "utilities/engine/Rotation3d.h"

namespace BraskEngine {

void HalvoTransformRotationWrapper::_pRight(const engine::Vector3& right) {
    _transform->SetRotation(Rotation3d::WithRight(right, _transform->Up()));
}

void HalvoTransformRotationWrapper::_pUp(const engine::Vector3& up) {
    _transform->SetRotation(Rotation3d::WithUp(up, _transform->Right()));
}

void HalvoTransformRotationWrapper::_pForward(const engine::Vector3& forward) {
    _transform->SetRotation(Rotation3d::WithForward(forward, _transform->Up()));
}

}  // namespace BraskEngine
