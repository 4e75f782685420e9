/*
 * Hands out shared font pointers by clamped size and weight, opening a typeface on its first
 * request and serving it from the map afterwards.
 */
#include "engine/sdl/Fonts.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine::sdl {

namespace {

constexpr const char* REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    const int size = std::clamp(pixelSize, MIN_SIZE, MAX_SIZE);
    const auto key = std::make_pair(size, bold);
    if (const auto found = _fonts.find(key); found != _fonts.end()) return found->second.get();
    // Checked after the map, so fonts already open are still served once an open has failed; new
    // sizes of either weight then get null.
    if (_failed) return nullptr;
    FontPtr font(TTF_OpenFont(bold ? BOLD : REGULAR, size));
    if (!font) {
        _failed = true;
        Log::Error(std::string("[Fonts] Cannot open the typeface: ") + TTF_GetError());
        return nullptr;
    }
    return _fonts.emplace(key, std::move(font)).first->second.get();
}

}  // namespace engine::sdl
