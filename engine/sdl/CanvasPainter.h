#pragma once

#include "engine/sdl/Fonts.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/ScaledCopies.h"
#include "engine/sdl/SpriteArt.h"
#include "engine/sdl/TextTextures.h"
#include "engine/ui/UiDrawList.h"

#include <SDL2/SDL.h>

#include <vector>

namespace engine {
class Image;
}  // namespace engine

namespace engine::sdl {

// Draws what the canvases show onto a renderer, letterboxed: images with their pictures (sliced and tiled
// ones by their picture's border, filled ones by their fill method and amount: horizontal, vertical and
// radial), rich texts and plain texts, each
// tinted by its colour with its groups' alpha, clipped by its masks, along its rectangle's corners (so
// rotation and scale show). The bars around the screen stay black.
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

    SDL_Renderer& _renderer;
    Fonts _fonts;
    SpriteArt _sprites;
    TextTextures _texts;
    ScaledCopies _scaled;
    std::vector<SDL_Vertex> _vertices;
};

}  // namespace engine::sdl
