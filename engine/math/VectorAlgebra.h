#pragma once

#include "engine/math/Mathf.h"

#include <cmath>
#include <initializer_list>
#include <string>

// The operations the vector types share, written once over each type's arithmetic and Dot. The
// vector types expose them as their own members; nothing outside engine/math uses this header.
namespace engine::detail {

// Two vectors are equal when the squared length of their difference is below 1e-5 squared.
inline constexpr float VECTOR_EQUALITY_SQR_DISTANCE = 1e-5f * 1e-5f;
// Normalising a vector no longer than this gives the zero vector.
inline constexpr float NORMALIZE_THRESHOLD = 1e-5f;
// Angle between vectors whose length product is below this: 0.
inline constexpr float ANGLE_LENGTH_GUARD = 1e-15f;

template <class V>
float Magnitude(const V& v) {
    return std::sqrt(V::Dot(v, v));
}

template <class V>
V Normalized(const V& v) {
    const float magnitude = Magnitude(v);
    return magnitude > NORMALIZE_THRESHOLD ? v / magnitude : V{};
}

template <class V>
bool ApproximatelyEqual(const V& a, const V& b) {
    const V difference = a - b;
    return V::Dot(difference, difference) < VECTOR_EQUALITY_SQR_DISTANCE;
}

template <class V>
V LerpUnclamped(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}

template <class V>
V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
    const V toTarget = target - current;
    const float sqrDistance = V::Dot(toTarget, toTarget);
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

// Unsigned angle in degrees: 0 when sqrt(|from|^2 |to|^2) < 1e-15, else acos of the clamped cosine.
template <class V>
float Angle(const V& from, const V& to) {
    const float lengths = std::sqrt(V::Dot(from, from) * V::Dot(to, to));
    if (lengths < ANGLE_LENGTH_GUARD) return 0.0f;
    return std::acos(Mathf::Clamp(V::Dot(from, to) / lengths, -1.0f, 1.0f)) * Mathf::RAD2DEG;
}

// The part of vector along onNormal (any length); zero when onNormal is zero.
template <class V>
V Project(const V& vector, const V& onNormal) {
    const float sqrLength = V::Dot(onNormal, onNormal);
    if (sqrLength < Mathf::EPSILON) return V{};
    return onNormal * (V::Dot(vector, onNormal) / sqrLength);
}

// direction mirrored on the surface with the unit normal.
template <class V>
V Reflect(const V& direction, const V& normal) {
    return normal * (-2.0f * V::Dot(normal, direction)) + direction;
}

// "(1.00, 2.00, 3.00)": the text form of the vector types.
std::string FormatComponents(std::initializer_list<float> components);

}  // namespace engine::detail
