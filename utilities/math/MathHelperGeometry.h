#pragma once

#include "utilities/engine/SimpleTransform.h"

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// The vector half of the math helpers (MathHelper.h has the scalar half): angles and axes, composing
// and inverting poses, projecting, clipping and rotating vectors, the size of boxes after a transform
// (engine transform, 4x4 matrix or SimpleTransform), planes under a transform, and the turning-circle
// helpers. Angles are in radians unless degrees are said; axes passed as unit vectors are not normalised.
namespace BraskEngine::MathHelper {

// The angle in degrees from v1 to v2, signed like normal . (v1 x v2).
float GetAngle(const engine::Vector3& v1, const engine::Vector3& v2, const engine::Vector3& normal);
// The axis and the angle (0..pi) of the turn from A to B; parallel and opposite vectors give the axis
// (1, 0, 0) and 0.
float GetAxisAndAngle(const engine::Vector3& fromVecA, const engine::Vector3& toVecB, engine::Vector3& axis);
// angle = 2 acos(w); the axis (1, 0, 0) when the turn has none.
void QuaternionToAxisAngleRad(engine::Quaternion q, engine::Vector3& axis, float& angle);
// The images of the unit axes under quat, not normalised.
void GetAxesFromQuaternion(const engine::Quaternion& quat, engine::Vector3& right, engine::Vector3& up,
                           engine::Vector3& forward);
// The box-local corner (each component +-1) furthest along direction; zero counts as +1.
engine::Vector3 GetBoxMaxCorner(const engine::Quaternion& boxRot, const engine::Vector3& direction);
engine::Quaternion GetRelativeQuaternion(const engine::Quaternion& from, const engine::Quaternion& to);
// The pose B given in A's frame, in A's parent frame.
void CombineTransforms(const engine::Vector3& posA, const engine::Quaternion& rotA, const engine::Vector3& posB,
                       const engine::Quaternion& rotB, engine::Vector3& posR, engine::Quaternion& rotR);
void InvertTransform(const engine::Vector3& pos, const engine::Quaternion& rot, engine::Vector3& invPos,
                     engine::Quaternion& invRot);

engine::Vector3 ProjectVector3(const engine::Vector3& v, const engine::Vector3& axis);
engine::Vector2 ProjectVector2(engine::Vector2 v, engine::Vector2 axis);
engine::Vector3 ClipVector3(const engine::Vector3& v, const engine::Vector3& axis);
engine::Vector2 ClipVector2(engine::Vector2 v, engine::Vector2 axis);
engine::Vector3 RotateVector3(const engine::Vector3& v, const engine::Vector3& axis, float angle);
engine::Vector2 RotateVector2(engine::Vector2 v, float angle);
// The half size of the axis-aligned box around a box of half size e turned by angle.
engine::Vector2 RotateExtents2(engine::Vector2 e, float angle);
float Vector2Cross(engine::Vector2 a, engine::Vector2 b);
engine::Vector2 Vector2Perp(engine::Vector2 a);
// A unit vector at right angles to a; zero for the zero vector.
engine::Vector3 GeneratePerpVector3(const engine::Vector3& a);
// a x (b x c).
engine::Vector3 TripleProduct(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);
// The steepest uphill direction on ground with the unit normal groundNormal.
engine::Vector3 GetUphillVector(const engine::Vector3& groundNormal);
// (sin a, cos a, 0) with a = 360 u radians for a uniform u of the shared random stream.
engine::Vector3 RandomOnUnitCircle();

// Half sizes of the axis-aligned box around a box of half size e after the transform.
engine::Vector3 TransformExtents(const engine::Transform& tm, const engine::Vector3& e);
engine::Vector3 TransformExtents(const engine::Matrix4x4& m, const engine::Vector3& e);
engine::Vector3 TransformExtents(const SimpleTransform& st, const engine::Vector3& e);
engine::Bounds TransformBounds(const engine::Transform& tm, const engine::Bounds& b);
engine::Bounds TransformBounds(const engine::Matrix4x4& m, const engine::Bounds& b);
engine::Bounds TransformBounds(const SimpleTransform& st, const engine::Bounds& b);
// Through the transposed 3x3 block: undoes the rotation, not the scale.
engine::Vector3 InverseTransformExtents(const engine::Transform& tm, const engine::Vector3& e);
engine::Vector3 InverseTransformExtents(const SimpleTransform& st, const engine::Vector3& e);
engine::Bounds InverseTransformBounds(const engine::Transform& tm, const engine::Bounds& b);
engine::Bounds InverseTransformBounds(const SimpleTransform& st, const engine::Bounds& b);
float ExtentInDirection(engine::Vector2 extents, engine::Vector2 direction);
float ExtentInDirection(const engine::Vector3& extents, const engine::Vector3& direction);
// The plane carried through the transform, or back; a null transform gives the plane unchanged.
engine::Plane TransformPlane(const engine::Transform* tm, const engine::Plane& plane);
engine::Plane InverseTransformPlane(const engine::Transform* tm, const engine::Plane& plane);

// Turning circles from the pose (originPosition, originRotation), facing its forward axis, through
// destinationPosition: the radius (infinite straight ahead), the centre on the pose's left or right,
// the arc length (infinite with an infinite radius), and speed limits.
float GetCircleRadius(const engine::Vector3& originPosition, const engine::Quaternion& originRotation,
                      const engine::Vector3& destinationPosition);
engine::Vector3 GetCircleCenter(const engine::Vector3& originPosition, const engine::Quaternion& originRotation,
                                const engine::Vector3& destinationPosition);
float GetArcDistance(const engine::Vector3& originPosition, const engine::Quaternion& originRotation,
                     const engine::Vector3& destinationPosition);
float GetCircleRadius(float maxSpeed, float grip, float gravity);
// An infinite or undefined radius counts as 10000.
float GetMaxSpeed(float radius, float grip, float gravity);
// The lower of the cornering limit and the braking allowance arc * deceleration + destinationSpeed,
// at least 1.
float GetMaxSpeed(const engine::Vector3& originPosition, const engine::Quaternion& originRotation,
                  const engine::Vector3& destinationPosition, float destinationSpeed, float grip, float deceleration,
                  float gravity);

}  // namespace BraskEngine::MathHelper
