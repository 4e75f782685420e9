#pragma once

#include "utilities/engine/Rotation3d.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class Transform;
}

namespace BraskEngine {

// A rigid placement without the scene graph: a position and a Rotation3d, no scale. It maps a point p
// to position + p.x right + p.y up + p.z forward, and back by projecting p - position on the axes.
// A default transform is the identity; an engine transform converts to its world placement.
//   SimpleTransform placed({1, 2, 3}, engine::Quaternion::IDENTITY);  placed.TransformPoint({}) == {1, 2, 3}
class SimpleTransform {
public:
    SimpleTransform() = default;
    SimpleTransform(const engine::Vector3& position, const engine::Quaternion& rotation)
        : _position(position), _rotation(rotation) {}
    // The transform's world position and world rotation.
    SimpleTransform(const engine::Transform& halvoTransform);  // NOLINT: implicit by design

    void SetIdentity() {
        _position = engine::Vector3::ZERO;
        _rotation.SetIdentity();
    }

    const engine::Vector3& position() const { return _position; }
    void position(const engine::Vector3& value) { _position = value; }
    const engine::Quaternion& rotation() const { return _rotation._pQuaternion(); }
    void rotation(const engine::Quaternion& value) { _rotation._pQuaternion(value); }
    const engine::Vector3& right() const { return _rotation._pRight(); }
    const engine::Vector3& up() const { return _rotation._pUp(); }
    const engine::Vector3& forward() const { return _rotation._pForward(); }

    // As for Rotation3d: axis i, component j of axis i.
    engine::Vector3 operator[](int i) const { return _rotation[i]; }
    float operator()(int i, int j) const { return _rotation(i, j); }

    engine::Vector3 TransformPoint(const engine::Vector3& p) const { return _position + _rotation.RotateVector(p); }
    engine::Vector3 TransformDirection(const engine::Vector3& d) const { return _rotation.RotateVector(d); }
    engine::Vector3 InverseTransformPoint(const engine::Vector3& p) const {
        return _rotation.InverseRotateVector(p - _position);
    }
    engine::Vector3 InverseTransformDirection(const engine::Vector3& d) const {
        return _rotation.InverseRotateVector(d);
    }

    // "[right,up,forward,position]", each in the vector text form.
    std::string ToString() const;

private:
    engine::Vector3 _position;
    Rotation3d _rotation;
};

}  // namespace BraskEngine
