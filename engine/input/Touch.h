#pragma once

#include "engine/core/EnumNames.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
ENGINE_ENUM_NAMES(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

// One finger on the screen in the current frame. Positions are screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
