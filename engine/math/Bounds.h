#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box: its centre and its extents (half its size). Equality compares centre and
// extents as vectors (approximately).
//   Bounds box{Vector3::ZERO, Vector3::ONE * 0.5f};  box.Encapsulate({2, 0, 0});  box.Max().x == 2
struct Bounds {
    Vector3 center;
    Vector3 extents;

    static constexpr Bounds FromCenterAndSize(const Vector3& center, const Vector3& size) {
        return {center, size * 0.5f};
    }
    static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) { *this = FromMinMax(min, max); }

    // Grows the box to include the point, or the whole other box.
    void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }

    // Faces count as inside.
    constexpr bool Contains(const Vector3& point) const {
        const Vector3 min = Min();
        const Vector3 max = Max();
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
               point.z <= max.z;
    }
    // The boxes overlap or touch.
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 min = Min();
        const Vector3 max = Max();
        const Vector3 otherMin = other.Min();
        const Vector3 otherMax = other.Max();
        return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
               min.z <= otherMax.z && max.z >= otherMin.z;
    }

    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
};

}  // namespace engine
