#pragma once

#include "engine/core/TypeBuilder.h"

namespace engine {

// Insets from the four edges of a rectangle, in canvas units.
//   "padding": {"left": 10, "right": 10, "top": 20, "bottom": 0}
struct RectOffset {
    static constexpr const char* TYPE_NAME = "RectOffset";
    static void Describe(RecordBuilder<RectOffset>& type) {
        ENGINE_FIELD(type, left);
        ENGINE_FIELD(type, right);
        ENGINE_FIELD(type, top);
        ENGINE_FIELD(type, bottom);
    }

    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

}  // namespace engine
