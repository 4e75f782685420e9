#include "engine/sdl/PixelBlend.h"

#include <algorithm>

namespace engine::sdl {

namespace {

constexpr uint32_t RED_BLUE = 0x00FF00FFU;
constexpr uint32_t GREEN = 0x0000FF00U;
constexpr uint32_t COLOUR = 0x00FFFFFFU;

// x / 255 of each 16-bit half of x (each at most 255 * 255), exactly.
constexpr uint32_t HalvesOver255(uint32_t x) { return ((x + 0x00010001U + ((x >> 8) & RED_BLUE)) >> 8) & RED_BLUE; }

// x / 255 for x up to 255 * 255, exactly.
constexpr uint32_t Over255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

static_assert(HalvesOver255((65025U << 16) | 510U) == ((255U << 16) | 2U));
static_assert(Over255(65025) == 255 && Over255(254) == 0 && Over255(255) == 1 && Over255(509) == 1);

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFU; }

void CopyUntinted(const PixelRows<const uint32_t>& source, const PixelRows<uint32_t>& target) {
    // The sizes are read once: the pixels written might alias them as far as the compiler knows.
    const int width = target.width;
    const int height = target.height;
    for (int y = 0; y < height; ++y) {
        const uint32_t* from = source.Row(y);
        uint32_t* to = target.Row(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t s = from[x];
            const uint32_t d = to[x];
            const uint32_t a = s >> 24;
            const uint32_t keep = 255 - a;
            const uint32_t redBlue = (((s & RED_BLUE) * a >> 8) & RED_BLUE) + (((d & RED_BLUE) * keep >> 8) & RED_BLUE);
            const uint32_t green = ((Channel(s, 8) * a) & GREEN) + ((Channel(d, 8) * keep) & GREEN);
            const uint32_t blended = redBlue | green;
            to[x] = a == 255 ? (s & COLOUR) | (d & ~COLOUR) : a == 0 ? d : blended | (d & ~COLOUR);
        }
    }
}

void CopyTinted(const PixelRows<const uint32_t>& source, const PixelRows<uint32_t>& target, SDL_Color tint) {
    const uint32_t tr = tint.r;
    const uint32_t tg = tint.g;
    const uint32_t tb = tint.b;
    const uint32_t ta = tint.a;
    // The sizes are read once: the pixels written might alias them as far as the compiler knows.
    const int width = target.width;
    const int height = target.height;
    for (int y = 0; y < height; ++y) {
        const uint32_t* from = source.Row(y);
        uint32_t* to = target.Row(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t s = from[x];
            const uint32_t d = to[x];
            const uint32_t a = Over255((s >> 24) * ta);
            const uint32_t keep = 255 - a;
            const uint32_t r = Over255(Over255(Channel(s, 16) * tr) * a) + Over255(Channel(d, 16) * keep);
            const uint32_t g = Over255(Over255(Channel(s, 8) * tg) * a) + Over255(Channel(d, 8) * keep);
            const uint32_t b = Over255(Over255(Channel(s, 0) * tb) * a) + Over255(Channel(d, 0) * keep);
            to[x] = (r << 16) | (g << 8) | b | (d & ~COLOUR);
        }
    }
}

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
        // Every byte scaled alike first (16-bit lanes), then the colour added to each pixel, its alpha byte
        // cleared: no channel carries into the next, since d * keep / 255 + c * a / 255 stays within 255.
        auto* bytes = reinterpret_cast<uint8_t*>(row);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
        for (int i = 0; i < width * 4; ++i) bytes[i] = static_cast<uint8_t>(Over255(bytes[i] * keep));
        for (int x = 0; x < width; ++x) row[x] = (row[x] & COLOUR) + premultiplied;
    }
}

void PixelBlend::Copy(const PixelRows<const uint32_t>& source, const PixelRows<uint32_t>& target, SDL_Color tint) {
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
        CopyUntinted(source, target);
    } else {
        CopyTinted(source, target, tint);
    }
}

}  // namespace engine::sdl
