/*
 * Fills two identical surfaces with the same translucent colour, one through SDL's software
 * renderer and one through PixelBlend::Fill, then compares them pixel by pixel. The helpers assume
 * 32-bit pixels and surfaces of SIDE by SIDE.
 */
#include "engine/sdl/PixelBlend.h"
#include "engine/sdl/SdlHandles.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// The painter's own blending against SDL's software blending of the same pixels: every channel within 1.

namespace {

using engine::sdl::PixelBlend;
using engine::sdl::PixelRows;
using engine::sdl::SurfacePtr;

// One column and one row for each value of a byte, so x and y can serve directly as channel
// values.
constexpr int SIDE = 256;

SurfacePtr Surface(Uint32 format) { return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, format)); }

// SDL gives the pitch in bytes, so dividing by 4 turns it into a row step in pixels. The pitch is
// used rather than the width because rows may be padded.
uint32_t& PixelOf(SDL_Surface& surface, int x, int y) {
    return static_cast<uint32_t*>(surface.pixels)[static_cast<ptrdiff_t>(y) * (surface.pitch / 4) + x];
}

PixelRows<uint32_t> Rows(SDL_Surface& surface) {
    return {static_cast<uint32_t*>(surface.pixels), surface.pitch / 4, surface.w, surface.h};
}

// A window-like XRGB8888 surface whose pixels run through every value of each channel.
SurfacePtr Backdrop() {
    SurfacePtr surface = Surface(SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // Red follows x and green follows y. Blue mixes both and wraps at 256: x = 100, y = 50
            // gives 850, stored as 82.
            PixelOf(*surface, x, y) = SDL_MapRGB(surface->format, static_cast<Uint8>(x), static_cast<Uint8>(y),
                                                 static_cast<Uint8>((x * 7 + y * 3) & 0xFF));
        }
    }
    return surface;
}

SurfacePtr Copy(SDL_Surface& surface) { return SurfacePtr(SDL_ConvertSurface(&surface, surface.format, 0)); }

// The largest difference of a colour channel between two XRGB8888 surfaces.
int LargestDifference(SDL_Surface& a, SDL_Surface& b) {
    int largest = 0;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const uint32_t pa = PixelOf(a, x, y);
            const uint32_t pb = PixelOf(b, x, y);
            // Blue, green and red in turn; the top byte of XRGB8888 carries no colour and is left
            // out. The casts to int below keep a negative difference from wrapping around as
            // unsigned.
            for (const int shift : {0, 8, 16}) {
                largest = std::max(largest, std::abs(static_cast<int>((pa >> shift) & 0xFFU) -
                                                     static_cast<int>((pb >> shift) & 0xFFU)));
            }
        }
    }
    return largest;
}

TEST(PixelBlendTests, AFillBlendsAsTheSoftwareRendererFills) {
    // Includes both ends of the alpha range, 0 and 255, and their neighbours 1 and 254, where
    // rounding or a shortcut is likeliest to show.
    const std::vector<SDL_Color> colours{{255, 255, 255, 1},   {0, 0, 0, 153},  {255, 0, 128, 77}, {12, 200, 255, 128},
                                         {255, 255, 255, 254}, {90, 90, 90, 0}, {250, 128, 3, 255}};
    for (const SDL_Color& colour : colours) {
        SCOPED_TRACE(testing::Message() << int{colour.r} << " " << int{colour.g} << " " << int{colour.b} << " alpha "
                                        << int{colour.a});
        const SurfacePtr bySdl = Backdrop();
        // Copied before SDL draws, since the software renderer writes straight into the pixels of
        // bySdl.
        const SurfacePtr ours = Copy(*bySdl);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        // Without this the renderer would overwrite the pixels and ignore alpha.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(renderer, nullptr);
        // SDL may queue draw commands; flushing makes sure the fill has reached the surface before
        // it is compared.
        SDL_RenderFlush(renderer);
        SDL_DestroyRenderer(renderer);
        PixelBlend::Fill(Rows(*ours), colour);
        EXPECT_LE(LargestDifference(*bySdl, *ours), 1);
    }
}

}  // namespace
