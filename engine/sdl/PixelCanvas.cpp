/*
 * Rasterises shapes and text in software onto a surface, one pixel at a time. Rounded rectangles,
 * circles and lines give Shade a signed distance function, and Shade turns the distance at each
 * pixel centre into a coverage. Gradients, polygons and glyphs work out their own pixels and
 * coverage. Both routes end in Blend, which drops pixels off the surface and mixes the rest with
 * what is there, so later calls paint over earlier ones.
 */
#include "engine/sdl/PixelCanvas.h"

#include "engine/sdl/SdlHandles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace engine::sdl {

namespace {

// Shrinks the rectangle by the radius, measures the distance to that inner box and takes the
// radius off again, which rounds the corners. For a 0..20 square with radius 5, the point (19, 19)
// is 4 and 4 past the inner box: hypot 5.66 less 5 gives 0.66, just outside. The min term keeps
// distances negative inside the inner box, where `outside` is 0.
float RoundedRectDistance(float px, float py, float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    const float hx = (x1 - x0) * 0.5f - radius;
    const float hy = (y1 - y0) * 0.5f - radius;
    const float qx = std::fabs(px - cx) - hx;
    const float qy = std::fabs(py - cy) - hy;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(float px, float py, Vector2 a, Vector2 b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // This is the squared length, which the projection divides by; when both ends coincide, t
    // stays 0 and the distance is to that point, so a line becomes a dot.
    const float length = dx * dx + dy * dy;
    const float t = length > 0.0f ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

}  // namespace

void PixelCanvas::Blend(int x, int y, SDL_Color color, float coverage) {
    if (x < 0 || y < 0 || x >= _surface.w || y >= _surface.h || coverage <= 0.0f) return;
    auto* pixel = static_cast<Uint8*>(_surface.pixels) + static_cast<ptrdiff_t>(y) * _surface.pitch +
                  static_cast<ptrdiff_t>(x) * 4;
    const float alpha = std::min(coverage, 1.0f) * static_cast<float>(color.a) / 255.0f;
    const float below = static_cast<float>(pixel[3]) / 255.0f;
    // Source-over for colours not premultiplied by alpha, hence the division by `out` below. White
    // at coverage 0.5 over opaque black gives 127.5, stored as 128, with alpha 255; over a fully
    // transparent pixel it stays 255 with alpha 128, so edges don't darken.
    const float out = alpha + below * (1.0f - alpha);
    if (out <= 0.0f) return;
    const std::array<Uint8, 3> source{color.r, color.g, color.b};
    for (size_t i = 0; i < source.size(); ++i) {
        const float mixed =
            (static_cast<float>(source[i]) * alpha + static_cast<float>(pixel[i]) * below * (1.0f - alpha)) / out;
        pixel[i] = static_cast<Uint8>(std::lround(std::clamp(mixed, 0.0f, 255.0f)));
    }
    pixel[3] = static_cast<Uint8>(std::lround(out * 255.0f));
}

template <class F>
void PixelCanvas::Shade(float x0, float y0, float x1, float y1, SDL_Color color, F&& distance) {
    // The box grows by a pixel on each side because the soft edge reaches half a pixel beyond the
    // shape, and is cut to the surface to keep the loops short.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(_surface.w - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(_surface.h - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel outside;
            // a centre exactly on the edge gets 0.5.
            Blend(x, y, color, 0.5f - d);
        }
    }
}

void PixelCanvas::VerticalGradient(SDL_Color top, SDL_Color bottom) {
    for (int y = 0; y < _surface.h; ++y) {
        const float t = _surface.h > 1 ? static_cast<float>(y) / static_cast<float>(_surface.h - 1) : 0.0f;
        const auto mix = [t](Uint8 a, Uint8 b) {
            return static_cast<Uint8>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
        };
        const SDL_Color color{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
        for (int x = 0; x < _surface.w; ++x) Blend(x, y, color, 1.0f);
    }
}

void PixelCanvas::FillRoundedRect(float x0, float y0, float x1, float y1, float radius, SDL_Color color) {
    // Half the shorter side is the largest radius that fits; a greater one would make the inner
    // box negative. Needs x1 >= x0 and y1 >= y0, since clamp requires ordered bounds.
    radius = std::clamp(radius, 0.0f, std::min(x1 - x0, y1 - y0) * 0.5f);
    Shade(x0, y0, x1, y1, color,
          [&](float px, float py) { return RoundedRectDistance(px, py, x0, y0, x1, y1, radius); });
}

void PixelCanvas::StrokeRoundedRect(float x0, float y0, float x1, float y1, float radius, float thickness,
                                    SDL_Color color) {
    radius = std::clamp(radius, 0.0f, std::min(x1 - x0, y1 - y0) * 0.5f);
    Shade(x0, y0, x1, y1, color, [&](float px, float py) {
        // Puts the band wholly inside the outline: with thickness 4, distances 0 and -4 are its
        // two edges and -2 its middle.
        return std::fabs(RoundedRectDistance(px, py, x0, y0, x1, y1, radius) + thickness * 0.5f) - thickness * 0.5f;
    });
}

void PixelCanvas::FillCircle(float cx, float cy, float radius, SDL_Color color) {
    Shade(cx - radius, cy - radius, cx + radius, cy + radius, color,
          [&](float px, float py) { return std::hypot(px - cx, py - cy) - radius; });
}

void PixelCanvas::StrokeCircle(float cx, float cy, float radius, float thickness, SDL_Color color) {
    // Here the band straddles the radius instead: radius 10 with thickness 4 covers 8 to 12.
    Shade(cx - radius - thickness, cy - radius - thickness, cx + radius + thickness, cy + radius + thickness, color,
          [&](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - radius) - thickness * 0.5f; });
}

void PixelCanvas::Line(Vector2 from, Vector2 to, float thickness, SDL_Color color) {
    const float half = thickness * 0.5f;
    Shade(std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::max(from.x, to.x) + half,
          std::max(from.y, to.y) + half, color,
          [&](float px, float py) { return SegmentDistance(px, py, from, to) - half; });
}

void PixelCanvas::FillPolygon(const std::vector<Vector2>& points, SDL_Color color) {
    if (points.size() < 3) return;
    for (int y = 0; y < _surface.h; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        std::vector<float> crossings;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector2 a = points[i];
            const Vector2 b = points[(i + 1) % points.size()];
            // Counting an end on the scan line as above it makes a vertex shared by two edges
            // cross once when the outline passes through, which keeps crossings in pairs. It also
            // skips horizontal edges, whose b.y - a.y would be a zero divisor.
            if ((a.y <= py) == (b.y <= py)) continue;
            crossings.push_back(a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Rounding picks the pixels whose centres lie in the span: crossings 2.3 and 5.6 fill
            // pixels 2 to 5. Polygon edges are therefore not smoothed.
            const int from = std::max(0, static_cast<int>(std::lround(crossings[i])));
            const int to = std::min(_surface.w, static_cast<int>(std::lround(crossings[i + 1])));
            for (int x = from; x < to; ++x) Blend(x, y, color, 1.0f);
        }
    }
}

void PixelCanvas::Glyphs(Fonts& fonts, std::string_view utf8, float x0, float y0, float x1, float y1, SDL_Color color,
                         bool bold) {
    const std::string text(utf8);
    const float boxWidth = x1 - x0;
    const float boxHeight = y1 - y0;
    if (text.empty() || boxWidth < 2.0f || boxHeight < 2.0f) return;
    TTF_Font* probe = fonts.Get(static_cast<int>(boxHeight), bold);
    if (probe == nullptr) return;
    TTF_SetFontStyle(probe, TTF_STYLE_NORMAL);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(probe, text.c_str(), &width, &height) != 0 || width <= 0 || height <= 0) return;
    // Measured at the box's height first, then scaled down if needed: text 200 x 47 in a 100 x 40
    // box gives fit 0.5, so size 20. The cap at 1 below keeps the size from exceeding the box
    // height.
    const float fit = std::min(boxWidth / static_cast<float>(width), boxHeight / static_cast<float>(height));
    TTF_Font* font = fonts.Get(static_cast<int>(boxHeight * std::min(fit, 1.0f)), bold);
    if (font == nullptr) return;
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    const SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, text.c_str(), {color.r, color.g, color.b, 255}));
    if (!glyphs) return;
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return;
    const int left = static_cast<int>(std::lround(x0 + (boxWidth - static_cast<float>(rgba->w)) * 0.5f));
    const int top = static_cast<int>(std::lround(y0 + (boxHeight - static_cast<float>(rgba->h)) * 0.5f));
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // The text was rendered opaque, so the colour's alpha enters once, here. Byte 3 is
            // alpha because of the conversion to RGBA32.
            const float coverage = static_cast<float>(row[x * 4 + 3]) / 255.0f * static_cast<float>(color.a) / 255.0f;
            Blend(left + x, top + y, {color.r, color.g, color.b, 255}, coverage);
        }
    }
}

}  // namespace engine::sdl
