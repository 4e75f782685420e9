/*
 * Provides 3-D vector arithmetic as small value operations, together with the named axis
 * constants. Componentwise work and the cross product are written here, while length, normalising,
 * interpolation, angle, projection and reflection forward to the templates in VectorAlgebra.h.
 * Those templates need only Dot, the arithmetic operators and a zero-valued default from the type.
 * The header also completes the widening conversion that Vector2 declares.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/VectorAlgebra.h"

#include <cmath>
#include <string>

namespace engine {

// A 3-D vector of floats in the engine's left-handed space: x right, y up, z forward. Equality is
// approximate (the difference shorter than 1e-5).
//   Vector3::Cross(Vector3::RIGHT, Vector3::UP) == Vector3::FORWARD
struct Vector3 {
    // The zero defaults matter: the shared templates return V{} as their zero vector.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector3 ZERO;
    static const Vector3 ONE;
    static const Vector3 UP;
    static const Vector3 DOWN;
    static const Vector3 LEFT;
    static const Vector3 RIGHT;
    static const Vector3 FORWARD;
    static const Vector3 BACK;

    // (x, y), dropping z.
    explicit constexpr operator Vector2() const { return {x, y}; }

    float Magnitude() const { return detail::Magnitude(*this); }
    // Avoids the square root, so prefer it for comparing lengths, against a squared limit.
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    // This vector with length 1, or zero when its length is at most 1e-5.
    Vector3 Normalized() const { return detail::Normalized(*this); }
    // A vector too short to normalise is overwritten with zero, not left as it was.
    void Normalize() { *this = Normalized(); }
    // "(x, y, z)" with two decimals.
    std::string ToString() const { return detail::FormatComponents({x, y, z}); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the operands negates the result, and parallel vectors give zero. For RIGHT and UP
    // only the z term survives: 1 * 1 - 0 * 0 = 1, which is FORWARD.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    // Linear interpolation with t clamped to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return detail::LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // A t outside [0, 1] extrapolates along the line: t = 2 from 0 to 5 on an axis gives 10.
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return detail::LerpUnclamped(a, b, t); }
    // Returns target exactly once it is within reach, so repeated steps do not overshoot. From
    // zero towards (0, 0, 10), a step of 3 gives (0, 0, 3) and a step of 12 gives the target. A
    // negative step moves away from the target.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        return detail::MoveTowards(current, target, maxDistanceDelta);
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per component, so the result may equal neither input. When one component is NaN,
    // std::fmin picks the other.
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    // Unsigned angle in degrees, 0 to 180.
    static float Angle(const Vector3& from, const Vector3& to) { return detail::Angle(from, to); }
    // onNormal need not have unit length: (3, 4, 0) onto (2, 0, 0) scales it by 6 / 4 = 1.5,
    // giving (3, 0, 0).
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal) { return detail::Project(vector, onNormal); }
    // The normal must have unit length, or the mirrored part is scaled wrongly. (1, -1, 0) against
    // UP has dot -1, so 2 * UP is added, giving (1, 1, 0).
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        return detail::Reflect(direction, normal);
    }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
    friend constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
    constexpr Vector3& operator+=(const Vector3& other) { return *this = *this + other; }
    constexpr Vector3& operator-=(const Vector3& other) { return *this = *this - other; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Being a tolerance test, this is not transitive: a == b and b == c do not imply a == c. A NaN
    // component makes it false, even against itself.
    friend bool operator==(const Vector3& a, const Vector3& b) { return detail::ApproximatelyEqual(a, b); }
};

inline constexpr Vector3 Vector3::ZERO{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::ONE{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::UP{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::DOWN{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::LEFT{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::RIGHT{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::FORWARD{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::BACK{0.0f, 0.0f, -1.0f};

// Defined here because the body needs the complete Vector3, which Vector2.h only forward-declares.
constexpr Vector2::operator Vector3() const { return {x, y, 0.0f}; }

}  // namespace engine
