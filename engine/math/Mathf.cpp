/*
 * Implements the scalar helpers that are not inline. Angle steps rest on Repeat: DeltaAngle wraps
 * a difference with it, and MoveTowardsAngle passes the wrapped target on to MoveTowards. The
 * integer forms first produce a whole float and then hand it to SaturatingToInt.
 */
#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

namespace {

// A whole float as an int, saturating outside the int range (a plain cast would be undefined there).
int SaturatingToInt(float whole) {
    if (std::isnan(whole)) return 0;
    // 2147483648.0f is 2^31, exact as a float, while the int maximum 2147483647 is not; hence >=
    // here and < below, where -2^31 itself still fits.
    if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

}  // namespace

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach the result is target itself, not current + delta, so it may differ from current
    // by a whole turn.
    if (-maxDelta < delta && delta < maxDelta) return target;
    // From 350 to 10 delta is 20, so the goal becomes 370 and a step of 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    const float repeated = Repeat(t, length * 2.0f);
    // With length 3 and t = 4, repeated is 4 and the result is 3 - 1 = 2.
    return length - std::fabs(repeated - length);
}

bool Mathf::Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(0.000001f * scale, EPSILON * 8.0f);
}

float Mathf::SmoothStep(float from, float to, float t) {
    const float s = Clamp01(t);
    const float eased = -2.0f * s * s * s + 3.0f * s * s;
    return to * eased + from * (1.0f - eased);
}

float Mathf::Round(float f) {
    const float lower = std::floor(f);
    const float fraction = f - lower;
    if (fraction > 0.5f) return lower + 1.0f;
    if (fraction < 0.5f) return lower;
    // For -2.5 lower is -3, its remainder is -1, so the result is -2.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Mathf::RoundToInt(float f) { return SaturatingToInt(Round(f)); }
int Mathf::FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
int Mathf::CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }
int Mathf::TruncateToInt(float f) { return SaturatingToInt(std::trunc(f)); }

}  // namespace engine
