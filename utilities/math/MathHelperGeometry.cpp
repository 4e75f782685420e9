/*
 * Works on directions, rotations, box sizes, planes and turning circles. Box functions move the
 * centre as a point and build the half size from absolute axis components, which gives an
 * axis-aligned box again. Their Transform, matrix and SimpleTransform overloads differ in where
 * the axes come from. The speed functions build on the circle functions, where a straight path has
 * an infinite radius. Some functions use radians and others degrees, so check the unit before
 * combining them.
 */
#include "utilities/math/MathHelperGeometry.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "utilities/math/MathHelper.h"

#include <cmath>

namespace BraskEngine::MathHelper {

using engine::Bounds;
using engine::Mathf;
using engine::Matrix4x4;
using engine::Plane;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
// An infinite or undefined turning radius counts as this one.
constexpr float STRAIGHT_LINE_RADIUS = 10000.0f;

// The engine's Min and Max: the second value unless the comparison holds, so a not-a-number second
// value comes through.
float MinOf(float a, float b) { return a < b ? a : b; }
float MaxOf(float a, float b) { return a > b ? a : b; }

// The upper three elements of a matrix column: the image of one unit axis.
Vector3 ColumnOf(const Matrix4x4& m, int column) { return {m(0, column), m(1, column), m(2, column)}; }

// The half size of the axis-aligned box around a box of half size e whose axes map to r, u and f:
// component i is |e.x r_i| + |e.y u_i| + |e.z f_i|.
Vector3 ExtentsThroughAxes(const Vector3& e, const Vector3& r, const Vector3& u, const Vector3& f) {
    // Absolute values keep contributions of opposite sign from cancelling. Half size (2, 1, 1)
    // turned a quarter about z has r = (0, 1, 0) and u = (-1, 0, 0), which gives (1, 2, 1).
    return {std::fabs(e.x * r.x) + std::fabs(e.y * u.x) + std::fabs(e.z * f.x),
            std::fabs(e.x * r.y) + std::fabs(e.y * u.y) + std::fabs(e.z * f.y),
            std::fabs(e.x * r.z) + std::fabs(e.y * u.z) + std::fabs(e.z * f.z)};
}

// The same through the transposed axes (undoing a rotation): component i is |e . axis_i| term by term.
Vector3 ExtentsAlongAxes(const Vector3& e, const Vector3& r, const Vector3& u, const Vector3& f) {
    return {std::fabs(e.x * r.x) + std::fabs(e.y * r.y) + std::fabs(e.z * r.z),
            std::fabs(e.x * u.x) + std::fabs(e.y * u.y) + std::fabs(e.z * u.z),
            std::fabs(e.x * f.x) + std::fabs(e.y * f.y) + std::fabs(e.z * f.z)};
}

}  // namespace

// Gives the signed angle in degrees about normal, which must be a unit vector perpendicular to
// both inputs; their lengths cancel in atan2. Forward to right about up gives +90.
float GetAngle(const Vector3& v1, const Vector3& v2, const Vector3& normal) {
    return std::atan2(Vector3::Dot(normal, Vector3::Cross(v1, v2)), Vector3::Dot(v1, v2)) * Mathf::RAD2DEG;
}

float GetAxisAndAngle(const Vector3& fromVecA, const Vector3& toVecB, Vector3& axis) {
    // One square root serves both lengths. Neither vector may be zero, since the inverse of the
    // product scales the cross and dot products to sine and cosine. The angle returned is in
    // radians, unlike GetAngle.
    const float lengths = std::sqrt(fromVecA.SqrMagnitude() * toVecB.SqrMagnitude());
    const Vector3 w = Vector3::Cross(fromVecA, toVecB) * (1.0f / lengths);
    const float s = w.Magnitude();
    if (s == 0.0f) {
        axis = Vector3::RIGHT;
        return 0.0f;
    }
    axis = w * (1.0f / s);
    return std::atan2(s, Vector3::Dot(fromVecA, toVecB) * (1.0f / lengths));
}

void QuaternionToAxisAngleRad(Quaternion q, Vector3& axis, float& angle) {
    // Rounding can push w slightly past 1, where acos returns NaN, so such a quaternion is
    // normalised first.
    if (std::fabs(q.w) > 1.0f) q = Quaternion::Normalize(q);
    angle = 2.0f * std::acos(q.w);
    const float r = std::sqrt(1.0f - q.w * q.w);
    // w is the cosine of half the angle, so r is its sine and the length of the vector part. Near
    // zero rotation that is too small to divide by, and any axis will do.
    axis = r > 0.0001f ? Vector3{q.x, q.y, q.z} / r : Vector3::RIGHT;
}

void GetAxesFromQuaternion(const Quaternion& quat, Vector3& right, Vector3& up, Vector3& forward) {
    const float x = quat.x, y = quat.y, z = quat.z, w = quat.w;
    // These are the columns of the rotation matrix, valid for a unit quaternion. A quarter turn
    // about y, with y and w about 0.7071, gives right = (0, 0, -1) and forward = (1, 0, 0).
    right = {1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * x * y + 2.0f * z * w, 2.0f * x * z - 2.0f * y * w};
    up = {2.0f * x * y - 2.0f * z * w, 1.0f - 2.0f * x * x - 2.0f * z * z, 2.0f * y * z + 2.0f * x * w};
    forward = {2.0f * x * z + 2.0f * y * w, 2.0f * y * z - 2.0f * x * w, 1.0f - 2.0f * x * x - 2.0f * y * y};
}

Vector3 GetBoxMaxCorner(const Quaternion& boxRot, const Vector3& direction) {
    Vector3 right;
    Vector3 up;
    Vector3 forward;
    GetAxesFromQuaternion(boxRot, right, up, forward);
    // The signs refer to the box's own axes, not the world's: multiplied by the half size they
    // give the corner farthest along direction.
    return {Mathf::Sign(Vector3::Dot(direction, right)), Mathf::Sign(Vector3::Dot(direction, up)),
            Mathf::Sign(Vector3::Dot(direction, forward))};
}

Quaternion GetRelativeQuaternion(const Quaternion& from, const Quaternion& to) {
    return Quaternion::Inverse(from) * to;
}

void CombineTransforms(const Vector3& posA, const Quaternion& rotA, const Vector3& posB, const Quaternion& rotB,
                       Vector3& posR, Quaternion& rotR) {
    // B is given in A's frame. The position is written first and the second line reads only
    // rotations, so rotR may be the same variable as rotA.
    posR = posA + rotA * posB;
    rotR = rotA * rotB;
}

void InvertTransform(const Vector3& pos, const Quaternion& rot, Vector3& invPos, Quaternion& invRot) {
    invRot = Quaternion::Inverse(rot);
    invPos = invRot * -pos;
}

// axis must be a unit vector here and in the three functions below. Projection and clip add up to
// v: (3, 4, 0) along (1, 0, 0) splits into (3, 0, 0) and (0, 4, 0).
Vector3 ProjectVector3(const Vector3& v, const Vector3& axis) { return axis * Vector3::Dot(v, axis); }
Vector2 ProjectVector2(Vector2 v, Vector2 axis) { return axis * Vector2::Dot(v, axis); }
Vector3 ClipVector3(const Vector3& v, const Vector3& axis) { return v - axis * Vector3::Dot(v, axis); }
Vector2 ClipVector2(Vector2 v, Vector2 axis) { return v - axis * Vector2::Dot(v, axis); }

Vector3 RotateVector3(const Vector3& v, const Vector3& axis, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Rodrigues' formula, in radians and about a unit axis: the part along the axis stays and the
    // rest turns. The minus sign belongs to the order Cross(v, axis); swapping the operands would
    // reverse the turn.
    return v * c + axis * (Vector3::Dot(v, axis) * (1.0f - c)) - s * Vector3::Cross(v, axis);
}

Vector2 RotateVector2(Vector2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.y * c + v.x * s};
}

Vector2 RotateExtents2(Vector2 e, float angle) {
    const float c = std::fabs(std::cos(angle));
    const float s = std::fabs(std::sin(angle));
    return {e.x * c + e.y * s, e.y * c + e.x * s};
}

float Vector2Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
Vector2 Vector2Perp(Vector2 a) { return {-a.y, a.x}; }

Vector3 GeneratePerpVector3(const Vector3& a) {
    // The reference is an axis other than the one on which a is largest, so the cross product
    // cannot vanish for a non-zero a: (0, 2, 0) picks RIGHT and gives (0, 0, 1).
    const float x = std::fabs(a.x);
    const float y = std::fabs(a.y);
    const float z = std::fabs(a.z);
    Vector3 reference;
    if (x > y) {
        reference = x > z ? Vector3::FORWARD : Vector3::UP;
    } else {
        reference = y > z ? Vector3::RIGHT : Vector3::UP;
    }
    return Vector3::Cross(reference, a).Normalized();
}

Vector3 TripleProduct(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Equals a x (b x c), expanded into two dot products.
    return b * Vector3::Dot(a, c) - c * Vector3::Dot(a, b);
}

Vector3 GetUphillVector(const Vector3& groundNormal) {
    // Removing from UP its part along the unit normal leaves the steepest direction within the
    // slope: (0.6, 0.8, 0) gives (-0.8, 0.6, 0).
    return (Vector3::UP - groundNormal * groundNormal.y).Normalized();
}

Vector3 RandomOnUnitCircle() {
    // 360 u is taken as radians as it stands: the point is uniform on the circle all the same.
    const float a = 360.0f * engine::Random::Value();
    return {std::sin(a), std::cos(a), 0.0f};
}

Vector3 TransformExtents(const engine::Transform& tm, const Vector3& e) {
    return TransformExtents(tm.LocalToWorldMatrix(), e);
}

Vector3 TransformExtents(const Matrix4x4& m, const Vector3& e) {
    // The columns carry the matrix's scale, so the half size grows with it; the translation in
    // column 3 has no bearing on a size.
    return ExtentsThroughAxes(e, ColumnOf(m, 0), ColumnOf(m, 1), ColumnOf(m, 2));
}

Vector3 TransformExtents(const SimpleTransform& st, const Vector3& e) {
    return ExtentsThroughAxes(e, st.right(), st.up(), st.forward());
}

Bounds TransformBounds(const engine::Transform& tm, const Bounds& b) {
    return {tm.TransformPoint(b.center), TransformExtents(tm, b.extents)};
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& b) {
    return {m.MultiplyPoint3x4(b.center), TransformExtents(m, b.extents)};
}

Bounds TransformBounds(const SimpleTransform& st, const Bounds& b) {
    return {st.TransformPoint(b.center), TransformExtents(st, b.extents)};
}

Vector3 InverseTransformExtents(const engine::Transform& tm, const Vector3& e) {
    const Matrix4x4 m = tm.LocalToWorldMatrix();
    return ExtentsAlongAxes(e, ColumnOf(m, 0), ColumnOf(m, 1), ColumnOf(m, 2));
}

Vector3 InverseTransformExtents(const SimpleTransform& st, const Vector3& e) {
    return ExtentsAlongAxes(e, st.right(), st.up(), st.forward());
}

Bounds InverseTransformBounds(const engine::Transform& tm, const Bounds& b) {
    return {tm.InverseTransformPoint(b.center), InverseTransformExtents(tm, b.extents)};
}

// Going out and back does not restore a turned box: half size (1, 1, 1) at 45 degrees about z
// becomes (1.414, 1.414, 1), and on the way back (2, 2, 1).
Bounds InverseTransformBounds(const SimpleTransform& st, const Bounds& b) {
    return {st.InverseTransformPoint(b.center), InverseTransformExtents(st, b.extents)};
}

float ExtentInDirection(Vector2 extents, Vector2 direction) {
    // With a unit direction this is the box's reach from its centre: (2, 1) along (0.6, 0.8) gives
    // 1.2 + 0.8 = 2.
    return std::fabs(extents.x * direction.x) + std::fabs(extents.y * direction.y);
}

float ExtentInDirection(const Vector3& extents, const Vector3& direction) {
    return std::fabs(extents.z * direction.z) +
           (std::fabs(extents.x * direction.x) + std::fabs(extents.y * direction.y));
}

Plane TransformPlane(const engine::Transform* tm, const Plane& plane) {
    if (tm == nullptr) return plane;
    // Points of the plane satisfy normal . p + distance = 0, so -distance * normal lies on it;
    // that point and the normal are moved separately.
    return Plane::FromNormalAndPoint(tm->TransformDirection(plane.normal),
                                     tm->TransformPoint(-plane.distance * plane.normal));
}

Plane InverseTransformPlane(const engine::Transform* tm, const Plane& plane) {
    if (tm == nullptr) return plane;
    return Plane::FromNormalAndPoint(tm->InverseTransformDirection(plane.normal),
                                     tm->InverseTransformPoint(-plane.distance * plane.normal));
}

float GetCircleRadius(const Vector3& originPosition, const Quaternion& originRotation,
                      const Vector3& destinationPosition) {
    const Vector3 toDestination = destinationPosition - originPosition;
    const float theta = Vector3::Angle(originRotation * Vector3::FORWARD, toDestination) * DEGREES_TO_RADIANS;
    const float distance = toDestination.Magnitude();
    // A theta of 0 makes the sine 0 and the result infinite for a destination at some distance,
    // which the callers below test for.
    return std::fabs(distance * std::cos(theta) / std::sin(theta));
}

Vector3 GetCircleCenter(const Vector3& originPosition, const Quaternion& originRotation,
                        const Vector3& destinationPosition) {
    const float r = GetCircleRadius(originPosition, originRotation, destinationPosition);
    const float a =
        GetAngle(originRotation * Vector3::FORWARD, destinationPosition - originPosition, originRotation * Vector3::UP);
    return originPosition + r * (Mathf::Sign(a) * (originRotation * Vector3::LEFT));
}

float GetArcDistance(const Vector3& originPosition, const Quaternion& originRotation,
                     const Vector3& destinationPosition) {
    const float r = GetCircleRadius(originPosition, originRotation, destinationPosition);
    // An infinite radius would turn the centre into NaN, so a straight path leaves before it is
    // computed.
    if (!std::isfinite(r)) return Mathf::POSITIVE_INFINITY;
    const Vector3 c = GetCircleCenter(originPosition, originRotation, destinationPosition);
    return r * TAU * Vector3::Angle(originPosition - c, destinationPosition - c) / 360.0f;
}

float GetCircleRadius(float maxSpeed, float grip, float gravity) {
    // Solves speed^2 / r = grip * gravity for r; the absolute value accepts a negative gravity.
    // Speed 20, grip 1 and gravity -10 give 40, and GetMaxSpeed turns 40 back into 20.
    return std::fabs(maxSpeed * maxSpeed / (grip * gravity));
}

float GetMaxSpeed(float radius, float grip, float gravity) {
    if (!std::isfinite(radius)) radius = STRAIGHT_LINE_RADIUS;
    return std::sqrt(std::fabs(radius * grip * gravity));
}

float GetMaxSpeed(const Vector3& originPosition, const Quaternion& originRotation, const Vector3& destinationPosition,
                  float destinationSpeed, float grip, float deceleration, float gravity) {
    const float r = GetCircleRadius(originPosition, originRotation, destinationPosition);
    const float arc = GetArcDistance(originPosition, originRotation, destinationPosition);
    // The lower of the cornering limit and the braking allowance wins, with 1 as the floor: a
    // cornering limit of 20 against 5 * 2 + 4 = 14 gives 14. With an infinite arc and a positive
    // deceleration the cornering limit decides.
    return MaxOf(1.0f, MinOf(GetMaxSpeed(r, grip, gravity), arc * deceleration + destinationSpeed));
}

}  // namespace BraskEngine::MathHelper
