/*
 * Fills rectangles by writing to the window surface's memory. Begin looks the surface up and must
 * run before each frame's fills, as a resize can replace it; Fill clips and blends. A false result
 * leaves the drawing to the renderer.
 */
#include "engine/sdl/SoftwareTarget.h"

#include "engine/sdl/PixelBlend.h"

#include <cstdint>

namespace engine::sdl {

namespace {

// The pitch is in bytes, four to a pixel: with a pitch of 2160, pixel (3, 2) lies 2 * 540 + 3 =
// 1083 pixels in.
uint32_t* PixelAt(const SDL_Surface& surface, int x, int y) {
    return static_cast<uint32_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * (surface.pitch / 4) + x;
}

}  // namespace

SoftwareTarget::SoftwareTarget(SDL_Renderer& renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(&_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool SoftwareTarget::Begin() {
    // Cleared first, so that no early return leaves the last frame's surface in use.
    _surface = nullptr;
    if (!_software || SDL_GetRenderTarget(&_renderer) != nullptr) return false;
    SDL_Window* window = SDL_RenderGetWindow(&_renderer);
    int width = 0;
    int height = 0;
    // Asking the output size first makes the renderer take up the window's current surface.
    if (window == nullptr || SDL_GetRendererOutputSize(&_renderer, &width, &height) != 0) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(&_renderer, &viewport);
    float scaleX = 0;
    float scaleY = 0;
    SDL_RenderGetScale(&_renderer, &scaleX, &scaleY);
    // Direct writes pass by the renderer's viewport, scale and surface locking, so none of them
    // may be in effect.
    const bool plain = surface != nullptr && surface->format->format == SDL_PIXELFORMAT_RGB888 &&
                       !SDL_MUSTLOCK(surface) && surface->w == width && surface->h == height && viewport.x == 0 &&
                       viewport.y == 0 && viewport.w == width && viewport.h == height && scaleX == 1.0f &&
                       scaleY == 1.0f;
    if (plain) _surface = surface;
    return plain;
}

bool SoftwareTarget::Clip(const SDL_Rect& rect, const SDL_Rect& clip, SDL_Rect& shown) const {
    const SDL_Rect window{0, 0, _surface->w, _surface->h};
    SDL_Rect inside{};
    return SDL_IntersectRect(&window, &clip, &inside) == SDL_TRUE &&
           SDL_IntersectRect(&inside, &rect, &shown) == SDL_TRUE;
}

bool SoftwareTarget::Fill(const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color) {
    if (_surface == nullptr) return false;
    SDL_Rect shown{};
    // Nothing visible counts as done, so the caller need not draw it either.
    if (!Clip(rect, clip, shown)) return true;
    // The renderer queues its commands; unflushed, earlier ones would later be drawn over this
    // fill.
    SDL_RenderFlush(&_renderer);
    PixelBlend::Fill({PixelAt(*_surface, shown.x, shown.y), _surface->pitch / 4, shown.w, shown.h}, color);
    return true;
}

}  // namespace engine::sdl
