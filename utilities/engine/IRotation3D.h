#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace BraskEngine {

// Anything that can be read and steered as a rotation, by quaternion or by axis. Writing an axis turns
// the rotation as little as the new axis allows (as Rotation3d does).
class IRotation3D {
public:
    virtual ~IRotation3D() = default;

    virtual engine::Quaternion _pQuaternion() const = 0;
    virtual void _pQuaternion(const engine::Quaternion& rotation) = 0;
    virtual engine::Vector3 _pRight() const = 0;
    virtual void _pRight(const engine::Vector3& right) = 0;
    virtual engine::Vector3 _pUp() const = 0;
    virtual void _pUp(const engine::Vector3& up) = 0;
    virtual engine::Vector3 _pForward() const = 0;
    virtual void _pForward(const engine::Vector3& forward) = 0;
};

}  // namespace BraskEngine
