#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half-line from origin along a unit direction (normalised on construction).
//   Ray ray{Vector3::ZERO, {0, 0, 5}};  ray.GetPoint(2) == Vector3{0, 0, 2}
class Ray {
public:
    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : _origin(origin), _direction(direction.Normalized()) {}

    const Vector3& Origin() const { return _origin; }
    const Vector3& Direction() const { return _direction; }
    // The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return _origin + _direction * distance; }

private:
    Vector3 _origin;
    Vector3 _direction{Vector3::FORWARD};
};

}  // namespace engine
