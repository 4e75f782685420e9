#pragma once

namespace engine {

// One key of an AnimationCurve: the value at a time and the slopes (value per time unit) on which
// the curve arrives (inTangent) and leaves (outTangent).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend constexpr bool operator==(const Keyframe& a, const Keyframe& b) = default;
};

}  // namespace engine
