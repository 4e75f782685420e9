#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>

namespace engine {

// The device's gyroscope as the game reads it: whether it is switched on, and the gravity it measures in
// the device's frame (x to the right, y up the screen, z out of the screen). Set through the engine's
// DeviceState.
struct Gyroscope {
    bool enabled = false;
    Vector3 gravity;
};

// The running engine's input of this frame, for game code (see InputSimulator). Without a running
// engine nothing is held, there are no touches and every axis reads 0.
class Input {
public:
    Input() = delete;

    static bool GetKey(KeyCode key);
    // The key went down / up since the previous frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    static int TouchCount();
    // Throws ArgumentOutOfRangeError outside 0 .. TouchCount() - 1.
    static Touch GetTouch(int index);
    static float GetAxis(std::string_view name);
    // Text typed since the previous frame.
    static std::string InputString();
    static bool MultiTouchEnabled();
    // Off, with no gravity, without a running engine.
    static Gyroscope Gyro();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
