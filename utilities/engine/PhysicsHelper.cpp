/*
 * Computes contact impulses along one axis, tests boxes and rays for contact, and gathers joints
 * with their bodies. The impulse formulas divide a wanted change of velA - velB by the sum of the
 * inverse masses; braking and friction share one cancelling impulse and differ only in the limit
 * they clamp it to. No state is kept between calls, and results beyond the return value go out
 * through reference parameters.
 */
#include "utilities/engine/PhysicsHelper.h"

#include "utilities/collections/CollectionExtensions.h"
#include "utilities/math/MathHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace BraskPhysics::PhysicsHelper {

using engine::Vector2;
using engine::Vector3;

namespace {

// With inverse masses of 1 and speeds 2 and 0 this is -1, which brings both bodies to speed 1.
float CancellingImpulse(float invMassA, float invMassB, float velA, float velB) {
    return (velB - velA) / (invMassA + invMassB);
}

}  // namespace

float CalculateRequiredImpulse(float invMassA, float invMassB, float velA, float velB, float wantSpeedDelta) {
    return (wantSpeedDelta - (velA - velB)) / (invMassA + invMassB);
}

float CalculateCollisionImpulse(float invMassA, float invMassB, float velA, float velB, float bounce) {
    // A bounce of 0 only cancels the relative speed, and 1 reverses it in full.
    return -(1.0f + bounce) * (velA - velB) / (invMassA + invMassB);
}

float CalculateBrakingImpulse(float invMassA, float invMassB, float velA, float velB, float maxImpulse) {
    return engine::Mathf::Clamp(CancellingImpulse(invMassA, invMassB, velA, velB), -maxImpulse, maxImpulse);
}

float CalculateFrictionImpulse(float invMassA, float invMassB, float velA, float velB, float normalImpulse,
                               float frictionCoeff) {
    // The absolute value keeps the clamp bounds in order whatever the sign of the normal impulse.
    const float limit = std::fabs(normalImpulse * frictionCoeff);
    return engine::Mathf::Clamp(CancellingImpulse(invMassA, invMassB, velA, velB), -limit, limit);
}

bool DoBoundsCollisionTest(const engine::Bounds& boundsA, const engine::Bounds& boundsB, Vector3& normal,
                           float& penetration) {
    normal = Vector3::ZERO;
    const Vector3 minA = boundsA.Min();
    const Vector3 maxA = boundsA.Max();
    const Vector3 minB = boundsB.Min();
    const Vector3 maxB = boundsB.Max();
    // Entry i is how far A must move along DIRECTIONS[i] to clear B, so both arrays must keep the
    // same order. If A spans y 0 to 2 and B spans 1.5 to 4, up costs 4 and down 0.5.
    const std::array<float, 6> overlaps{maxB.y - minA.y, maxA.y - minB.y, maxA.x - minB.x,
                                        maxB.x - minA.x, maxB.z - minA.z, maxA.z - minB.z};
    static constexpr std::array<Vector3, 6> DIRECTIONS{Vector3::UP,    Vector3::DOWN,    Vector3::LEFT,
                                                       Vector3::RIGHT, Vector3::FORWARD, Vector3::BACK};
    size_t smallest = 0;
    for (size_t i = 1; i < overlaps.size(); ++i) {
        if (overlaps[i] < overlaps[smallest]) smallest = i;
    }
    penetration = overlaps[smallest];
    normal = DIRECTIONS[smallest];
    return penetration >= 0.0f;
}

bool DoRayCircleTest(Vector2 rayStart, Vector2 rayDir, Vector2 circlePos, float circleRadius, float& rayHitDist) {
    const Vector2 d = rayStart - circlePos;
    float r1 = 0.0f;
    float r2 = 0.0f;
    // Solves |d + t rayDir| = circleRadius for t, squared. A start at (-3, 0), direction (1, 0)
    // and a unit circle at the origin give t^2 - 6t + 8 = 0, with roots 2 and 4, of which 2 is
    // taken.
    if (!BraskEngine::MathHelper::SolveQuadratic(rayDir.SqrMagnitude(), 2.0f * Vector2::Dot(d, rayDir),
                                                 d.SqrMagnitude() - circleRadius * circleRadius, r1, r2)) {
        rayHitDist = 0.0f;
        return false;
    }
    const float t = r1 < r2 ? r1 : r2;
    // Set before the range test, so a hit refused for lying too far behind still leaves its
    // negative root here.
    rayHitDist = t;
    if (t < -circleRadius) return false;
    if (t < 0.0f) rayHitDist = 0.0f;
    return true;
}

void GetJointsAndTheirRigidbodies(std::vector<engine::Joint*>& joints, std::vector<engine::Rigidbody*>& rigidbodies,
                                  int layerMask) {
    joints = engine::FindObjectsOfType<engine::Joint>();
    rigidbodies.clear();
    BraskEngine::CollectionExtensions::SetCount(rigidbodies, static_cast<int>(joints.size()));
    // As unsigned, the default of -1 becomes a mask with all bits set.
    const auto mask = static_cast<uint32_t>(layerMask);
    // Runs from the end so that an erase shifts only entries already handled. Erasing from both
    // lists at the same index keeps each body beside its joint.
    for (size_t i = joints.size(); i-- > 0;) {
        const engine::GameObject& object = joints[i]->GetGameObject();
        if ((mask & (uint32_t{1} << object.GetLayer())) != 0) {
            rigidbodies[i] = object.GetComponent<engine::Rigidbody>();
        } else {
            joints.erase(joints.begin() + static_cast<std::ptrdiff_t>(i));
            rigidbodies.erase(rigidbodies.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace BraskPhysics::PhysicsHelper
