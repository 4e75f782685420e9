#pragma once

#include "engine/math/VectorAlgebra.h"

#include <cmath>
#include <string>

namespace engine {

struct Vector3;

// A 2-D vector of floats. Equality is approximate (the difference shorter than 1e-5); widening to
// a Vector3 (z = 0) is implicit, the reverse (Vector3 -> Vector2, dropping z) explicit.
//   Vector2 v{3.0f, 4.0f};  v.Magnitude() == 5.0f;  Vector2::Angle(Vector2::RIGHT, Vector2::UP) == 90.0f
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static const Vector2 ZERO;
    static const Vector2 ONE;
    static const Vector2 UP;
    static const Vector2 DOWN;
    static const Vector2 LEFT;
    static const Vector2 RIGHT;

    // Defined in Vector3.h.
    constexpr operator Vector3() const;

    float Magnitude() const { return detail::Magnitude(*this); }
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    // This vector with length 1, or zero when its length is at most 1e-5.
    Vector2 Normalized() const { return detail::Normalized(*this); }
    void Normalize() { *this = Normalized(); }
    // "(x, y)" with two decimals.
    std::string ToString() const { return detail::FormatComponents({x, y}); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // Linear interpolation with t clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return detail::LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return detail::LerpUnclamped(a, b, t); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        return detail::MoveTowards(current, target, maxDistanceDelta);
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    // Unsigned angle in degrees, 0 to 180.
    static float Angle(Vector2 from, Vector2 to) { return detail::Angle(from, to); }
    // Angle in degrees from `from` to `to`, positive counter-clockwise (a zero cross product counts as +).
    static float SignedAngle(Vector2 from, Vector2 to) {
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 Project(Vector2 vector, Vector2 onNormal) { return detail::Project(vector, onNormal); }
    static Vector2 Reflect(Vector2 direction, Vector2 normal) { return detail::Reflect(direction, normal); }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    friend bool operator==(Vector2 a, Vector2 b) { return detail::ApproximatelyEqual(a, b); }
};

inline constexpr Vector2 Vector2::ZERO{0.0f, 0.0f};
inline constexpr Vector2 Vector2::ONE{1.0f, 1.0f};
inline constexpr Vector2 Vector2::UP{0.0f, 1.0f};
inline constexpr Vector2 Vector2::DOWN{0.0f, -1.0f};
inline constexpr Vector2 Vector2::LEFT{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::RIGHT{1.0f, 0.0f};

}  // namespace engine
