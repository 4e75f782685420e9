#pragma once

#include "engine/sdl/SdlHandles.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace engine::sdl {

// Pictures copied at the size they are drawn at, so that a picture drawn at one size frame after frame is
// blitted unscaled (the software renderer blends scaled copies slowly). A copy is made the second frame in
// a row that a part of a texture is asked for at one size (a size that changes every frame, as in a pulse,
// is drawn scaled, never copied), and dropped after KEEP_FRAMES frames unused. At most MAX_ENTRIES are
// kept. Sources must outlive their copies (the pictures of SpriteArt do).
class ScaledCopies {
public:
    static constexpr int64_t KEEP_FRAMES = 60;
    static constexpr size_t MAX_ENTRIES = 512;
    // Larger copies are not made (the copy would cost more memory than the blit saves).
    static constexpr int MAX_SIDE = 2048;

    explicit ScaledCopies(SDL_Renderer& renderer) : _renderer(renderer) {}

    // The copy of `part` of `source` at width x height, or null while there is none (draw scaled).
    SDL_Texture* Get(SDL_Texture* source, const SDL_Rect& part, int width, int height);
    void EndFrame();

    size_t Count() const { return _entries.size(); }

private:
    using Key = std::tuple<const SDL_Texture*, int, int, int, int, int, int>;
    struct Entry {
        TexturePtr texture;
        int64_t lastUsed = 0;
    };

    TexturePtr Make(SDL_Texture* source, const SDL_Rect& part, int width, int height);

    SDL_Renderer& _renderer;
    std::map<Key, Entry> _entries;
    int64_t _frame = 0;
};

}  // namespace engine::sdl
