#pragma once

#include "utilities/engine/IRotation3D.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace BraskEngine {

// Steers an engine transform's world rotation through IRotation3D. Using it once the transform has
// been destroyed throws engine::NullReferenceError.
//   HalvoTransformRotationWrapper rotation(object.GetTransform());  rotation._pForward(engine::Vector3::RIGHT);
class HalvoTransformRotationWrapper final : public IRotation3D {
public:
    explicit HalvoTransformRotationWrapper(engine::Transform& t) : _transform(&t) {}

    engine::Quaternion _pQuaternion() const override { return _transform->GetRotation(); }
    void _pQuaternion(const engine::Quaternion& rotation) override { _transform->SetRotation(rotation); }
    engine::Vector3 _pRight() const override { return _transform->Right(); }
    void _pRight(const engine::Vector3& right) override;
    engine::Vector3 _pUp() const override { return _transform->Up(); }
    void _pUp(const engine::Vector3& up) override;
    engine::Vector3 _pForward() const override { return _transform->Forward(); }
    void _pForward(const engine::Vector3& forward) override;

private:
    engine::Ref<engine::Transform> _transform;
};

}  // namespace BraskEngine
