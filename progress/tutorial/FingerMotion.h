#pragma once

#include "round/cards/GameDefines.h"

#include "engine/math/Vector2.h"

// The bobbing of a tutorial finger: the offset and turn of the finger's picture for its pointing direction,
// and whether it shows pressed, at a moment of the game's clock. The overlay's finger and the stand-alone
// Finger widget share it.
//   FingerMotion::Pose pose = FingerMotion::Tap(engine::Time::TimeSinceStart(), direction);
namespace FingerMotion {

struct Pose {
    engine::Vector2 offset;
    float rotation = 0;  // degrees
    bool pressed = false;
};

// One tap a second: pressed from 0.2 to 0.6 of the cycle.
Pose Tap(double seconds, GameDefines::eFtueFingerDirection direction);
// Two nudges a second, twice as far as a tap, never pressed.
Pose Point(double seconds, GameDefines::eFtueFingerDirection direction);

}  // namespace FingerMotion
