#pragma once

#include "engine/math/Color.h"

#include <cstdint>

namespace engine {

// A colour as four bytes. From a Color each channel is clamped to [0, 1], scaled by 255 and rounded
// to the nearest byte; back, each byte is divided by 255.
//   Color32::FromColor({1.0f, 0.5f, 0.0f, 1.0f}) == Color32{255, 128, 0, 255}
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    static Color32 FromColor(const Color& color);
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(const Color32& x, const Color32& y) = default;
};

}  // namespace engine
