#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class Transform;
}

namespace BraskEngine {

// A rotation kept both as a quaternion and as its three axes (the images of the unit x, y and z axes,
// the columns of its matrix), so that reading an axis or rotating a vector needs no trigonometry. The
// axes follow every change of the quaternion, which is stored as given (not normalised). Writing an
// axis turns the rotation as little as the new axis allows. A default rotation is the identity.
//   Rotation3d r(engine::Quaternion::Euler(0, 90, 0));  r.RotateVector({0, 0, 1}) == engine::Vector3{1, 0, 0}
class Rotation3d {
public:
    Rotation3d() { SetIdentity(); }
    explicit Rotation3d(const engine::Quaternion& rotation) { _pQuaternion(rotation); }
    // The transform's world rotation.
    explicit Rotation3d(const engine::Transform& halvoTransform);

    void SetIdentity() { _pQuaternion(engine::Quaternion::IDENTITY); }

    const engine::Quaternion& _pQuaternion() const { return _quat; }
    void _pQuaternion(const engine::Quaternion& rotation);
    const engine::Vector3& _pRight() const { return _right; }
    const engine::Vector3& _pUp() const { return _up; }
    const engine::Vector3& _pForward() const { return _forward; }
    // The look rotation with forward `forward` and the current up as the upward hint.
    void _pForward(const engine::Vector3& forward) { _pQuaternion(WithForward(forward, _up)); }
    // The look rotation with forward (current right x up) and upward `up`.
    void _pUp(const engine::Vector3& up) { _pQuaternion(WithUp(up, _right)); }
    // The look rotation with forward f = right x current up and upward f x right.
    void _pRight(const engine::Vector3& right) { _pQuaternion(WithRight(right, _up)); }

    // Axis i: 0 right, 1 up, 2 forward; any other i gives the zero vector.
    engine::Vector3 operator[](int i) const;
    // Component j (0 x, 1 y, 2 z) of axis i; a j outside 0..2 throws engine::ArgumentOutOfRangeError.
    float operator()(int i, int j) const;

    // right * v.x + up * v.y + forward * v.z: the rotation applied to v.
    engine::Vector3 RotateVector(const engine::Vector3& v) const { return _right * v.x + _up * v.y + _forward * v.z; }
    // (right . v, up . v, forward . v): the inverse rotation applied to v.
    engine::Vector3 InverseRotateVector(const engine::Vector3& v) const {
        return {engine::Vector3::Dot(_right, v), engine::Vector3::Dot(_up, v), engine::Vector3::Dot(_forward, v)};
    }

    // "[(1.00, 0.00, 0.00),(0.00, 1.00, 0.00),(0.00, 0.00, 1.00)]": right, up and forward.
    std::string ToString() const;

    // The rotations that writing one axis gives, from the axis that stays as the second reference.
    static engine::Quaternion WithForward(const engine::Vector3& forward, const engine::Vector3& currentUp);
    static engine::Quaternion WithUp(const engine::Vector3& up, const engine::Vector3& currentRight);
    static engine::Quaternion WithRight(const engine::Vector3& right, const engine::Vector3& currentUp);

private:
    // The rows of the rotation matrix.
    engine::Vector3 _pTransposedRight() const { return {_right.x, _up.x, _forward.x}; }
    engine::Vector3 _pTransposedUp() const { return {_right.y, _up.y, _forward.y}; }
    engine::Vector3 _pTransposedForward() const { return {_right.z, _up.z, _forward.z}; }

    engine::Vector3 _right;
    engine::Vector3 _up;
    engine::Vector3 _forward;
    engine::Quaternion _quat;
};

}  // namespace BraskEngine
