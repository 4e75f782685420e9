/*
 * Blends values along timed curves, once from start to end or back and forth in cycles.
 * CalculateTime turns time and duration into a fraction, and the Ease overloads apply that
 * fraction to their own type. Wave first folds the time into half a cycle with WaveTransformTime
 * and then calls the same Ease, so both share the curves. Nothing is kept between calls.
 */
#include "utilities/math/Easing.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace BraskEngine::Easing {

using engine::Mathf;

namespace {

constexpr float HALF_PI = 1.5707964f;
constexpr float PI = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;
// The back curves' overshoot s and s + 1; in-out: s * 1.525 and that + 1.
constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float BACK_SCALE = 2.70158f;
constexpr float BACK_OVERSHOOT_IN_OUT = 2.5949094f;
constexpr float BACK_SCALE_IN_OUT = 3.5949094f;
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float ELASTIC_PERIOD_IN_OUT = 0.3f * 1.5f;  // the float 0.45000002

bool Near(float a, float b) { return Mathf::Approximately(a, b); }
float Pow2(float exponent) { return static_cast<float>(std::pow(2.0, static_cast<double>(exponent))); }

// The bounce curve over `duration` at `time`.
float EaseOutBounce(float time, float duration) {
    float x = time / duration;
    // Four parabolas of equal steepness, each moved to its own low point, that meet at 1. At x =
    // 0.5 the second applies: x becomes about -0.04545 and the result is 0.015625 + 0.75 =
    // 0.765625.
    if (x < 0.36363637f) return 7.5625f * x * x;
    if (x < 0.72727275f) {
        x -= 0.54545456f;
        return 7.5625f * x * x + 0.75f;
    }
    if (x < 0.90909094f) {
        x -= 0.8181818f;
        return 7.5625f * x * x + 0.9375f;
    }
    x -= 0.95454544f;
    return 7.5625f * x * x + 0.984375f;
}

// The out curve run backwards and turned upside down: time 0 reads the out curve's end, giving 1 -
// 1 = 0.
float EaseInBounce(float time, float duration) { return 1.0f - EaseOutBounce(duration - time, duration); }

// Gives the curve's fraction: 0 at time 0 and 1 at duration, up to rounding. Over the duration t
// runs from 0 to 1 and h from 0 to 2, so most in-out curves change halves at h = 1. Both divide by
// duration, which must not be zero.
float CalculateTime(EaseType easing, float time, float duration) {
    const float t = time / duration;
    const float h = time / (0.5f * duration);
    switch (easing) {
        case EaseType::EaseIn: return t * t;
        case EaseType::EaseOut: return -t * (t - 2.0f);
        case EaseType::EaseInOut:
            if (h < 1.0f) return 0.5f * h * h;
            // At h = 1.5 this gives -0.5 * (0.5 * -1.5 - 1) = 0.875; at h = 1 both halves give
            // 0.5.
            return -0.5f * ((h - 1.0f) * (h - 3.0f) - 1.0f);
        case EaseType::EaseInSine: return 1.0f - std::cos(t * HALF_PI);
        case EaseType::EaseOutSine: return std::sin(t * HALF_PI);
        case EaseType::EaseInOutSine: return -0.5f * (std::cos(t * PI) - 1.0f);
        // At time 0 the power is 2^-10, about 0.001 and not 0, so the start is set by hand;
        // EaseOutExpo has the same gap at its end.
        case EaseType::EaseInExpo: return Near(time, 0.0f) ? 0.0f : Pow2(10.0f * (t - 1.0f));
        case EaseType::EaseOutExpo: return Near(time, duration) ? 1.0f : 1.0f - Pow2(-10.0f * t);
        case EaseType::EaseInOutExpo:
            if (Near(time, 0.0f)) return 0.0f;
            if (Near(time, duration)) return 1.0f;
            if (h < 1.0f) return 0.5f * Pow2(10.0f * (h - 1.0f));
            return 0.5f * (2.0f - Pow2(-10.0f * (h - 1.0f)));
        // Past the duration 1 - t * t turns negative and the root is NaN, so the circle curves
        // need a time within the duration.
        case EaseType::EaseInCircle: return -(std::sqrt(1.0f - t * t) - 1.0f);
        case EaseType::EaseOutCircle: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case EaseType::EaseInOutCircle:
            if (h < 1.0f) return -0.5f * (std::sqrt(1.0f - h * h) - 1.0f);
            return 0.5f * (std::sqrt(1.0f - (h - 2.0f) * (h - 2.0f)) + 1.0f);
        case EaseType::EaseInElastic: {
            if (Near(time, 0.0f)) return 0.0f;
            if (Near(t, 1.0f)) return 1.0f;
            const float p = ELASTIC_PERIOD * duration;
            const float u = t - 1.0f;
            // The shift by a quarter period makes the sine -1 at u = 0, so the growing swing lands
            // on 1. At time 0 the formula alone would give about -0.0005, hence the first check
            // above.
            return -(Pow2(10.0f * u) * std::sin((u * duration - 0.25f * p) * TWO_PI / p));
        }
        case EaseType::EaseOutElastic: {
            if (Near(time, 0.0f)) return 0.0f;
            if (Near(t, 1.0f)) return 1.0f;
            const float p = ELASTIC_PERIOD * duration;
            return Pow2(-10.0f * t) * std::sin((t * duration - 0.25f * p) * TWO_PI / p) + 1.0f;
        }
        case EaseType::EaseInOutElastic: {
            if (Near(time, 0.0f)) return 0.0f;
            if (Near(h, 2.0f)) return 1.0f;
            const float p = ELASTIC_PERIOD_IN_OUT * duration;
            const float u = h - 1.0f;
            // Both halves use this angle, whose sine is -1 at u = 0, so they join at 0.5.
            const float a = (u * duration - 0.25f * p) * TWO_PI / p;
            if (u < 0.0f) return -0.5f * Pow2(10.0f * u) * std::sin(a);
            return 0.5f * Pow2(-10.0f * u) * std::sin(a) + 1.0f;
        }
        // Negative until t is about 0.63: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088,
        // which is a step back behind start.
        case EaseType::EaseInBack: return t * t * (BACK_SCALE * t - BACK_OVERSHOOT);
        case EaseType::EaseOutBack: {
            const float u = t - 1.0f;
            return u * u * (BACK_SCALE * u + BACK_OVERSHOOT) + 1.0f;
        }
        case EaseType::EaseInOutBack: {
            if (h < 1.0f) return 0.5f * (h * h * (BACK_SCALE_IN_OUT * h - BACK_OVERSHOOT_IN_OUT));
            const float u = h - 2.0f;
            return 0.5f * (u * u * (BACK_SCALE_IN_OUT * u + BACK_OVERSHOOT_IN_OUT) + 2.0f);
        }
        case EaseType::EaseInBounce: return EaseInBounce(time, duration);
        case EaseType::EaseOutBounce: return EaseOutBounce(time, duration);
        case EaseType::EaseInOutBounce:
            // Each half plays a whole bounce at double speed and half height; the second is raised
            // by 0.5 to go on where the first ends.
            if (time < 0.5f * duration) return 0.5f * EaseInBounce(time * 2.0f, duration);
            return 0.5f * EaseOutBounce(time * 2.0f - duration, duration) + 0.5f;
        case EaseType::Linear:
        default: return t;
    }
}

// Brings time into its cycle and onto the curve's half cycle, faded: see Wave.
void WaveTransformTime(float& time, float& duration, int cycles, FadeType fade) {
    // Taken first, because the fade covers the whole duration and duration is overwritten below.
    // Time 3 of 8 with 2 cycles and FadeType::Out: the multiplier is 0.625, the cycle 4, the time
    // folds to 1 in a half cycle of 2, and the curve sees 0.625 / 2 = 0.3125.
    const float multiplier = FadeMultiplier(fade, time, duration);
    const float cycle = duration / static_cast<float>(cycles);
    duration = cycle;
    // One remainder instead of subtracting cycle after cycle, which never ends once the time is so far
    // past the cycle length that a subtraction no longer changes it (or when the length is not positive).
    if (cycle > 0.0f && time >= cycle) time = std::fmod(time, cycle);
    // The second half of a cycle runs the curve backwards, from max to start.
    if (time > 0.5f * cycle) time = cycle - time;
    duration = 0.5f * cycle;
    // The fade scales the time and not the curve's output, so a faded swing stops partway along
    // the curve.
    time = multiplier * time;
}

template <class T>
T WaveOf(EaseType easing, float time, float duration, const T& start, const T& max, int cycles, FadeType fade) {
    WaveTransformTime(time, duration, cycles, fade);
    return Ease(easing, time, duration, start, max);
}

}  // namespace

float Ease(EaseType easing, float time, float duration, float start, float end) {
    return (end - start) * CalculateTime(easing, time, duration) + start;
}

engine::Vector2 Ease(EaseType easing, float time, float duration, engine::Vector2 start, engine::Vector2 end) {
    return start + (end - start) * CalculateTime(easing, time, duration);
}

engine::Vector3 Ease(EaseType easing, float time, float duration, const engine::Vector3& start,
                     const engine::Vector3& end) {
    return start + (end - start) * CalculateTime(easing, time, duration);
}

engine::Vector4 Ease(EaseType easing, float time, float duration, const engine::Vector4& start,
                     const engine::Vector4& end) {
    return start + (end - start) * CalculateTime(easing, time, duration);
}

// Because the fraction is clamped, the overshoot of the back and elastic curves is cut off at
// start or end here.
engine::Color Ease(EaseType easing, float time, float duration, const engine::Color& start, const engine::Color& end) {
    return engine::Color::Lerp(start, end, CalculateTime(easing, time, duration));
}

engine::Quaternion Ease(EaseType easing, float time, float duration, const engine::Quaternion& start,
                        const engine::Quaternion& end) {
    return engine::Quaternion::Slerp(start, end, CalculateTime(easing, time, duration));
}

float Wave(EaseType easing, float time, float duration, float start, float max, int cycles, FadeType fade) {
    return WaveOf(easing, time, duration, start, max, cycles, fade);
}

engine::Vector2 Wave(EaseType easing, float time, float duration, engine::Vector2 start, engine::Vector2 max,
                     int cycles, FadeType fade) {
    return WaveOf(easing, time, duration, start, max, cycles, fade);
}

engine::Vector3 Wave(EaseType easing, float time, float duration, const engine::Vector3& start,
                     const engine::Vector3& max, int cycles, FadeType fade) {
    return WaveOf(easing, time, duration, start, max, cycles, fade);
}

engine::Vector4 Wave(EaseType easing, float time, float duration, const engine::Vector4& start,
                     const engine::Vector4& max, int cycles, FadeType fade) {
    return WaveOf(easing, time, duration, start, max, cycles, fade);
}

engine::Color Wave(EaseType easing, float time, float duration, const engine::Color& start, const engine::Color& max,
                   int cycles, FadeType fade) {
    return WaveOf(easing, time, duration, start, max, cycles, fade);
}

float FadeMultiplier(FadeType fade, float time, float duration) {
    switch (fade) {
        case FadeType::In: return time / duration;
        case FadeType::Out: return 1.0f - time / duration;
        // At time 6 of 8 the falling branch gives 2 - 12 / 8 = 0.5.
        case FadeType::InOut: return 2.0f * time < duration ? 2.0f * time / duration : 2.0f - 2.0f * time / duration;
        case FadeType::None:
        default: return 1.0f;
    }
}

}  // namespace BraskEngine::Easing
