#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Where content sits in a rectangle: a row (upper, middle, lower) and a column (left, centre, right).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ENGINE_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                  LowerCenter, LowerRight)

// The fraction of the free space before the content: horizontally 0 (left), 0.5, 1 (right); vertically
// measured from the top, 0 (upper), 0.5, 1 (lower).
constexpr float AlignmentFraction(TextAnchor anchor, bool vertical) {
    const int index = static_cast<int>(anchor);
    return static_cast<float>(vertical ? index / 3 : index % 3) * 0.5f;
}

}  // namespace engine
