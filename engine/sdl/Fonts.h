#pragma once

#include "engine/sdl/SdlHandles.h"

#include <map>
#include <utility>

namespace engine::sdl {

// The typefaces of the desktop back end (DejaVu Sans, regular and bold, from the system's fonts), opened
// once per pixel size and kept while the back end runs. Sizes are held to 4 .. 400 pixels.
class Fonts {
public:
    static constexpr int MIN_SIZE = 4;
    static constexpr int MAX_SIZE = 400;

    // The font at that size, or null when the typeface cannot be opened (logged once).
    TTF_Font* Get(int pixelSize, bool bold);

private:
    std::map<std::pair<int, bool>, FontPtr> _fonts;
    bool _failed = false;
};

}  // namespace engine::sdl
