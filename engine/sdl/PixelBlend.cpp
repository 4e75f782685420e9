#include "engine/sdl/PixelBlend.h"

#include <algorithm>

namespace engine::sdl {

namespace {

constexpr uint32_t RED_BLUE = 0x00FF00FFU;
constexpr uint32_t COLOUR = 0x00FFFFFFU;

// x / 255 of each 16-bit half of x (each at most 255 * 255), exactly.
constexpr uint32_t HalvesOver255(uint32_t x) { return ((x + 0x00010001U + ((x >> 8) & RED_BLUE)) >> 8) & RED_BLUE; }

// x / 255 for x up to 255 * 255, exactly.
constexpr uint32_t Over255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

static_assert(HalvesOver255((65025U << 16) | 510U) == ((255U << 16) | 2U));
static_assert(Over255(65025) == 255 && Over255(254) == 0 && Over255(255) == 1 && Over255(509) == 1);

}  // namespace

void PixelBlend::Fill(const PixelRows<uint32_t>& target, SDL_Color color) {
    const int width = target.width;
    const int height = target.height;
    if (color.a == 255) {
        // An opaque colour replaces the pixels.
        const uint32_t pixel = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
        for (int y = 0; y < height; ++y) std::fill_n(target.Row(y), width, pixel);
        return;
    }
    const uint32_t a = color.a;
    const uint32_t keep = 255 - a;
    // The colour premultiplied by its alpha, as SDL does before it fills.
    const uint32_t premultiplied = (Over255(color.r * a) << 16) | (Over255(color.g * a) << 8) | Over255(color.b * a);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = target.Row(y);
        // Every byte scaled alike first (a loop over bytes vectorises well), then the colour added to each
        // pixel, its alpha byte cleared: no channel carries into the next, since d * keep / 255 + c * a / 255 stays within 255.
        auto* bytes = reinterpret_cast<uint8_t*>(row);  // bytes may alias any object
        for (int i = 0; i < width * 4; ++i) bytes[i] = static_cast<uint8_t>(Over255(bytes[i] * keep));
        for (int x = 0; x < width; ++x) row[x] = (row[x] & COLOUR) + premultiplied;
    }
}

}  // namespace engine::sdl
