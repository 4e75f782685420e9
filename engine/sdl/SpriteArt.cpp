/*
 * Draws pictures in memory from simple shapes and glyphs and turns them into renderer textures,
 * with the picture's name deciding what is drawn. Texture looks in its cache first; on a miss it
 * clears a surface, has Paint draw on it, uploads it and notes whether the result came out fully
 * opaque. Paint tests the name against known prefixes and passes the remainder to helpers that
 * find a zone's colours, a suit, a rank or a trailing number. Names that no prefix claims go to
 * Special, and those it declines go to Tile, so an unknown name still gets a picture.
 */
#include "engine/sdl/SpriteArt.h"

#include "engine/sdl/PixelCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace engine::sdl {

namespace {

struct Zone {
    std::string_view name;
    SDL_Color dark;
    SDL_Color light;
};

// ZoneOf falls back on index 9 of this table, so a zone inserted before BUFFER_ZONE means changing
// that index too.
constexpr std::array<Zone, 11> ZONES{{
    {"BEACH", {18, 92, 122, 255}, {240, 206, 140, 255}},
    {"WILDWEST", {92, 44, 20, 255}, {214, 140, 72, 255}},
    {"JUNGLE", {14, 64, 30, 255}, {92, 170, 70, 255}},
    {"SPACE", {10, 12, 40, 255}, {70, 60, 140, 255}},
    {"UNDERWATER", {6, 40, 90, 255}, {40, 150, 200, 255}},
    {"VOLCANO", {50, 10, 8, 255}, {200, 70, 30, 255}},
    {"FAIRYTALE", {90, 30, 90, 255}, {236, 150, 210, 255}},
    {"ICE", {40, 90, 140, 255}, {200, 236, 250, 255}},
    {"CASINO", {10, 60, 30, 255}, {160, 30, 40, 255}},
    {"BUFFER_ZONE", {50, 50, 56, 255}, {140, 140, 150, 255}},
    {"EVENT", {50, 20, 90, 255}, {220, 170, 40, 255}},
}};

// Compares the whole suffix, case included: "ICE" matches, "ICE_2" does not. An unknown or empty
// suffix takes the grey BUFFER_ZONE colours.
const Zone& ZoneOf(std::string_view suffix) {
    for (const Zone& zone : ZONES) {
        if (suffix == zone.name) return zone;
    }
    return ZONES[9];
}

// Sets rest only on a match, so Paint can pass the same variable down its chain of tests. The
// remainder is a view into the name's own characters, and is empty when the name is just the
// prefix.
bool Starts(std::string_view name, std::string_view prefix, std::string_view& rest) {
    if (name.substr(0, prefix.size()) != prefix) return false;
    rest = name.substr(prefix.size());
    return true;
}

SDL_Color SuitColor(char suit) {
    return suit == 'D' || suit == 'H' ? SDL_Color{200, 24, 40, 255} : SDL_Color{24, 24, 32, 255};
}

std::string_view SuitGlyph(char suit) {
    switch (suit) {
        case 'D': return "\xE2\x99\xA6";
        case 'H': return "\xE2\x99\xA5";
        case 'S': return "\xE2\x99\xA0";
        case 'C': return "\xE2\x99\xA3";
        default: return "?";
    }
}

// Ranks 1 and 14 are both the ace; "12" is read as 1, then 12, and gives "Q".
std::string RankText(std::string_view number) {
    static constexpr std::array<std::string_view, 15> RANKS{"?", "A", "2",  "3", "4", "5", "6", "7",
                                                            "8", "9", "10", "J", "Q", "K", "A"};
    int rank = 0;
    for (const char c : number) {
        if (c < '0' || c > '9') return "?";
        rank = rank * 10 + (c - '0');
        // Checked after each digit, so a long number leaves here before the int can overflow:
        // "150" stops at 15.
        if (rank >= static_cast<int>(RANKS.size())) return "?";
    }
    return std::string(RANKS[static_cast<size_t>(rank)]);
}

// Reads the digits after the last underscore, or the whole text without one: "Vine_3" gives 3. An
// empty tail gives 0, as does a character other than a digit among the first three.
int TrailingNumber(std::string_view rest) {
    const size_t underscore = rest.rfind('_');
    std::string_view digits = underscore == std::string_view::npos ? rest : rest.substr(underscore + 1);
    int number = 0;
    // Three digits at most keep the result to 999, which bounds the drawing loops that Paint and
    // Hazard run on it.
    for (const char c : digits.substr(0, 3)) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Each channel takes the hash from a different bit offset and lands in 60 .. 209, which fits a
// Uint8 and stays darker than the white initial. A name keeps its colour within a run, but the
// standard library may hash differently elsewhere.
SDL_Color HashedColor(std::string_view name) {
    const size_t hash = std::hash<std::string_view>{}(name);
    return {static_cast<Uint8>(60 + hash % 150), static_cast<Uint8>(60 + (hash >> 8) % 150),
            static_cast<Uint8>(60 + (hash >> 16) % 150), 255};
}

// Painted from the back to the front: white card, dark panel, slanted stripes, then the border,
// which has to come last to lie over the stripes.
void CardBack(PixelCanvas& pen, const Zone& zone) {
    const auto w = static_cast<float>(pen.Width());
    const auto h = static_cast<float>(pen.Height());
    const float r = std::min(w, h) * 0.08f;
    pen.FillRoundedRect(0, 0, w, h, r, {250, 250, 250, 255});
    pen.FillRoundedRect(w * 0.07f, h * 0.05f, w * 0.93f, h * 0.95f, r * 0.7f, zone.dark);
    // Each stripe leans right by the card's height, so the first starts at -h to reach the left
    // side. The step is held to 6 pixels or more: a card 40 wide would otherwise get 4.8.
    for (float x = -h; x < w; x += std::max(6.0f, w * 0.12f)) {
        pen.Line({x, h * 0.95f}, {x + h, h * 0.05f}, std::max(1.5f, w * 0.025f),
                 {zone.light.r, zone.light.g, zone.light.b, 140});
    }
    pen.StrokeRoundedRect(w * 0.07f, h * 0.05f, w * 0.93f, h * 0.95f, r * 0.7f, std::max(2.0f, w * 0.03f), zone.light);
}

// Vines, pipes and barnacles are drawn stage + 1 times, so stage 0 already shows one; fire grows
// taller instead. An unknown kind gets an exclamation mark.
void Hazard(PixelCanvas& pen, std::string_view kind, int stage, Fonts& fonts) {
    const auto w = static_cast<float>(pen.Width());
    const auto h = static_cast<float>(pen.Height());
    const float s = std::min(w, h);
    if (kind == "Vine") {
        const SDL_Color green{40, 140, 50, 230};
        for (int i = 0; i <= stage; ++i) {
            const float x = w * (0.15f + 0.17f * static_cast<float>(i));
            pen.Line({x, h}, {x + w * 0.1f, 0}, s * 0.06f, green);
            pen.FillCircle(x + w * 0.05f, h * 0.5f, s * 0.07f, {70, 180, 60, 230});
        }
    } else if (kind == "Fire") {
        // The flame's height as a share of the canvas: stage 0 puts its tip halfway up, stage 5
        // gives 0.85 and a tip at 0.15 from the top.
        const float grow = 0.5f + 0.07f * static_cast<float>(stage);
        pen.FillPolygon({{w * 0.5f, h * (1.0f - grow)}, {w * 0.85f, h * 0.8f}, {w * 0.15f, h * 0.8f}},
                        {240, 110, 20, 220});
        pen.FillCircle(w * 0.5f, h * 0.75f, s * 0.3f, {250, 170, 30, 230});
        pen.FillCircle(w * 0.5f, h * 0.8f, s * 0.15f, {255, 235, 120, 240});
    } else if (kind == "SpacePipes") {
        for (int i = 0; i <= stage; ++i) {
            const float y = h * (0.15f + 0.17f * static_cast<float>(i));
            pen.FillRoundedRect(0, y, w, y + h * 0.08f, h * 0.04f, {150, 160, 180, 230});
        }
    } else if (kind == "Barnacles") {
        for (int i = 0; i <= stage; ++i) {
            // The remainder by 3 staggers the heights through 0.3, 0.4 and 0.5, so the fourth
            // barnacle is level with the first.
            pen.FillCircle(w * (0.2f + 0.15f * static_cast<float>(i)), h * (0.3f + 0.1f * static_cast<float>(i % 3)),
                           s * 0.1f, {190, 170, 140, 230});
        }
    } else {
        pen.Glyphs(fonts, "!", 0, 0, w, h, {240, 200, 40, 255}, true);
    }
}

// The pictures named after one thing, without a number or zone.
bool Special(PixelCanvas& pen, std::string_view name, Fonts& fonts) {
    const auto w = static_cast<float>(pen.Width());
    const auto h = static_cast<float>(pen.Height());
    const float s = std::min(w, h);
    if (name == "Cards/Joker") {
        pen.Glyphs(fonts, "\xE2\x98\x85", 0, 0, w, h, {140, 40, 180, 255}, true);
    } else if (name == "Cards/Bomb") {
        pen.FillCircle(w * 0.5f, h * 0.58f, s * 0.36f, {30, 30, 36, 255});
        pen.Line({w * 0.62f, h * 0.26f}, {w * 0.78f, h * 0.08f}, s * 0.06f, {160, 120, 60, 255});
        pen.FillCircle(w * 0.8f, h * 0.07f, s * 0.07f, {255, 170, 30, 255});
    } else if (name == "Cards/Dynamite") {
        pen.FillRoundedRect(w * 0.3f, h * 0.2f, w * 0.7f, h * 0.95f, s * 0.08f, {200, 30, 30, 255});
        pen.Line({w * 0.5f, h * 0.2f}, {w * 0.6f, h * 0.02f}, s * 0.05f, {90, 70, 40, 255});
    } else if (name == "Cards/Gem") {
        pen.FillPolygon({{w * 0.5f, h * 0.08f}, {w * 0.9f, h * 0.42f}, {w * 0.5f, h * 0.92f}, {w * 0.1f, h * 0.42f}},
                        {40, 200, 230, 255});
        pen.FillPolygon({{w * 0.5f, h * 0.08f}, {w * 0.7f, h * 0.42f}, {w * 0.3f, h * 0.42f}}, {170, 240, 255, 255});
    } else if (name == "Cards/Ice") {
        pen.FillRoundedRect(0, 0, w, h, s * 0.1f, {170, 220, 255, 120});
        pen.StrokeRoundedRect(0, 0, w, h, s * 0.1f, s * 0.04f, {230, 250, 255, 220});
    } else if (name == "Cards/Bubble") {
        pen.FillCircle(w * 0.5f, h * 0.5f, s * 0.48f, {150, 210, 255, 60});
        pen.StrokeCircle(w * 0.5f, h * 0.5f, s * 0.46f, s * 0.04f, {220, 240, 255, 220});
        pen.FillCircle(w * 0.35f, h * 0.32f, s * 0.08f, {255, 255, 255, 200});
    } else if (name == "Cards/FireTwirl") {
        pen.StrokeCircle(w * 0.5f, h * 0.5f, s * 0.4f, s * 0.08f, {250, 120, 20, 220});
        pen.StrokeCircle(w * 0.5f, h * 0.5f, s * 0.25f, s * 0.06f, {255, 200, 40, 220});
    } else if (name == "Hud/Timer") {
        pen.StrokeCircle(w * 0.5f, h * 0.55f, s * 0.38f, s * 0.08f, {255, 255, 255, 255});
        pen.Line({w * 0.5f, h * 0.55f}, {w * 0.5f, h * 0.3f}, s * 0.07f, {255, 255, 255, 255});
        pen.Line({w * 0.5f, h * 0.55f}, {w * 0.68f, h * 0.6f}, s * 0.07f, {255, 255, 255, 255});
    } else if (name == "Hud/Moves") {
        pen.Glyphs(fonts, "\xE2\x87\x84", 0, 0, w, h, {255, 255, 255, 255}, true);
    } else {
        // Nothing has been drawn on this path, so Paint can hand the untouched canvas to Tile.
        return false;
    }
    return true;
}

// The colour comes from the full name but the initial only from the part after the last slash. A
// name that is empty or ends in a slash gets a plain tile.
void Tile(PixelCanvas& pen, std::string_view name, Fonts& fonts) {
    const auto w = static_cast<float>(pen.Width());
    const auto h = static_cast<float>(pen.Height());
    const SDL_Color color = HashedColor(name);
    pen.FillRoundedRect(0, 0, w, h, std::min(w, h) * 0.15f, color);
    const size_t slash = name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    if (!last.empty()) {
        pen.Glyphs(fonts, last.substr(0, 1), w * 0.2f, h * 0.2f, w * 0.8f, h * 0.8f, {255, 255, 255, 230}, true);
    }
}

// Reads four bytes per pixel with alpha as the fourth, so it depends on the pixel format
// MakeSurface gives.
bool FullyOpaque(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        // Rows lie pitch bytes apart, which may be more than four times the width.
        const auto* row = static_cast<const Uint8*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch;
        for (int x = 0; x < surface.w; ++x) {
            if (row[x * 4 + 3] != 255) return false;
        }
    }
    return true;
}

}  // namespace

// Draws over what the surface already holds, so the caller clears it first if it wants a
// transparent ground. The first matching branch wins.
void SpriteArt::Paint(SDL_Surface& surface, std::string_view name, Fonts& fonts) {
    PixelCanvas pen(surface);
    const auto w = static_cast<float>(pen.Width());
    const auto h = static_cast<float>(pen.Height());
    const float s = std::min(w, h);
    std::string_view rest;
    // The remainder needs a suit, a separator and a digit: "H_12" gives H and, from index 2 on,
    // "12". A shorter one falls through to Tile.
    if (Starts(name, "Cards/Value_", rest) && rest.size() >= 3) {
        pen.Glyphs(fonts, RankText(rest.substr(2)), 0, 0, w, h, SuitColor(rest[0]), true);
    } else if (Starts(name, "Cards/Suit_", rest) && !rest.empty()) {
        pen.Glyphs(fonts, SuitGlyph(rest[0]), 0, 0, w, h, SuitColor(rest[0]), false);
    } else if (Starts(name, "Cards/Back_", rest)) {
        CardBack(pen, ZoneOf(rest));
    } else if (Starts(name, "Backgrounds/", rest)) {
        const Zone& zone = ZoneOf(rest);
        pen.VerticalGradient(zone.light, zone.dark);
    } else if (Starts(name, "HandHolders/Frame_", rest)) {
        const Zone& zone = ZoneOf(rest);
        pen.FillRoundedRect(0, 0, w, h, s * 0.08f, {zone.dark.r, zone.dark.g, zone.dark.b, 150});
        pen.StrokeRoundedRect(0, 0, w, h, s * 0.08f, std::max(3.0f, s * 0.04f), zone.light);
    } else if (Starts(name, "HandHolders/Glow_", rest)) {
        const Zone& zone = ZoneOf(rest);
        // Alpha falls from 200 at the edge to 50 at the sixth ring; an eighth ring would go below
        // zero and wrap in the Uint8.
        for (int ring = 0; ring < 6; ++ring) {
            const float inset = s * 0.015f * static_cast<float>(ring);
            pen.StrokeRoundedRect(inset, inset, w - inset, h - inset, s * 0.1f, s * 0.02f,
                                  {zone.light.r, zone.light.g, zone.light.b, static_cast<Uint8>(200 - ring * 30)});
        }
    } else if (Starts(name, "Cards/Blocker_", rest)) {
        pen.FillRoundedRect(0, 0, w, h, s * 0.08f, {110, 110, 120, 255});
        const int cracks = TrailingNumber(rest);
        for (int i = 0; i < cracks; ++i) {
            const float x = w * (0.2f + 0.15f * static_cast<float>(i));
            pen.Line({x, h * 0.1f}, {x + w * 0.1f, h * 0.5f}, s * 0.03f, {40, 40, 44, 255});
            pen.Line({x + w * 0.1f, h * 0.5f}, {x - w * 0.05f, h * 0.9f}, s * 0.03f, {40, 40, 44, 255});
        }
    } else if (Starts(name, "Hazards/", rest)) {
        // "Fire_3" splits into "Fire" and stage 3. Without an underscore, substr up to npos keeps
        // the whole remainder as the kind and the stage is 0.
        const size_t underscore = rest.rfind('_');
        Hazard(pen, rest.substr(0, underscore), TrailingNumber(rest), fonts);
    } else if (!Special(pen, name, fonts)) {
        Tile(pen, name, fonts);
    }
}

// The name alone is the cache key, so the size of the first request holds for later ones. The
// cache owns the returned texture.
SDL_Texture* SpriteArt::Texture(const std::string& name, int width, int height) {
    if (const auto found = _textures.find(name); found != _textures.end()) return found->second.get();
    const int w = std::clamp(width, 8, MAX_SIZE);
    const int h = std::clamp(height, 8, MAX_SIZE);
    TexturePtr texture;
    if (SurfacePtr surface = MakeSurface(w, h)) {
        // Parts that Paint leaves uncovered stay transparent because of this fill.
        SDL_FillRect(surface.get(), nullptr, 0);
        Paint(*surface, name, _fonts);
        texture.reset(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
        if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        if (texture && FullyOpaque(*surface)) _opaque.insert(texture.get());
    }
    // A texture that could not be made is stored as null, so later calls do not try again.
    return _textures.emplace(name, std::move(texture)).first->second.get();
}

}  // namespace engine::sdl
