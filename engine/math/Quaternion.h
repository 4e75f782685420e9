#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z, w); a default quaternion is the identity.
// q1 * q2 applies q2 first, then q1; q * v rotates the vector v. Angles are in degrees.
// Euler angles (x, y, z) rotate about the world z axis first, then about x, then about y:
// Euler(x, y, z) == AngleAxis(y, UP) * AngleAxis(x, RIGHT) * AngleAxis(z, FORWARD).
//   Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::FORWARD == Vector3::RIGHT
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static const Quaternion IDENTITY;

    // angle degrees about axis (normalised here); a zero axis gives the identity.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    static Quaternion Euler(float xAngle, float yAngle, float zAngle);
    static Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }
    // The Euler angles of this rotation, each in [0, 360). At x = +-90 degrees, where y and z turn
    // about the same axis, z is 0 and y carries the whole turn.
    Vector3 EulerAngles() const;

    // The rotation whose forward axis points along `forward` and whose up axis lies in the plane of
    // forward and `upwards`, as close to upwards as possible. When upwards is parallel to forward,
    // the shortest turn from the world forward axis onto `forward`. A zero forward vector logs a
    // warning and gives the identity.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::UP);

    // The conjugate: the inverse of a unit quaternion.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees of the turn from a to b, 0 to 180.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; Lerp clamps t to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

    // q scaled to length 1; the identity when q has no length.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(const Quaternion& rotation, const Vector3& point);
    constexpr Quaternion& operator*=(const Quaternion& other) { return *this = *this * other; }
    // Equal when they are the same rotation up to rounding: Dot(a, b) > 0.999999.
    friend bool operator==(const Quaternion& a, const Quaternion& b);
};

inline constexpr Quaternion Quaternion::IDENTITY{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
