#pragma once

#include <limits>

namespace engine {

// Scalar helpers with the engine's fixed meanings, all on 32-bit floats. Plain <cmath> functions
// (sin, atan2, sqrt, ...) are used directly; only what differs from <cmath> lives here.
//   Mathf::Sign(0.0f) == 1.0f;  Mathf::Lerp(0.0f, 10.0f, 2.0f) == 10.0f;  Mathf::RoundToInt(2.5f) == 2
class Mathf {
public:
    Mathf() = delete;

    static constexpr float PI = 3.14159274f;
    static constexpr float DEG2RAD = PI * 2.0f / 360.0f;
    static constexpr float RAD2DEG = 57.29578f;
    // The smallest positive float (the denormal 1.4e-45), the engine's "epsilon". It is no tolerance:
    // comparing against it is in effect a test for zero.
    static constexpr float EPSILON = std::numeric_limits<float>::denorm_min();
    static constexpr float POSITIVE_INFINITY = std::numeric_limits<float>::infinity();
    static constexpr float NEGATIVE_INFINITY = -std::numeric_limits<float>::infinity();

    // +1 when f >= 0 (zero counts as positive), otherwise -1; a not-a-number gives -1.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // a + (b - a) * t with t clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // Moves current towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    // MoveTowards for angles in degrees, taking the shorter way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // The shortest difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // t - floor(t / length) * length, kept inside [0, length] against rounding.
    static float Repeat(float t, float length);
    // Runs from 0 up to length and back down, repeatedly.
    static float PingPong(float t, float length);

    // |a - b| < max(1e-6 * max(|a|, |b|), 8 * EPSILON).
    static bool Approximately(float a, float b);

    // Hermite interpolation between from and to, t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);

    // Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float f);
    // The integer forms saturate at the ends of the int range; a not-a-number gives 0.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    // Toward zero, as a cast would be where the value fits: 2.7 -> 2, -2.7 -> -2.
    static int TruncateToInt(float f);
};

}  // namespace engine
