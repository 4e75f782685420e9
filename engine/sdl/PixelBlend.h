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

// Fills of XRGB8888 pixels (the software renderer's window) with the integer arithmetic of SDL's own software
// fills (SDL_BLENDMODE_BLEND for translucent colours), so that the picture stays the same, in loops the
// compiler vectorises (SDL blends pixel by pixel). The alpha byte of the target is ignored and written 0.
class PixelBlend {
public:
    PixelBlend() = delete;

    // A colour over the pixels, as a fill: each channel c * a / 255 + d * (255 - a) / 255; an opaque colour
    // replaces them.
    static void Fill(const PixelRows<uint32_t>& target, SDL_Color color);
};

}  // namespace engine::sdl
