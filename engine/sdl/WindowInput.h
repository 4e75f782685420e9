#pragma once

#include "engine/input/KeyCode.h"
#include "engine/sdl/Letterbox.h"

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::sdl {

// Turns a window's events into the engine's input and application notifications: the left mouse button
// is the one finger (id 0) at the screen point under the pointer (held to the screen's edges while it
// drags over the bars), keys are the engine's keys (Escape is the device's back key), typed text is
// typed text; the window's focus is the application's focus and minimising it pauses the application
// until it is restored.
class WindowInput {
public:
    enum class Outcome { Continue, Quit };

    // The engine's key for an SDL key, or nothing for a key the engine does not know.
    static std::optional<KeyCode> KeyOf(SDL_Keycode key);

    // Starts the events between two frames: a key that went down and up between the last two frames is
    // let go now, so that the frame in between saw it pressed.
    void BeginEvents(Engine& engine);
    // `box` maps window points (SDL's window coordinates) to screen points.
    Outcome Handle(Engine& engine, const SDL_Event& event, const Letterbox& box);

private:
    std::vector<KeyCode> _pressedNow;
    std::vector<KeyCode> _releaseNext;
    bool _fingerDown = false;
    bool _minimised = false;
};

}  // namespace engine::sdl
