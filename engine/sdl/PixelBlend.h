#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>

namespace engine::sdl {

// A rectangle of 32-bit pixels in memory: its first pixel, the pixels from one row to the next, its size.
template <typename Pixel>
struct PixelRows {
    Pixel* first = nullptr;
    ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    Pixel* Row(int y) const { return first + static_cast<ptrdiff_t>(y) * stride; }
};

// Blending into XRGB8888 pixels (the software renderer's window) with the integer arithmetic of SDL's own
// software blending for SDL_BLENDMODE_BLEND, so that the picture stays the same, in loops the compiler
// vectorises (SDL's go pixel by pixel). The alpha byte of the target is ignored and written 0.
class PixelBlend {
public:
    PixelBlend() = delete;

    // A colour over the pixels, as a fill: each channel c * a / 255 + d * (255 - a) / 255; an opaque colour
    // replaces them.
    static void Fill(const PixelRows<uint32_t>& target, SDL_Color color);

    // ARGB8888 pixels over the target, the same size, tinted by `tint` (colour and alpha modulation).
    // Untinted, each channel (s * a >> 8) + (d * (255 - a) >> 8), an opaque pixel replacing and a clear one
    // leaving the target; tinted, s * m / 255 and a * m / 255, then s * a / 255 + d * (255 - a) / 255.
    static void Copy(const PixelRows<const uint32_t>& source, const PixelRows<uint32_t>& target, SDL_Color tint);
};

}  // namespace engine::sdl
