#pragma once

#include "engine/math/Rect.h"

namespace engine {

// The running engine's screen, in pixels (origin bottom-left): its size, the safe area that system
// bars and cut-outs leave free, and the sleep time-out setting. Tests and back ends set them; a new
// engine has a 1080 x 1920 portrait screen whose safe area is the whole screen. Without a running
// engine every value is zero.
class Screen {
public:
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SETTING = -2;

    Screen() = delete;

    static int Width();
    static int Height();
    static Rect SafeArea();
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
    // Changes the screen size; the safe area becomes the whole screen and root canvases follow at once.
    static void SetResolution(int width, int height);
    static void SetSafeArea(const Rect& area);
};

}  // namespace engine
