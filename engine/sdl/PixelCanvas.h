#pragma once

#include "engine/math/Vector2.h"
#include "engine/sdl/Fonts.h"

#include <SDL2/SDL.h>

#include <string_view>
#include <vector>

namespace engine::sdl {

// Shapes painted over a 32-bit RGBA surface (SDL_PIXELFORMAT_RGBA32), smoothed at their edges and blended
// over what is there: the pen of the procedurally drawn pictures. Coordinates are pixels from the top left.
class PixelCanvas {
public:
    explicit PixelCanvas(SDL_Surface& surface) : _surface(surface) {}

    int Width() const { return _surface.w; }
    int Height() const { return _surface.h; }

    void VerticalGradient(SDL_Color top, SDL_Color bottom);
    void FillRoundedRect(float x0, float y0, float x1, float y1, float radius, SDL_Color color);
    void StrokeRoundedRect(float x0, float y0, float x1, float y1, float radius, float thickness, SDL_Color color);
    void FillCircle(float cx, float cy, float radius, SDL_Color color);
    void StrokeCircle(float cx, float cy, float radius, float thickness, SDL_Color color);
    // A closed polygon, filled by the even-odd rule.
    void FillPolygon(const std::vector<Vector2>& points, SDL_Color color);
    // A line of the given thickness with round ends.
    void Line(Vector2 from, Vector2 to, float thickness, SDL_Color color);
    // Characters centred in the box, as large as fit.
    void Glyphs(Fonts& fonts, std::string_view utf8, float x0, float y0, float x1, float y1, SDL_Color color,
                bool bold);

private:
    // Paints every pixel whose centre's signed distance (negative inside) `distance` gives, over the box.
    template <class F>
    void Shade(float x0, float y0, float x1, float y1, SDL_Color color, F&& distance);
    void Blend(int x, int y, SDL_Color color, float coverage);

    SDL_Surface& _surface;
};

}  // namespace engine::sdl
