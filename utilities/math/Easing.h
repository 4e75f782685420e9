#pragma once

#include "engine/core/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// Easing curves for timed blends. Ease(curve, time, duration, start, end) blends start to end by the
// curve's fraction of time / duration; time is never clamped (callers clamp where they need to), so
// values past the ends follow the formulas. Wave rises from start to max and falls back `cycles` times
// over the duration, optionally faded in or out.
//   Easing::Ease(Easing::EaseType::EaseInOut, 0.5f, 1.0f, 0.0f, 10.0f) == 5.0f
namespace BraskEngine::Easing {

enum class EaseType {
    Linear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
    EaseInSine = 4,
    EaseOutSine = 5,
    EaseInOutSine = 6,
    EaseInExpo = 7,
    EaseOutExpo = 8,
    EaseInOutExpo = 9,
    EaseInCircle = 10,
    EaseOutCircle = 11,
    EaseInOutCircle = 12,
    EaseInElastic = 13,
    EaseOutElastic = 14,
    EaseInOutElastic = 15,
    EaseInBack = 16,
    EaseOutBack = 17,
    EaseInOutBack = 18,
    EaseInBounce = 19,
    EaseOutBounce = 20,
    EaseInOutBounce = 21,
};
ENGINE_ENUM_NAMES(EaseType, Linear, EaseIn, EaseOut, EaseInOut, EaseInSine, EaseOutSine, EaseInOutSine, EaseInExpo,
                  EaseOutExpo, EaseInOutExpo, EaseInCircle, EaseOutCircle, EaseInOutCircle, EaseInElastic,
                  EaseOutElastic, EaseInOutElastic, EaseInBack, EaseOutBack, EaseInOutBack, EaseInBounce, EaseOutBounce,
                  EaseInOutBounce)

enum class FadeType { None = 0, In = 1, Out = 2, InOut = 3 };
ENGINE_ENUM_NAMES(FadeType, None, In, Out, InOut)

// (end - start) f + start with f the curve's fraction; a value outside the enumeration eases linearly.
float Ease(EaseType easing, float time, float duration, float start, float end);
engine::Vector2 Ease(EaseType easing, float time, float duration, engine::Vector2 start, engine::Vector2 end);
engine::Vector3 Ease(EaseType easing, float time, float duration, const engine::Vector3& start,
                     const engine::Vector3& end);
engine::Vector4 Ease(EaseType easing, float time, float duration, const engine::Vector4& start,
                     const engine::Vector4& end);
// The channels blend by the fraction clamped to [0, 1].
engine::Color Ease(EaseType easing, float time, float duration, const engine::Color& start, const engine::Color& end);
// Spherical interpolation by the fraction (clamped to [0, 1]).
engine::Quaternion Ease(EaseType easing, float time, float duration, const engine::Quaternion& start,
                        const engine::Quaternion& end);

// Within each of `cycles` cycles the value eases from start to max over the first half and back over
// the second; the fade scales the time fed to the curve over the whole duration (In: the swing grows,
// Out: it shrinks, InOut: it grows to the middle and shrinks again). The time is brought into its cycle
// in one step; a cycle length that is not positive (no duration, a negative cycle count) leaves it as it
// is. With 0 cycles the one cycle is endless: the curve is evaluated at its start.
float Wave(EaseType easing, float time, float duration, float start, float max, int cycles, FadeType fade);
engine::Vector2 Wave(EaseType easing, float time, float duration, engine::Vector2 start, engine::Vector2 max,
                     int cycles, FadeType fade);
engine::Vector3 Wave(EaseType easing, float time, float duration, const engine::Vector3& start,
                     const engine::Vector3& max, int cycles, FadeType fade);
engine::Vector4 Wave(EaseType easing, float time, float duration, const engine::Vector4& start,
                     const engine::Vector4& max, int cycles, FadeType fade);
engine::Color Wave(EaseType easing, float time, float duration, const engine::Color& start, const engine::Color& max,
                   int cycles, FadeType fade);

// In: time / duration; Out: 1 - time / duration; InOut: rises to 1 at half the duration and falls back;
// None and any other value: 1.
float FadeMultiplier(FadeType fade, float time, float duration);

}  // namespace BraskEngine::Easing
