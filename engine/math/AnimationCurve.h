#pragma once

#include "engine/math/Keyframe.h"

#include <vector>

namespace engine {

// A designer curve: keys sorted by time, a cubic Hermite segment between neighbouring keys (each
// key's outTangent leaving it, the next key's inTangent arriving), and the end values held outside
// the key range. An empty curve evaluates to 0.
//   AnimationCurve pop = AnimationCurve::EaseInOut(0, 0, 1, 1);  pop.Evaluate(0.5f) == 0.5f
class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys in time order (equal times keep their given order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); one key when the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-curve with flat ends between the same two points; one key when the times are equal.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The value held from timeStart to timeEnd (and beyond).
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts the key in time order and answers its index; a key at a time that already has one
    // is not added and the answer is -1.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
