#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace engine {

// A plane as a unit normal n and a distance d: its points p satisfy Dot(n, p) + d == 0, so -d * n is
// its point nearest the origin. Constructors normalise the normal.
//   Plane ground = Plane::FromNormalAndPoint(Vector3::UP, {0, 5, 0});  ground.distance == -5
struct Plane {
    Vector3 normal{Vector3::UP};
    float distance = 0.0f;

    static Plane FromNormalAndDistance(const Vector3& normal, float distance);
    static Plane FromNormalAndPoint(const Vector3& normal, const Vector3& point);
    // The plane through a, b and c, facing the side from which they run clockwise (left-handed
    // space: the normal is normalise(Cross(b - a, c - a))).
    static Plane FromPoints(const Vector3& a, const Vector3& b, const Vector3& c);

    // Signed distance: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }

    // The distance along the ray at which it meets the plane, when it meets it in front of its
    // origin; nothing for a ray parallel to the plane or pointing away from it.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace engine
