#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
template <class T>
class RecordBuilder;
}  // namespace engine

namespace BraskEngine {

// A snapshot of a camera's placement (world position and rotation) and lens (near and far clip planes,
// vertical field of view in degrees), to capture, apply and blend.
//   CameraState before = *camera;  ...  before.CopyTo(*camera);
class CameraState {
public:
    static constexpr const char* TYPE_NAME = "CameraState";
    static void Describe(engine::RecordBuilder<CameraState>& type);

    CameraState() = default;
    // Captures the camera.
    CameraState(const engine::Camera& sourceCamera);  // NOLINT: implicit by design

    const engine::Vector3& _pPosition() const { return _position; }
    void _pPosition(const engine::Vector3& position) { _position = position; }
    const engine::Quaternion& _pRotation() const { return _rotation; }
    void _pRotation(const engine::Quaternion& rotation) { _rotation = rotation; }
    float _pNearClip() const { return _nearClip; }
    void _pNearClip(float nearClip) { _nearClip = nearClip; }
    float _pFarClip() const { return _farClip; }
    void _pFarClip(float farClip) { _farClip = farClip; }
    float _pFieldOfView() const { return _fieldOfView; }
    void _pFieldOfView(float fieldOfView) { _fieldOfView = fieldOfView; }

    void CopyFrom(const CameraState& sourceState) { *this = sourceState; }
    void CopyFrom(const engine::Camera& sourceCamera);
    void CopyTo(engine::Camera& targetCamera) const;
    // This state becomes the blend of the two by t clamped to [0, 1]: the position and the lens values
    // linearly, the rotation spherically.
    void Lerp(const CameraState& startState, const CameraState& endState, float t);

private:
    engine::Vector3 _position;
    engine::Quaternion _rotation;
    float _nearClip = 0.0f;
    float _farClip = 0.0f;
    float _fieldOfView = 0.0f;
};

}  // namespace BraskEngine
