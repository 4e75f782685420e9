/*
 * Copies a camera's placement and lens into five plain values, writes them back, and blends two
 * such sets. Placement is read and written through the camera's transform, the lens through the
 * camera itself.
 */
#include "framework/camera/CameraState.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Camera.h"

namespace BraskEngine {

void CameraState::Describe(engine::RecordBuilder<CameraState>& type) {
    ENGINE_FIELD(type, _position);
    ENGINE_FIELD(type, _rotation);
    ENGINE_FIELD(type, _nearClip);
    ENGINE_FIELD(type, _farClip);
    ENGINE_FIELD(type, _fieldOfView);
}

CameraState::CameraState(const engine::Camera& sourceCamera) { CopyFrom(sourceCamera); }

void CameraState::CopyFrom(const engine::Camera& sourceCamera) {
    const engine::Transform& transform = sourceCamera.GetTransform();
    _position = transform.GetPosition();
    _rotation = transform.GetRotation();
    _nearClip = sourceCamera.GetNearClipPlane();
    _farClip = sourceCamera.GetFarClipPlane();
    _fieldOfView = sourceCamera.GetFieldOfView();
}

// Writes the five values as they are: a state that was never filled sets both clip planes and the
// field of view to 0.
void CameraState::CopyTo(engine::Camera& targetCamera) const {
    engine::Transform& transform = targetCamera.GetTransform();
    transform.SetPosition(_position);
    transform.SetRotation(_rotation);
    targetCamera.SetNearClipPlane(_nearClip);
    targetCamera.SetFarClipPlane(_farClip);
    targetCamera.SetFieldOfView(_fieldOfView);
}

// Each value depends only on the same value of the two inputs, so this state may itself be the
// start or the end. A field of view going from 60 to 40 is 55 at t = 0.25.
void CameraState::Lerp(const CameraState& startState, const CameraState& endState, float t) {
    _position = engine::Vector3::Lerp(startState._position, endState._position, t);
    _rotation = engine::Quaternion::Slerp(startState._rotation, endState._rotation, t);
    _nearClip = engine::Mathf::Lerp(startState._nearClip, endState._nearClip, t);
    _farClip = engine::Mathf::Lerp(startState._farClip, endState._farClip, t);
    _fieldOfView = engine::Mathf::Lerp(startState._fieldOfView, endState._fieldOfView, t);
}

}  // namespace BraskEngine
