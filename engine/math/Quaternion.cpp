#include "engine/math/Quaternion.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Dot products above this count as the same rotation.
constexpr float SAME_ROTATION_DOT = 1.0f - 0.000001f;
// Closer than this, spherical interpolation falls back to the (then equivalent) linear one.
constexpr float SLERP_LINEAR_DOT = 0.9995f;
// Below this cosine of the x angle (above float noise, which is about 3e-7) the Euler decomposition
// treats y and z as one turn; the rotation it then describes is off by at most that many radians.
constexpr double GIMBAL_LOCK_COS = 1e-5;

// The rotation matrix of q, m[row][column], in the precision T.
template <class T>
struct RotationMatrix {
    T m[3][3];

    explicit RotationMatrix(const Quaternion& q) {
        const T x = q.x, y = q.y, z = q.z, w = q.w;
        const T xx = x * x * 2, yy = y * y * 2, zz = z * z * 2;
        const T xy = x * y * 2, xz = x * z * 2, yz = y * z * 2;
        const T wx = w * x * 2, wy = w * y * 2, wz = w * z * 2;
        m[0][0] = 1 - (yy + zz), m[0][1] = xy - wz, m[0][2] = xz + wy;
        m[1][0] = xy + wz, m[1][1] = 1 - (xx + zz), m[1][2] = yz - wx;
        m[2][0] = xz - wy, m[2][1] = yz + wx, m[2][2] = 1 - (xx + yy);
    }
};

// weightA * a + weightB * b, component-wise.
Quaternion Blend(const Quaternion& a, float weightA, const Quaternion& b, float weightB) {
    return {a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
            a.w * weightA + b.w * weightB};
}

// The rotation with the given orthonormal axes (the columns of its matrix).
Quaternion FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float trace = right.x + up.y + forward.z;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
    }
    if (right.x > up.y && right.x > forward.z) {
        const float s = std::sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
        return {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    }
    if (up.y > forward.z) {
        const float s = std::sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
        return {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    }
    const float s = std::sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
    return {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
}

// The shortest turn from the world forward axis onto the unit vector `direction`.
Quaternion TurnForwardOnto(const Vector3& direction) {
    const Vector3 axis = Vector3::Cross(Vector3::FORWARD, direction);
    if (axis.SqrMagnitude() > 0.0f) return Quaternion::AngleAxis(Vector3::Angle(Vector3::FORWARD, direction), axis);
    return direction.z > 0.0f ? Quaternion::IDENTITY : Quaternion::AngleAxis(180.0f, Vector3::UP);
}

float WrapDegrees(double radians) {
    const float wrapped = Mathf::Repeat(static_cast<float>(radians * (180.0 / std::numbers::pi)), 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 unit = axis.Normalized();
    if (unit.SqrMagnitude() == 0.0f) return IDENTITY;
    const float half = angle * Mathf::DEG2RAD * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xAngle, float yAngle, float zAngle) {
    return AngleAxis(yAngle, Vector3::UP) * AngleAxis(xAngle, Vector3::RIGHT) * AngleAxis(zAngle, Vector3::FORWARD);
}

Vector3 Quaternion::EulerAngles() const {
    // The matrix is Ry * Rx * Rz: m12 = -sin x, m02 / m22 = tan y, m10 / m11 = tan z.
    const RotationMatrix<double> r(Normalize(*this));
    const double cosX = std::hypot(r.m[0][2], r.m[2][2]);
    const double xAngle = std::atan2(-r.m[1][2], cosX);
    if (cosX < GIMBAL_LOCK_COS) {
        return {WrapDegrees(xAngle), WrapDegrees(std::atan2(-r.m[2][0], r.m[0][0])), 0.0f};
    }
    return {WrapDegrees(xAngle), WrapDegrees(std::atan2(r.m[0][2], r.m[2][2])),
            WrapDegrees(std::atan2(r.m[1][0], r.m[1][1]))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 unitForward = forward.Normalized();
    if (unitForward.SqrMagnitude() == 0.0f) {
        Log::Warning("[Quaternion] LookRotation: the forward vector is zero");
        return IDENTITY;
    }
    const Vector3 right = Vector3::Cross(upwards, unitForward).Normalized();
    if (right.SqrMagnitude() == 0.0f) return TurnForwardOnto(unitForward);
    return FromAxes(right, Vector3::Cross(unitForward, right), unitForward);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    return dot > SAME_ROTATION_DOT ? 0.0f : std::acos(dot) * 2.0f * Mathf::RAD2DEG;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosTheta = Dot(a, b);
    const float side = cosTheta < 0.0f ? -1.0f : 1.0f;
    cosTheta *= side;
    if (cosTheta > SLERP_LINEAR_DOT) return Normalize(Blend(a, 1.0f - t, b, t * side));
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    return Normalize(Blend(a, std::sin((1.0f - t) * theta) / sinTheta, b, side * std::sin(t * theta) / sinTheta));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float side = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize(Blend(a, 1.0f - t, b, t * side));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < Mathf::EPSILON) return IDENTITY;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
    const RotationMatrix<float> r(rotation);
    return {r.m[0][0] * point.x + r.m[0][1] * point.y + r.m[0][2] * point.z,
            r.m[1][0] * point.x + r.m[1][1] * point.y + r.m[1][2] * point.z,
            r.m[2][0] * point.x + r.m[2][1] * point.y + r.m[2][2] * point.z};
}

bool operator==(const Quaternion& a, const Quaternion& b) { return Quaternion::Dot(a, b) > SAME_ROTATION_DOT; }

}  // namespace engine
