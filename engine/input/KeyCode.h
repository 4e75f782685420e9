/*
 * Numbers the keys from 0 without gaps, so that InputSimulator can use a key's value directly as
 * its bit position in the held, current and previous key sets.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Keys of the keyboard and the device buttons that arrive as keys (the back button is Escape).
enum class KeyCode {
    // Takes bit 0 like a real key.
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    // Value 64; the key sets hold 128 bits, so values must stay below 128.
    RightAlt,
};
// Repeats the enumerators by hand, so a key added above must be added here too.
ENGINE_ENUM_NAMES(KeyCode, None, Backspace, Tab, Return, Escape, Space, Delete, UpArrow, DownArrow, RightArrow,
                  LeftArrow, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, A, B, C,
                  D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, F1, F2, F3, F4, F5, F6, F7,
                  F8, F9, F10, F11, F12, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt)

}  // namespace engine
