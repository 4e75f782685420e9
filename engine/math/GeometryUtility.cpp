#include "engine/math/GeometryUtility.h"

#include <cmath>

namespace engine {

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The distance of the box's corner furthest along the normal.
        const Vector3& n = plane.normal;
        const Vector3& e = bounds.extents;
        const float reach = std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z;
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
