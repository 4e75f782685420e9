#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::sdl {

// How the engine's screen (the reference resolution, pixels from the bottom left) sits in a window
// (pixels from the top left): scaled to fit whole and centred, with bars on the two sides it does not
// fill.
//   Letterbox box({1080, 1920}, {1280, 720});   // a 405 x 720 area in the middle of the window
//   box.ToWindow({540, 960}) == Vector2{640, 360};
class Letterbox {
public:
    Letterbox(Vector2 screen, Vector2 window);

    // The area the screen covers in the window (x, y: its top-left corner).
    const Rect& Area() const { return _area; }
    // Window pixels per screen pixel.
    float Scale() const { return _scale; }
    Vector2 ToWindow(Vector2 screenPoint) const;
    // The screen point under a window point, held to the screen's edges (the bars belong to no point).
    Vector2 ToScreen(Vector2 windowPoint) const;
    // A screen rectangle as the window rectangle it covers.
    Rect ToWindowRect(const Rect& screenRect) const;

private:
    Vector2 _screen;
    Rect _area;
    float _scale = 1.0f;
};

}  // namespace engine::sdl
