#pragma once

#include "engine/sdl/Fonts.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/ScaledCopies.h"
#include "engine/sdl/SoftwareTarget.h"
#include "engine/sdl/SpriteArt.h"
#include "engine/sdl/TextTextures.h"
#include "engine/ui/UiDrawList.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

namespace engine {
class Image;
}  // namespace engine

namespace engine::sdl {

// Draws what the canvases show onto a renderer, letterboxed: images with their pictures (sliced and tiled
// ones by their picture's border, filled ones by their fill method and amount: horizontal, vertical and
// radial), rich texts and plain texts, each
// tinted by its colour with its groups' alpha, clipped by its masks, along its rectangle's corners (so
// rotation and scale show). What cannot show is not drawn: items without alpha, images outside the screen
// or their masks, and images wholly under opaque upright images drawn after them. The bars around the screen stay black.
class CanvasPainter {
public:
    // Segments of a full radial fill.
    static constexpr int RADIAL_SEGMENTS = 48;

    explicit CanvasPainter(SDL_Renderer& renderer);

    // Clears the window and draws the items in order.
    void Paint(const std::vector<UiDrawItem>& items, const Letterbox& box);
    // Ends the frame: text textures not drawn for a while are dropped.
    void EndFrame() {
        _texts.EndFrame();
        _scaled.EndFrame();
    }

    const TextTextures& Texts() const { return _texts; }
    const ScaledCopies& Scaled() const { return _scaled; }
    // How many items the last Paint drew.
    size_t Drawn() const {
        return static_cast<size_t>(
            std::count_if(_placed.begin(), _placed.end(), [](const Placed& placed) { return placed.item != nullptr; }));
    }

private:
    void PaintImage(const UiDrawItem& item, const std::array<SDL_FPoint, 4>& corners);
    // A simple, sliced or tiled image: its picture in pieces (one for a simple image).
    void PaintSlices(const Image& image, SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners,
                     SDL_Color color);
    void PaintText(const UiDrawItem& item, const std::array<SDL_FPoint, 4>& corners, const Letterbox& box);
    // A quad: corners bottom-left, top-left, top-right, bottom-right with the texture's matching (u, v). A
    // picture of SpriteArt (`picture`) drawn upright at one size frame after frame is blitted from its copy at
    // that size.
    void Quad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners, const std::array<SDL_FPoint, 4>& uvs,
              SDL_Color color, bool picture = false);

    // An item as it is drawn: its window corners and clip; no item once it is known to be hidden.
    struct Placed {
        const UiDrawItem* item = nullptr;
        std::array<SDL_FPoint, 4> corners{};
        SDL_Rect clip{};
        SDL_Rect shown{};  // an image's whole pixels inside its clip
        bool image = false;
    };
    // At most this many opaque rectangles are remembered as covers.
    static constexpr size_t MAX_COVERS = 32;

    // The items that show, in order, with those wholly hidden under opaque images left out.
    void Place(const std::vector<UiDrawItem>& items, const Letterbox& box);
    // Whether an image hides everything under its rectangle.
    bool Covers(const UiDrawItem& item);

    SDL_Renderer& _renderer;
    Fonts _fonts;
    SpriteArt _sprites;
    TextTextures _texts;
    ScaledCopies _scaled;
    // Where the software renderer draws into the window, the fills and the clear are drawn here.
    SoftwareTarget _target;
    // The clip of the item being drawn.
    SDL_Rect _clip{};
    std::vector<SDL_Vertex> _vertices;
    std::vector<Placed> _placed;
    std::vector<SDL_Rect> _covers;
};

}  // namespace engine::sdl
