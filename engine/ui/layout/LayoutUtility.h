#pragma once

#include "engine/core/RectTransform.h"

namespace engine {

// The sizes layouts read from an object: a layout element's values when it sets them, else the
// largest natural size of the object's layout elements (texts, images, layout groups), else 0; the
// flexible weight is the layout element's, else 0.
class LayoutUtility {
public:
    LayoutUtility() = delete;

    static float GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis);
    // Whether an enabled layout element takes the object out of its parent's layout.
    static bool IgnoresLayout(const GameObject& object);
    // The size of the rectangle along the axis.
    static float GetSize(const RectTransform& rect, RectTransform::Axis axis);
};

}  // namespace engine
