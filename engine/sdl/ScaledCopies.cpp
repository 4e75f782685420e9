/*
 * Keeps a map from a source, its part and a target size to a texture of that size. Get notes the
 * frame of each request and makes the copy on a request in the following frame; EndFrame moves the
 * frame number on and drops stale entries, so it has to run once per frame.
 */
#include "engine/sdl/ScaledCopies.h"

namespace engine::sdl {

SDL_Texture* ScaledCopies::Get(SDL_Texture* source, const SDL_Rect& part, int width, int height) {
    if (source == nullptr || width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return nullptr;
    const Key key{source, part.x, part.y, part.w, part.h, width, height};
    auto found = _entries.find(key);
    // With the map full the request is not noted, so that picture stays scaled until entries
    // expire.
    if (found == _entries.end()) {
        // First asked for: remembered, drawn scaled this once.
        if (_entries.size() < MAX_ENTRIES) _entries.emplace(key, Entry{nullptr, _frame});
        return nullptr;
    }
    Entry& entry = found->second;
    // Asked for in frame 10 and again in 11, the copy is made in 11; two requests within frame 10
    // make none.
    if (!entry.texture && entry.lastUsed == _frame - 1) entry.texture = Make(source, part, width, height);
    entry.lastUsed = _frame;
    return entry.texture.get();
}

TexturePtr ScaledCopies::Make(SDL_Texture* source, const SDL_Rect& part, int width, int height) {
    TexturePtr copy(SDL_CreateTexture(&_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy) return nullptr;
    SDL_Texture* const target = SDL_GetRenderTarget(&_renderer);
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // The source is shared with other drawing, so its tint, alpha and blend mode are saved here
    // and put back below.
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_GetTextureBlendMode(source, &blend);
    // The picture's own pixels, alpha included: no tint, no blending.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    const bool copied =
        SDL_SetRenderTarget(&_renderer, copy.get()) == 0 && SDL_RenderCopy(&_renderer, source, &part, nullptr) == 0;
    // Restored before the result is looked at, so a failed copy leaves the renderer and source as
    // they were too.
    SDL_SetRenderTarget(&_renderer, target);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(source, blend);
    if (!copied) return nullptr;
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    return copy;
}

void ScaledCopies::EndFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // Last used in frame 10, an entry survives frame 70 (a difference of 60) and goes at 71.
        it = _frame - it->second.lastUsed > KEEP_FRAMES ? _entries.erase(it) : std::next(it);
    }
}

}  // namespace engine::sdl
