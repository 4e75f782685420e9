#pragma once

#include "engine/sdl/Fonts.h"
#include "engine/sdl/RichText.h"
#include "engine/sdl/SdlHandles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::sdl {

// Texts laid out with the real typeface and rendered into textures, kept while they are drawn: a text that
// stays the same from frame to frame is rendered once. Lines run from the top down, each placed across the
// block by the line alignment (0 left, 0.5 centred, 1 right; the block is as wide as its widest line);
// with a wrap width a line breaks before the word that would pass it (a word wider than the whole line
// stands alone).
// Characters are white unless a tag colours them, so that the text's colour tints the texture.
class TextTextures {
public:
    // Textures unused for this many frames are dropped; at most MAX_ENTRIES are kept.
    static constexpr int64_t KEEP_FRAMES = 120;
    static constexpr size_t MAX_ENTRIES = 1024;

    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // How a block is laid out: `scale` window pixels per unit of the text's size, wrapped at `wrapWidth`
    // window pixels (0 or less: unwrapped), the paragraph spacing in units and the line alignment.
    struct Layout {
        float scale = 1.0f;
        float wrapWidth = 0.0f;
        float paragraphSpacing = 0.0f;
        float lineAlignment = 0.0f;
    };

    TextTextures(SDL_Renderer& renderer, Fonts& fonts) : _renderer(renderer), _fonts(fonts) {}

    // The text laid out so; nothing for a text that shows no character or cannot be rendered.
    std::optional<Block> Get(std::string_view text, const TextStyle& style, const Layout& layout);
    // Ends a frame: drops what was not drawn for a while.
    void EndFrame();

    size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };

    SurfacePtr Render(std::string_view text, const TextStyle& style, const Layout& layout);
    void DropStale();

    SDL_Renderer& _renderer;
    Fonts& _fonts;
    std::unordered_map<std::string, Entry> _entries;
    int64_t _frame = 0;
};

}  // namespace engine::sdl
