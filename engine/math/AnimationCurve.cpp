/*
 * Builds keyframe curves and evaluates them by finding the two keys around a time and blending
 * them with cubic Hermite weights. The constructor sorts and AddKey inserts in place, because
 * Evaluate and AddKey both use binary search and need the keys in time order.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Two keys with flat or straight tangents, collapsed to one key when the times are equal.
AnimationCurve TwoKeys(float timeStart, float valueStart, float timeEnd, float valueEnd, float tangent) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
    return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, tangent}, Keyframe{timeEnd, valueEnd, tangent, 0.0f}});
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero; the slope goes unused then, as TwoKeys makes a single key.
    const float slope = timeStart == timeEnd ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
    return TwoKeys(timeStart, valueStart, timeEnd, valueEnd, slope);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return TwoKeys(timeStart, valueStart, timeEnd, valueEnd, 0.0f);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return TwoKeys(timeStart, value, timeEnd, value, 0.0f);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (!(time > _keys.front().time)) return _keys.front().value;  // also a not-a-number time
    if (time >= _keys.back().time) return _keys.back().value;
    // The checks above leave time strictly between the first and last keys, so next is a real key
    // with one before it, and span is above 0 even where keys share a time.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), Keyframe{time}, EarlierThan);
    const Keyframe& from = *std::prev(next);
    const Keyframe& to = *next;
    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite basis.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time, so span scales them to s. From (0, 0) to (2, 10) with both
    // tangents 5, time 1 gives s = 0.5 and 0 + 0.125 * 2 * 5 + 0.5 * 10 - 0.125 * 2 * 5 = 5.
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto position = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierThan);
    // The search stops at the first key that isn't earlier, so a key with an equal time can only
    // be found here.
    if (position != _keys.end() && position->time == key.time) return -1;
    return static_cast<int>(std::distance(_keys.begin(), _keys.insert(position, key)));
}

}  // namespace engine
