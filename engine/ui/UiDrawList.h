#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {

class Graphic;
class World;

// One UI element as a back end draws it this frame: its graphic (an Image, a Text or a PlainText), the
// corners of its rectangle on the screen (pixels, origin bottom-left: bottom-left, top-left, top-right,
// bottom-right), its colour with the alpha of the canvas groups above it, the screen rectangle its masks
// leave visible (none: unclipped), and the screen pixels one of its local units spans.
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    std::array<Vector2, 4> corners{};
    Color color;
    std::optional<Rect> clip;
    float pixelsPerUnit = 1.0f;
};

// What the canvases show, in draw order: camera and world canvases before those drawn over the screen,
// then by the sorting order that applies, then in scene and tree order (the reverse of the order in which
// pointer hits are taken). Left out: graphics that are inactive or disabled, under no canvas or a hidden
// one, fully transparent, without a rectangle, or masked away entirely.
class UiDrawList {
public:
    UiDrawList() = delete;

    static std::vector<UiDrawItem> Collect(const World& world);
};

}  // namespace engine
