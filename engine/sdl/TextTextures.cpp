/*
 * Turns a text into a texture by way of a measured layout, and caches the result under a key built
 * from the text, its style and the layout. Get answers from the cache or calls Render, which first
 * splits the parsed runs into word pieces placed on lines, then stacks the lines, and only then
 * draws, since alignment and baselines need the finished widths and ascents. The frame counter
 * dates each entry's last use, so EndFrame belongs once at the end of each frame.
 */
#include "engine/sdl/TextTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl {

namespace {

// A piece of a line: a word with the blanks after it, in one style, measured.
struct Piece {
    std::string text;
    TTF_Font* font = nullptr;
    int style = TTF_STYLE_NORMAL;
    SDL_Color color{255, 255, 255, 255};
    int x = 0;
    int width = 0;
    int line = 0;
};

struct Line {
    int height = 0;
    int ascent = 0;
    int top = 0;
    int width = 0;  // up to the end of its last word, blanks after it not counted
    bool afterBreak = false;
};

// Cuts only where a blank is followed by a word, so joining the parts gives the text back. "ab
// cd" becomes "ab  " and "cd"; leading blanks form a part of their own.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i < text.size(); ++i) {
        word += text[i];
        const bool blank = text[i] == ' ';
        const bool nextIsWord = i + 1 < text.size() && text[i + 1] != ' ';
        if (blank && nextIsWord) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

SDL_Color ToSdl(const std::optional<Color>& color) {
    if (!color) return {255, 255, 255, 255};
    const auto channel = [](float value) {
        // Rounds to the nearest step after clamping, so 0.5 becomes 128 and 1.7 becomes 255.
        return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    return {channel(color->r), channel(color->g), channel(color->b), channel(color->a)};
}

}  // namespace

// Gives null when a font is missing, no piece was laid out or the surface cannot be made.
SurfacePtr TextTextures::Render(std::string_view text, const TextStyle& style, const Layout& layout) {
    const float scale = layout.scale;
    const float wrapWidth = layout.wrapWidth;
    std::vector<Piece> pieces;
    std::vector<Line> lines(1);
    int pen = 0;
    const auto newLine = [&](bool afterBreak) {
        lines.push_back({0, 0, 0, 0, afterBreak});
        pen = 0;
    };
    for (const TextRun& run : ParseRichText(text, style)) {
        TTF_Font* font = _fonts.Get(static_cast<int>(std::lround(run.size * scale)), run.bold);
        if (font == nullptr) return nullptr;
        if (run.lineBreak) {
            // The break's own font counts towards the line it ends, which gives an empty line its
            // height.
            Line& line = lines.back();
            line.height = std::max(line.height, TTF_FontLineSkip(font));
            line.ascent = std::max(line.ascent, TTF_FontAscent(font));
            newLine(true);
            continue;
        }
        const int fontStyle = run.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
        // The style has to be set before measuring, as it can change the width.
        TTF_SetFontStyle(font, fontStyle);
        for (std::string& word : Words(run.text)) {
            int width = 0;
            int height = 0;
            if (TTF_SizeUTF8(font, word.c_str(), &width, &height) != 0) continue;
            // With a wrap width of 200, a piece of 60 at pen 150 would reach 210 and moves down.
            // The test for pen > 0 keeps an overlong word from leaving an empty line above it.
            if (wrapWidth > 0.0f && pen > 0 && static_cast<float>(pen + width) > wrapWidth) newLine(false);
            // Taken only after a possible wrap, because newLine adds to the vector and would leave
            // an earlier reference dangling.
            Line& line = lines.back();
            line.height = std::max(line.height, TTF_FontLineSkip(font));
            line.ascent = std::max(line.ascent, TTF_FontAscent(font));
            const size_t shown = word.find_last_not_of(' ');
            if (shown != std::string::npos) {
                int shownWidth = width;
                if (shown + 1 < word.size())
                    TTF_SizeUTF8(font, word.substr(0, shown + 1).c_str(), &shownWidth, nullptr);
                // Blanks move the pen but not this width, so trailing ones do not shift a centred
                // or right-aligned line.
                line.width = pen + shownWidth;
            }
            pieces.push_back(
                {std::move(word), font, fontStyle, ToSdl(run.color), pen, width, static_cast<int>(lines.size() - 1)});
            pen += width;
        }
    }
    if (pieces.empty()) return nullptr;
    int top = 0;
    int width = 0;
    const int spacing = static_cast<int>(std::lround(layout.paragraphSpacing * scale));
    for (Line& line : lines) {
        if (line.afterBreak) top += spacing;
        line.top = top;
        top += line.height;
        width = std::max(width, line.width);
    }
    SurfacePtr block = MakeSurface(std::max(width, 1), std::max(top, 1));
    if (!block) return nullptr;
    for (const Piece& piece : pieces) {
        if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
        // Set again because a later run may have left another style on the same font.
        TTF_SetFontStyle(piece.font, piece.style);
        const SurfacePtr glyphs(TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), piece.color));
        if (!glyphs) continue;
        const Line& line = lines[static_cast<size_t>(piece.line)];
        const auto indent =
            static_cast<int>(std::lround(layout.lineAlignment * static_cast<float>(width - line.width)));
        // Lowers smaller fonts onto the shared baseline: a font ascent of 20 on a line with ascent
        // 30 starts 10 pixels down.
        SDL_Rect at{indent + piece.x, line.top + line.ascent - TTF_FontAscent(piece.font), glyphs->w, glyphs->h};
        // Copies the glyphs' colour and alpha as they are instead of blending them into the
        // transparent block.
        SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(glyphs.get(), nullptr, block.get(), &at);
    }
    return block;
}

std::optional<TextTextures::Block> TextTextures::Get(std::string_view text, const TextStyle& style,
                                                     const Layout& layout) {
    const float scale = layout.scale;
    // Written as a negation so that a NaN scale is turned away too.
    if (text.empty() || !(scale > 0.0f)) return std::nullopt;
    std::string key(text);
    key += '\x1f';
    // Numbers are rounded for the key: size 20 at scale 1.5 gives 120, in quarter pixels. The
    // flags are separate bits, so bold italic gives 6.
    key += std::to_string(std::lround(style.size * scale * 4.0f)) + ',' +
           std::to_string(std::lround(layout.wrapWidth)) + ',' +
           std::to_string(std::lround(layout.paragraphSpacing * scale)) + ',' +
           std::to_string(std::lround(layout.lineAlignment * 2.0f)) + ',' +
           std::to_string((style.rich ? 1 : 0) | (style.bold ? 2 : 0) | (style.italic ? 4 : 0) |
                          (style.upperCase ? 8 : 0) | (style.lowerCase ? 16 : 0));
    auto found = _entries.find(key);
    if (found == _entries.end()) {
        if (_entries.size() >= MAX_ENTRIES) DropStale();
        Entry entry;
        if (SurfacePtr surface = Render(text, style, layout)) {
            entry.texture.reset(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
            entry.width = surface->w;
            entry.height = surface->h;
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        }
        // A failed rendering is kept as well, without a texture, so it is not repeated each frame.
        found = _entries.emplace(std::move(key), std::move(entry)).first;
    }
    found->second.lastUsed = _frame;
    if (!found->second.texture) return std::nullopt;
    return Block{found->second.texture.get(), found->second.width, found->second.height};
}

void TextTextures::EndFrame() {
    ++_frame;
    DropStale();
}

void TextTextures::DropStale() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // An entry last used in frame 10 goes once the counter reaches 131. The size is read
        // afresh at each step, so that condition ends when MAX_ENTRIES are left.
        const bool stale = _frame - it->second.lastUsed > KEEP_FRAMES || _entries.size() > MAX_ENTRIES;
        it = stale ? _entries.erase(it) : std::next(it);
    }
}

}  // namespace engine::sdl
