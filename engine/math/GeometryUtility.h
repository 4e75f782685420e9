#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"

#include <span>

namespace engine {

// Tests of boxes against sets of planes (a camera's view frustum, Camera::GetFrustumPlanes).
class GeometryUtility {
public:
    GeometryUtility() = delete;

    // True when the box lies on the inner side (the side the normal points to) of every plane or
    // crosses it: inside the volume the planes enclose or crossing its boundary. A box that only
    // touches a plane from outside counts as crossing it. Conservative near the volume's edges: a box
    // outside the volume but across two of its planes' extensions may also pass.
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace engine
