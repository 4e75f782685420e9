#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Joint;
class Rigidbody;
}  // namespace engine

// Formulas for a hand-written contact solver, one axis at a time: an impulse j changes body A's momentum
// by j and body B's by -j, so the relative speed velA - velB changes by j (invMassA + invMassB). Two
// immovable bodies (both inverse masses 0) have no impulse: the formulas divide by zero.
//   float j = BraskPhysics::PhysicsHelper::CalculateCollisionImpulse(1, 1, 2, 0, 1);  // -2
namespace BraskPhysics::PhysicsHelper {

// The impulse that makes the relative speed equal wantSpeedDelta.
float CalculateRequiredImpulse(float invMassA, float invMassB, float velA, float velB, float wantSpeedDelta);
// The impulse that reverses the relative speed, scaled by the restitution `bounce`.
float CalculateCollisionImpulse(float invMassA, float invMassB, float velA, float velB, float bounce);
// The impulse that cancels the relative speed, within [-maxImpulse, maxImpulse].
float CalculateBrakingImpulse(float invMassA, float invMassB, float velA, float velB, float maxImpulse);
// The cancelling impulse within the Coulomb limit |normalImpulse frictionCoeff|.
float CalculateFrictionImpulse(float invMassA, float invMassB, float velA, float velB, float normalImpulse,
                               float frictionCoeff);

// True when the boxes overlap or touch; penetration is the smallest overlap along the axes and normal
// the direction in which A leaves B that way (up, down, left, right, forward, back: the first of equal
// overlaps in that order). Boxes apart still get the smallest (negative) overlap and its direction.
bool DoBoundsCollisionTest(const engine::Bounds& boundsA, const engine::Bounds& boundsB, engine::Vector3& normal,
                           float& penetration);
// True when the 2-D ray meets the circle no further than a radius behind its start; rayHitDist is the
// nearer root in units of rayDir's length (0 when the start is inside or just past the near edge).
bool DoRayCircleTest(engine::Vector2 rayStart, engine::Vector2 rayDir, engine::Vector2 circlePos, float circleRadius,
                     float& rayHitDist);

// Every joint on the active objects of the loaded scenes whose object's layer is in layerMask (bit
// 1 << layer), in the engine's order, and beside each the rigid body on the joint's own object (null
// when it has none). Both lists are replaced.
void GetJointsAndTheirRigidbodies(std::vector<engine::Joint*>& joints, std::vector<engine::Rigidbody*>& rigidbodies,
                                  int layerMask = -1);

}  // namespace BraskPhysics::PhysicsHelper
