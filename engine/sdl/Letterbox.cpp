/*
 * Converts between a y-up screen and a y-down window using one scale and one centred area, both
 * set in the constructor.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>

namespace engine::sdl {

Letterbox::Letterbox(Vector2 screen, Vector2 window) : _screen(screen) {
    // A side of zero or less leaves the scale at 1 and the area as it was default-constructed,
    // which avoids dividing by zero.
    if (screen.x <= 0.0f || screen.y <= 0.0f || window.x <= 0.0f || window.y <= 0.0f) return;
    _scale = std::min(window.x / screen.x, window.y / screen.y);
    const Vector2 size{screen.x * _scale, screen.y * _scale};
    _area = Rect{(window.x - size.x) * 0.5f, (window.y - size.y) * 0.5f, size.x, size.y};
}

Vector2 Letterbox::ToWindow(Vector2 screenPoint) const {
    return {_area.x + screenPoint.x * _scale, _area.y + (_screen.y - screenPoint.y) * _scale};
}

Vector2 Letterbox::ToScreen(Vector2 windowPoint) const {
    if (_scale <= 0.0f || _area.width <= 0.0f) return {};
    const float x = (windowPoint.x - _area.x) / _scale;
    const float y = _screen.y - (windowPoint.y - _area.y) / _scale;
    return {std::clamp(x, 0.0f, _screen.x), std::clamp(y, 0.0f, _screen.y)};
}

Rect Letterbox::ToWindowRect(const Rect& screenRect) const {
    // YMax is the upper edge on the y-up screen, so it becomes the window rectangle's smaller y.
    const Vector2 topLeft = ToWindow({screenRect.XMin(), screenRect.YMax()});
    return Rect{topLeft.x, topLeft.y, screenRect.width * _scale, screenRect.height * _scale};
}

}  // namespace engine::sdl
