#pragma once

#include <SDL2/SDL.h>

namespace engine::sdl {

// The window's own pixels, where SDL's software renderer draws straight into an XRGB8888 window surface at
// its full size (no render target, viewport or scale), so that fills are drawn by PixelBlend instead
// of SDL's slower loops (pixel by pixel for blending). Anywhere else (another renderer, another
// format) there are none and the renderer draws everything.
class SoftwareTarget {
public:
    explicit SoftwareTarget(SDL_Renderer& renderer);

    // Finds the window's pixels for the frame about to be drawn; false when there are none.
    bool Begin();
    // The whole window (empty without pixels).
    SDL_Rect Whole() const { return _surface != nullptr ? SDL_Rect{0, 0, _surface->w, _surface->h} : SDL_Rect{}; }

    // `color` blended over the pixels of `rect` inside `clip`; false (nothing drawn) without pixels.
    bool Fill(const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color);

private:
    // The pixels of `rect` inside `clip` and the window, or false when none are left.
    bool Clip(const SDL_Rect& rect, const SDL_Rect& clip, SDL_Rect& shown) const;

    SDL_Renderer& _renderer;
    bool _software = false;
    SDL_Surface* _surface = nullptr;
};

}  // namespace engine::sdl
