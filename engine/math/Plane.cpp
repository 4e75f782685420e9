/*
 * Builds planes with normalised normals and intersects them with rays; FromPoints goes through
 * FromNormalAndPoint, which derives the distance from the unit normal.
 */
#include "engine/math/Plane.h"

#include "engine/math/Mathf.h"

namespace engine {

Plane Plane::FromNormalAndDistance(const Vector3& normal, float distance) { return {normal.Normalized(), distance}; }

Plane Plane::FromNormalAndPoint(const Vector3& normal, const Vector3& point) {
    const Vector3 unit = normal.Normalized();
    return {unit, -Vector3::Dot(unit, point)};
}

Plane Plane::FromPoints(const Vector3& a, const Vector3& b, const Vector3& c) {
    return FromNormalAndPoint(Vector3::Cross(b - a, c - a), a);
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float along = Vector3::Dot(ray.Direction(), normal);
    if (Mathf::Approximately(along, 0.0f)) return std::nullopt;
    // For the plane y = 5 (distance -5) and a ray going straight down from y = 8: (-8 + 5) / -1 =
    // 3.
    const float enter = (-Vector3::Dot(ray.Origin(), normal) - distance) / along;
    // An origin on the plane gives 0 and counts as no hit; the negated test also rejects a
    // not-a-number.
    if (!(enter > 0.0f)) return std::nullopt;
    return enter;
}

}  // namespace engine
