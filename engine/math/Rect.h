#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle: position (x, y) of its minimum corner, width and height; y grows
// upwards, so (x, y) is the bottom-left corner. Equality is exact.
//   Rect::MinMaxRect(0, 0, 4, 2).Center() == Vector2{2, 1}
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }

    // Minimum edges inside, maximum edges outside.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
    }
    // The interiors share area; touching edges do not overlap.
    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace engine
