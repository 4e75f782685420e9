/*
 * Translates window events into the engine's simulated input, focus and pause. BeginEvents opens
 * each batch of events and Handle then takes them one by one, answering Quit only for the quit
 * event. The two share the lists of keys pressed in this batch and of releases put off to the
 * next, so that a quick tap stays visible for a frame. The left mouse button doubles as touch 0,
 * and window positions pass through the letterbox before the input sees them.
 */
#include "engine/sdl/WindowInput.h"

#include "engine/runtime/Engine.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine::sdl {

// Looks in the table first, then in the letter, digit and function key ranges; other keys give
// nothing and Handle ignores them. The Android back button counts as Escape.
std::optional<KeyCode> WindowInput::KeyOf(SDL_Keycode key) {
    static constexpr std::array<std::pair<SDL_Keycode, KeyCode>, 16> KEYS{{{SDLK_ESCAPE, KeyCode::Escape},
                                                                           {SDLK_AC_BACK, KeyCode::Escape},
                                                                           {SDLK_BACKSPACE, KeyCode::Backspace},
                                                                           {SDLK_TAB, KeyCode::Tab},
                                                                           {SDLK_RETURN, KeyCode::Return},
                                                                           {SDLK_SPACE, KeyCode::Space},
                                                                           {SDLK_DELETE, KeyCode::Delete},
                                                                           {SDLK_UP, KeyCode::UpArrow},
                                                                           {SDLK_DOWN, KeyCode::DownArrow},
                                                                           {SDLK_RIGHT, KeyCode::RightArrow},
                                                                           {SDLK_LEFT, KeyCode::LeftArrow},
                                                                           {SDLK_LSHIFT, KeyCode::LeftShift},
                                                                           {SDLK_RSHIFT, KeyCode::RightShift},
                                                                           {SDLK_LCTRL, KeyCode::LeftControl},
                                                                           {SDLK_RCTRL, KeyCode::RightControl},
                                                                           {SDLK_LALT, KeyCode::LeftAlt}}};
    for (const auto& [sdl, code] : KEYS) {
        if (sdl == key) return code;
    }
    // Relies on both enumerations listing the letters in unbroken order: SDLK_c is 2 past SDLK_a
    // and becomes KeyCode::A + 2. The digit and function key ranges work the same way.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return std::nullopt;
}

// Call it before the batch's first Handle, even when no event waits: the releases put off last
// time are carried out here, and without it those keys would stay down.
void WindowInput::BeginEvents(Engine& engine) {
    for (const KeyCode key : _releaseNext) engine.GetInput().SetKey(key, false);
    _releaseNext.clear();
    _pressedNow.clear();
}

WindowInput::Outcome WindowInput::Handle(Engine& engine, const SDL_Event& event, const Letterbox& box) {
    InputSimulator& input = engine.GetInput();
    switch (event.type) {
        case SDL_QUIT: return Outcome::Quit;
        case SDL_MOUSEMOTION: {
            const Vector2 point =
                box.ToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            input.SetMousePosition(point);
            // The touch follows the mouse only while the left button is held, as a finger has no
            // position when lifted.
            if (_fingerDown) input.SetTouch(0, point);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 point =
                box.ToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            // The position is set before the button, so the press or release lands on this point
            // even if no motion event came first.
            input.SetMousePosition(point);
            const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                               : event.button.button == SDL_BUTTON_RIGHT  ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
            if (button >= 0) input.SetMouseButton(button, down);
            // Only the left button acts as the finger; the others leave the touch and its flag
            // alone.
            if (button != 0) break;
            if (down) {
                input.SetTouch(0, point);
            } else if (_fingerDown) {
                // Moves the touch to where the button came up before ending it. A release without
                // an earlier press skips this, so no touch is ended that never began.
                input.SetTouch(0, point);
                input.ReleaseTouch(0);
            }
            _fingerDown = down;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const std::optional<KeyCode> key = KeyOf(event.key.keysym.sym)) {
                const bool down = event.type == SDL_KEYDOWN;
                if (down) {
                    _pressedNow.push_back(*key);
                    input.SetKey(*key, true);
                } else if (std::find(_pressedNow.begin(), _pressedNow.end(), *key) != _pressedNow.end()) {
                    // Pressed and released within one batch: clearing the key now would hide the
                    // press from the frame, so the release waits for the next BeginEvents.
                    _releaseNext.push_back(*key);
                } else {
                    input.SetKey(*key, false);
                }
            }
            break;
        // Text has its own event, already shaped by keyboard layout and input method, so it is not
        // derived from the key codes.
        case SDL_TEXTINPUT: input.TypeText(event.text.text); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SimulateFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: engine.SimulateFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag pairs each pause with one resume: a repeated minimise does not
                    // pause twice.
                    if (!_minimised) engine.SimulatePause(true);
                    _minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // These also arrive for a window that was never minimised, for instance when it is
                // maximised from normal size, and then must not resume anything.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (_minimised) engine.SimulatePause(false);
                    _minimised = false;
                    break;
                default: break;
            }
            break;
        default: break;
    }
    return Outcome::Continue;
}

}  // namespace engine::sdl
