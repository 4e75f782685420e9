#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// Clips the UI elements below it to its rectangle: they are shown, and take pointer hits, only
// inside it.
class RectMask2D : public Component {
    ENGINE_TYPE(RectMask2D, Component)
public:
    RectMask2D() = default;

    // Whether the screen point, seen through `eventCamera`, lies inside the mask's rectangle (always
    // true on an object without a rectangle).
    bool Contains(Vector2 screenPoint, const Camera* eventCamera) const;
};

}  // namespace engine
