#pragma once

#include "engine/math/RandomSource.h"

namespace engine {

// The one shared random stream of the application (a RandomSource). It starts from a seed drawn
// from the system's entropy; InitState makes it repeatable (tests, replays). Main thread only.
//   Random::InitState(7);  int index = Random::Range(0, count);  Vector2 p = Random::InsideUnitCircle();
class Random {
public:
    Random() = delete;

    static void InitState(int seed) { Shared().InitState(seed); }
    static float Value() { return Shared().Value(); }
    static int Range(int min, int max) { return Shared().Range(min, max); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static Vector2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Shared().OnUnitSphere(); }
    static Quaternion RotationUniform() { return Shared().RotationUniform(); }

    // The shared stream itself, for code that takes a RandomSource.
    static RandomSource& Shared();
};

}  // namespace engine
