#pragma once

#include "engine/sdl/Fonts.h"
#include "engine/sdl/SdlHandles.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine::sdl {

// The pictures of the desktop back end, drawn from shapes and glyphs by the picture's name, since the game
// ships no art: card values and suits ("Cards/Value_H_12", "Cards/Suit_S"), card backs, zone backgrounds,
// slot frames and glows, blockers, hazards and special cards, the HUD's icons; any other name gets a
// rounded tile in a colour of its own with its initial. Each is drawn once, at its native size held to
// 8 .. MAX_SIZE pixels, and kept.
class SpriteArt {
public:
    static constexpr int MAX_SIZE = 512;

    SpriteArt(SDL_Renderer& renderer, Fonts& fonts) : _renderer(renderer), _fonts(fonts) {}

    // The texture of the picture, or null when it cannot be made.
    SDL_Texture* Texture(const std::string& name, int width, int height);

    // Whether a texture of this art covers every pixel of its rectangle (drawn without blending).
    bool IsOpaque(const SDL_Texture* texture) const { return _opaque.count(texture) != 0; }

    // Draws the picture of that name over a surface (the texture's pixels).
    static void Paint(SDL_Surface& surface, std::string_view name, Fonts& fonts);

private:
    SDL_Renderer& _renderer;
    Fonts& _fonts;
    std::map<std::string, TexturePtr, std::less<>> _textures;
    std::set<const SDL_Texture*> _opaque;
};

}  // namespace engine::sdl
