/*
 * Provides 4-D vector arithmetic in which w is treated like any other component. Length,
 * normalising, interpolation, stepping and projection forward to the shared templates in
 * VectorAlgebra.h, which work through this type's Dot, operators and zero default. Nothing here
 * divides by w, so turning a homogeneous point into a 3-D one takes an explicit division before
 * the conversion to Vector3.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "engine/math/VectorAlgebra.h"

#include <cmath>
#include <string>

namespace engine {

// A 4-D vector of floats (homogeneous points, colours as vectors). Equality is approximate (the
// difference shorter than 1e-5). A Vector3 widens to it explicitly with a chosen w.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Defaults to 0, not 1, so that Vector4{} is the zero vector the shared templates return.
    float w = 0.0f;

    static const Vector4 ZERO;
    static const Vector4 ONE;

    // By the usual homogeneous convention, w = 1 makes a point that translation moves and w = 0 a
    // direction that it does not.
    static constexpr Vector4 FromVector3(const Vector3& v, float wComponent) { return {v.x, v.y, v.z, wComponent}; }
    // (x, y, z), dropping w.
    explicit constexpr operator Vector3() const { return {x, y, z}; }

    // Includes w: the point (0, 0, 0, 1) has length 1, not 0.
    float Magnitude() const { return detail::Magnitude(*this); }
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    // This vector with length 1, or zero when its length is at most 1e-5.
    Vector4 Normalized() const { return detail::Normalized(*this); }
    // Scales all four components to unit length and is not a perspective divide: (0, 3, 0, 4)
    // becomes (0, 0.6, 0, 0.8).
    void Normalize() { *this = Normalized(); }
    // "(x, y, z, w)" with two decimals.
    std::string ToString() const { return detail::FormatComponents({x, y, z, w}); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    // Linear interpolation with t clamped to [0, 1].
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return detail::LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return detail::LerpUnclamped(a, b, t); }
    // The distance is measured in all four dimensions, so a difference in w uses up part of the
    // step.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        return detail::MoveTowards(current, target, maxDistanceDelta);
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Each component is chosen on its own, w included; a NaN gives way to the other operand.
    static Vector4 Min(const Vector4& a, const Vector4& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
    }
    static Vector4 Max(const Vector4& a, const Vector4& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
    }
    // Gives zero when the squared length of onNormal is below Mathf::EPSILON; otherwise onNormal
    // may have any length.
    static Vector4 Project(const Vector4& vector, const Vector4& onNormal) { return detail::Project(vector, onNormal); }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    // Subtracting two points with w = 1 leaves w = 0, a direction.
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }
    // Divides w as well, so v / v.w brings w to 1 when it is not zero.
    friend constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
    constexpr Vector4& operator+=(const Vector4& other) { return *this = *this + other; }
    constexpr Vector4& operator-=(const Vector4& other) { return *this = *this - other; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    // Vectors that differ only in w by 1e-5 or more are unequal.
    friend bool operator==(const Vector4& a, const Vector4& b) { return detail::ApproximatelyEqual(a, b); }
};

// All four components are zero, w too, so this is not the homogeneous origin (0, 0, 0, 1).
inline constexpr Vector4 Vector4::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::ONE{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
