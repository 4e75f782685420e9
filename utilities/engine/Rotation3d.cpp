/*
 * Keeps quaternion and axes in step by sending each change through one setter that rewrites both.
 * Steering by an axis builds a forward and an up vector for the engine's look rotation, which
 * holds to forward and takes up as a hint. Indexed reads use the stored axes.
 */
#include "utilities/engine/Rotation3d.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "utilities/math/MathHelperGeometry.h"

#include <string>

namespace BraskEngine {

Rotation3d::Rotation3d(const engine::Transform& halvoTransform) { _pQuaternion(halvoTransform.GetRotation()); }

void Rotation3d::_pQuaternion(const engine::Quaternion& rotation) {
    _quat = rotation;
    MathHelper::GetAxesFromQuaternion(_quat, _right, _up, _forward);
}

engine::Quaternion Rotation3d::WithForward(const engine::Vector3& forward, const engine::Vector3& currentUp) {
    return engine::Quaternion::LookRotation(forward, currentUp);
}

engine::Quaternion Rotation3d::WithUp(const engine::Vector3& up, const engine::Vector3& currentRight) {
    // Right x up gives forward, as x cross y gives z. Being perpendicular to up, it lets the look
    // rotation keep up exactly.
    return engine::Quaternion::LookRotation(engine::Vector3::Cross(currentRight, up), up);
}

engine::Quaternion Rotation3d::WithRight(const engine::Vector3& right, const engine::Vector3& currentUp) {
    const engine::Vector3 forward = engine::Vector3::Cross(right, currentUp);
    return engine::Quaternion::LookRotation(forward, engine::Vector3::Cross(forward, right));
}

engine::Vector3 Rotation3d::operator[](int i) const {
    switch (i) {
        case 0: return _right;
        case 1: return _up;
        case 2: return _forward;
        default: return engine::Vector3::ZERO;
    }
}

float Rotation3d::operator()(int i, int j) const {
    // A bad axis is no error here: (3, 1) returns 0, while (1, 3) throws.
    const engine::Vector3 axis = (*this)[i];
    switch (j) {
        case 0: return axis.x;
        case 1: return axis.y;
        case 2: return axis.z;
        default:
            throw engine::ArgumentOutOfRangeError("A vector component is 0 (x), 1 (y) or 2 (z), not " +
                                                  std::to_string(j));
    }
}

std::string Rotation3d::ToString() const {
    return "[" + _right.ToString() + "," + _up.ToString() + "," + _forward.ToString() + "]";
}

}  // namespace BraskEngine
