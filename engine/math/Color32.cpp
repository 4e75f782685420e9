/*
 * Quantises a float colour to four bytes, clamping first so that out-of-range channels saturate
 * instead of wrapping in the byte cast.
 */
#include "engine/math/Color32.h"

#include <cmath>

namespace engine {

namespace {

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f)); }

}  // namespace

Color32 Color32::FromColor(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

}  // namespace engine
