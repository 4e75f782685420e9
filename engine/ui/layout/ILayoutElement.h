#pragma once

#include "engine/core/RectTransform.h"

namespace engine {

// A component that has a natural size for layouts (texts, images, layout groups).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // The preferred size along the axis; the vertical one at the element's current width.
    virtual float GetPreferredSize(RectTransform::Axis axis) const = 0;
};

}  // namespace engine
