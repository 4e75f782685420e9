/*
 * Checks the geometric helpers: angles and axes, quaternions, poses, projections, extents, bounds,
 * planes and turning circles. Pure functions are called directly, while those that take an engine
 * transform use a fixture that owns an engine and places objects on request. Turns of 90 degrees
 * about y recur because their result can be read off by hand: +z goes to +x, and +x goes to -z.
 * Several helpers answer through output parameters, and tests reuse those variables between calls,
 * so a stale value has to be ruled out where two expected results are equal.
 */
#include "tests/utilities/math/MathTestSupport.h"
#include "utilities/engine/SimpleTransform.h"
#include "utilities/math/MathHelperGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

namespace MathHelper = BraskEngine::MathHelper;
using BraskEngine::SimpleTransform;
using engine::Bounds;
using engine::Plane;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using math_helper_test::Near;
using math_helper_test::SameRotation;

// A quarter turn in radians. The axis, quaternion and rotation helpers work in radians, while
// GetAngle and the engine's Euler and AngleAxis work in degrees, so the two must not be mixed.
constexpr float HALF_PI = std::numbers::pi_v<float> / 2.0f;
constexpr float INF = std::numeric_limits<float>::infinity();

// The sign comes from the normal: seen along +y, turning from +z to +x is positive. Swapping the
// two vectors or flipping the normal changes the sign, so callers must keep both in a fixed order.
TEST(MathHelperGeometryTests, SignedAnglesFollowTheNormal) {
    EXPECT_FLOAT_EQ(MathHelper::GetAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f);
    EXPECT_FLOAT_EQ(MathHelper::GetAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(MathHelper::GetAngle({0, 0, 1}, {1, 0, 0}, {0, -1, 0}), -90.0f);
    EXPECT_NEAR(MathHelper::GetAngle({1, 0, 0}, {1, 0, 1}, {0, 1, 0}), -45.0f, 1e-5f);
}

TEST(MathHelperGeometryTests, AxisAndAngleOfTwoVectors) {
    Vector3 axis;
    EXPECT_FLOAT_EQ(MathHelper::GetAxisAndAngle({1, 0, 0}, {0, 1, 0}, axis), HALF_PI);
    EXPECT_TRUE(Near(axis, {0, 0, 1}));
    EXPECT_FLOAT_EQ(MathHelper::GetAxisAndAngle({0, 3, 0}, {0, 0, 2}, axis), HALF_PI);  // lengths do not matter
    EXPECT_TRUE(Near(axis, {1, 0, 0}));
    // Parallel and opposite vectors both have no cross product: axis x, angle 0 (not pi for opposite ones).
    EXPECT_FLOAT_EQ(MathHelper::GetAxisAndAngle({2, 0, 0}, {1, 0, 0}, axis), 0.0f);
    EXPECT_TRUE(Near(axis, {1, 0, 0}));
    // Cleared because the previous call already left (1, 0, 0) here; otherwise the check below
    // would pass even if the axis were not written.
    axis = Vector3::ZERO;
    EXPECT_FLOAT_EQ(MathHelper::GetAxisAndAngle({1, 0, 0}, {-1, 0, 0}, axis), 0.0f);
    EXPECT_TRUE(Near(axis, {1, 0, 0}));
    // A zero vector has no direction, and the result is NaN in both the angle and the axis.
    // Callers have to rule out zero lengths beforehand.
    EXPECT_TRUE(std::isnan(MathHelper::GetAxisAndAngle({0, 0, 0}, {1, 0, 0}, axis)));
    EXPECT_TRUE(std::isnan(axis.x));
}

TEST(MathHelperGeometryTests, QuaternionAxesAndAxisAngle) {
    Vector3 axis;
    // Starts at a value the function cannot return here, so that the 0 has to be written by the
    // call.
    float angle = -1.0f;
    MathHelper::QuaternionToAxisAngleRad(Quaternion::IDENTITY, axis, angle);
    // No rotation has no axis of its own; x is given, so that the caller still gets a usable unit
    // vector.
    EXPECT_FLOAT_EQ(angle, 0.0f);
    EXPECT_TRUE(Near(axis, {1, 0, 0}));
    MathHelper::QuaternionToAxisAngleRad(Quaternion::AngleAxis(90, Vector3::UP), axis, angle);
    EXPECT_NEAR(angle, HALF_PI, 1e-5f);
    EXPECT_TRUE(Near(axis, {0, 1, 0}));
    // The arc cosine of a w of 2 would be NaN, so the angle of 0 depends on normalising first.
    MathHelper::QuaternionToAxisAngleRad({0, 0, 0, 2}, axis, angle);  // |w| > 1: normalised first
    EXPECT_FLOAT_EQ(angle, 0.0f);

    Vector3 right;
    Vector3 up;
    Vector3 forward;
    MathHelper::GetAxesFromQuaternion(Quaternion::Euler(0, 90, 0), right, up, forward);
    EXPECT_TRUE(Near(right, {0, 0, -1}));
    EXPECT_TRUE(Near(up, {0, 1, 0}));
    EXPECT_TRUE(Near(forward, {1, 0, 0}));
    // Here the input is used as it is, and the axes come out stretched: with x = w = 1, up is (0,
    // 1 - 2 * 1, 2 * 1 * 1) = (0, -1, 2), of length 2.24 and not 1. Callers must pass unit
    // quaternions to get unit axes.
    MathHelper::GetAxesFromQuaternion({1, 0, 0, 1}, right, up, forward);  // not normalised
    EXPECT_TRUE(Near(right, {1, 0, 0}));
    EXPECT_TRUE(Near(up, {0, -1, 2}));
    EXPECT_TRUE(Near(forward, {0, -2, -1}));

    // The result holds one sign for each local axis of the box, telling which corner lies farthest
    // along the direction. An axis at right angles to the direction gives +1, not 0. For the last
    // case the turned right axis is (0, 0, -1), which points against (0, 0, 1), hence the -1 in x.
    EXPECT_TRUE(Near(MathHelper::GetBoxMaxCorner(Quaternion::IDENTITY, {0, -1, 0}), {1, -1, 1}));
    EXPECT_TRUE(Near(MathHelper::GetBoxMaxCorner(Quaternion::Euler(0, 90, 0), {1, 0, 0}), {1, 1, 1}));
    EXPECT_TRUE(Near(MathHelper::GetBoxMaxCorner(Quaternion::Euler(0, 90, 0), {0, 0, 1}), {-1, 1, 1}));
}

TEST(MathHelperGeometryTests, PosesComposeAndInvert) {
    const Quaternion a = Quaternion::Euler(0, 90, 0);
    const Quaternion b = Quaternion::Euler(30, 0, 10);
    // The relative rotation goes on the right: a followed by it in a's own frame gives b.
    EXPECT_TRUE(SameRotation(a * MathHelper::GetRelativeQuaternion(a, b), b));

    Vector3 position;
    Quaternion rotation;
    // The second pose is read in the frame of the first: (0, 0, 1) turned by a becomes (1, 0, 0),
    // and adding the first position gives (2, 0, 0).
    MathHelper::CombineTransforms({1, 0, 0}, a, {0, 0, 1}, Quaternion::IDENTITY, position, rotation);
    EXPECT_TRUE(Near(position, {2, 0, 0}));
    EXPECT_TRUE(SameRotation(rotation, a));

    Vector3 invPos;
    Quaternion invRot;
    // The inverse position is turned as well as negated: turning (1, 2, 3) back by 90 degrees
    // gives (-3, 2, 1), and the negative of that is (3, -2, -1). Combining the pose with its
    // inverse must then give the identity.
    MathHelper::InvertTransform({1, 2, 3}, a, invPos, invRot);
    EXPECT_TRUE(Near(invPos, {3, -2, -1}));
    MathHelper::CombineTransforms({1, 2, 3}, a, invPos, invRot, position, rotation);
    EXPECT_TRUE(Near(position, {0, 0, 0}));
    EXPECT_TRUE(SameRotation(rotation, Quaternion::IDENTITY));
}

// Projecting keeps the part along the axis and clipping keeps the rest, so for a unit axis the two
// add up to the input: (0, 3, 0) + (2, 0, 4) = (2, 3, 4). With the axis (0, 2, 0) the dot product
// is 6 and the result 6 * 2 = 12, which breaks that sum.
TEST(MathHelperGeometryTests, ProjectClipAndRotateVectors) {
    EXPECT_TRUE(Near(MathHelper::ProjectVector3({2, 3, 4}, {0, 1, 0}), {0, 3, 0}));
    EXPECT_TRUE(Near(MathHelper::ClipVector3({2, 3, 4}, {0, 1, 0}), {2, 0, 4}));
    EXPECT_TRUE(Near(MathHelper::ProjectVector3({2, 3, 4}, {0, 2, 0}), {0, 12, 0}));  // the axis is not normalised
    EXPECT_TRUE(Near(MathHelper::ProjectVector2({2, 3}, {1, 0}), {2, 0}));
    EXPECT_TRUE(Near(MathHelper::ClipVector2({2, 3}, {1, 0}), {0, 3}));
    EXPECT_TRUE(Near(MathHelper::RotateVector3({1, 0, 0}, {0, 1, 0}, HALF_PI), {0, 0, -1}));
    EXPECT_TRUE(Near(MathHelper::RotateVector3({0, 2, 0}, {0, 1, 0}, 1.0f), {0, 2, 0}));
    EXPECT_TRUE(Near(MathHelper::RotateVector2({1, 0}, HALF_PI), {0, 1}));
    EXPECT_TRUE(Near(MathHelper::RotateExtents2({2, 1}, HALF_PI), {1, 2}));
    // Rotated extents describe the upright box around the turned one, so they can grow: at 45
    // degrees both sides become (2 + 1) * 0.7071 = 2.1213.
    EXPECT_TRUE(Near(MathHelper::RotateExtents2({2, 1}, HALF_PI / 2.0f), {2.1213203f, 2.1213203f}));
    EXPECT_FLOAT_EQ(MathHelper::Vector2Cross({1, 0}, {0, 1}), 1.0f);
    EXPECT_FLOAT_EQ(MathHelper::Vector2Cross({0, 1}, {1, 0}), -1.0f);
    EXPECT_TRUE(Near(MathHelper::Vector2Perp({1, 2}), {-2, 1}));
    EXPECT_TRUE(Near(MathHelper::TripleProduct({1, 0, 0}, {0, 1, 0}, {1, 0, 0}), {0, 1, 0}));
    // The uphill vector lies in the slope: it is perpendicular to the normal, which leans towards
    // +x, so it climbs towards -x.
    EXPECT_TRUE(Near(MathHelper::GetUphillVector((Vector3{1, 1, 0}).Normalized()), {-0.70710677f, 0.70710677f, 0}));
    EXPECT_TRUE(Near(MathHelper::GetUphillVector({0, 1, 0}), {0, 0, 0}));  // flat ground has no uphill
}

// Crossing with a reference axis fails when the two are parallel, so the reference depends on
// which component is largest. For (5, 1, 0), forward x a is (-1, 5, 0), and dividing by its length
// of 5.099 gives the expected unit vector.
TEST(MathHelperGeometryTests, GeneratePerpVectorPicksItsReferenceByTheLargestComponent) {
    struct Case {
        Vector3 a;
        Vector3 perpendicular;
    };
    const Case cases[] = {
        {{0, 0, 5}, {1, 0, 0}},                       // up x a
        {{3, 3, 0}, {0, 0, 1}},                       // equal magnitudes are not greater: right x a
        {{5, 1, 0}, {-0.19611613f, 0.98058068f, 0}},  // forward x a
        {{0, 0, 0}, {0, 0, 0}},                       // the zero vector has none
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(MathHelper::GeneratePerpVector3(c.a), c.perpendicular));
}

TEST(MathHelperGeometryTests, RandomPointsLieOnTheUnitCircle) {
    // A fixed seed makes the twenty points the same in each run, so a failure can be repeated.
    engine::Random::InitState(5);
    for (int i = 0; i < 20; ++i) {
        const Vector3 p = MathHelper::RandomOnUnitCircle();
        EXPECT_NEAR(p.Magnitude(), 1.0f, 1e-5f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

class MathHelperTransformTests : public ::testing::Test {
protected:
    // Places a new object without a parent, so world and local values coincide. The reference
    // stays tied to that object, and the fixture's engine has to outlive its use.
    engine::Transform& MakeTransform(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
        engine::Transform& transform = engine::GameObject::Create("Placed").GetTransform();
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        transform.SetLocalScale(scale);
        return transform;
    }

    engine::Engine _engine;
};

TEST_F(MathHelperTransformTests, ExtentsOfBoxesUnderTheThreeKindsOfTransform) {
    // Scale only: the inverse form undoes no scale, so both give (2, 4, 6).
    const engine::Transform& scaled = MakeTransform({}, Quaternion::IDENTITY, {2, 2, 2});
    EXPECT_TRUE(Near(MathHelper::TransformExtents(scaled, {1, 2, 3}), {2, 4, 6}));
    EXPECT_TRUE(Near(MathHelper::InverseTransformExtents(scaled, {1, 2, 3}), {2, 4, 6}));

    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    // Extents are half sizes and ignore the position of (1, 0, 0). A quarter turn about y swaps x
    // and z, in whichever direction it goes, so both forms give (3, 2, 1).
    const engine::Transform& turned = MakeTransform({1, 0, 0}, quarter, {1, 1, 1});
    EXPECT_TRUE(Near(MathHelper::TransformExtents(turned, {1, 2, 3}), {3, 2, 1}));
    EXPECT_TRUE(Near(MathHelper::InverseTransformExtents(turned, {1, 2, 3}), {3, 2, 1}));
    // The scale applies before the turn: (1, 2, 3) becomes (1, 2, 6), and swapping x and z gives
    // (6, 2, 1).
    EXPECT_TRUE(Near(MathHelper::TransformExtents(engine::Matrix4x4::TRS({5, 5, 5}, quarter, {1, 1, 2}), {1, 2, 3}),
                     {6, 2, 1}));
    const SimpleTransform simple({1, 2, 3}, quarter);
    EXPECT_TRUE(Near(MathHelper::TransformExtents(simple, {1, 2, 3}), {3, 2, 1}));
    EXPECT_TRUE(Near(MathHelper::InverseTransformExtents(simple, {1, 2, 3}), {3, 2, 1}));
    // Off the axes the result is the upright box around the turned one: x and z each get cos 45 +
    // sin 45 = 1.4142.
    const Quaternion eighth = Quaternion::Euler(0, 45, 0);
    EXPECT_TRUE(
        Near(MathHelper::TransformExtents(SimpleTransform({}, eighth), {1, 1, 1}), {1.4142135f, 1, 1.4142135f}));
}

TEST_F(MathHelperTransformTests, BoundsMoveTheirCentreAsAPoint) {
    const engine::Transform& placed = MakeTransform({1, 0, 0}, Quaternion::IDENTITY, {2, 2, 2});
    const Bounds box{{1, 1, 1}, {1, 1, 1}};
    // The centre takes scale and position, 2 * (1, 1, 1) + (1, 0, 0) = (3, 2, 2), while the
    // extents take the scale alone.
    const Bounds moved = MathHelper::TransformBounds(placed, box);
    EXPECT_TRUE(Near(moved.center, {3, 2, 2}));
    EXPECT_TRUE(Near(moved.extents, {2, 2, 2}));
    // Going back restores the centre but not the size: the extents go from 1 to 2 to 4. A round
    // trip through a scaled transform therefore does not return the original box.
    const Bounds back = MathHelper::InverseTransformBounds(placed, moved);
    EXPECT_TRUE(Near(back.center, {1, 1, 1}));
    EXPECT_TRUE(Near(back.extents, {4, 4, 4}));  // the scale is applied, not undone
    const Bounds byMatrix = MathHelper::TransformBounds(placed.LocalToWorldMatrix(), box);
    EXPECT_TRUE(Near(byMatrix.center, {3, 2, 2}));
    const SimpleTransform simple({1, 2, 3}, Quaternion::IDENTITY);
    EXPECT_TRUE(Near(MathHelper::TransformBounds(simple, box).center, {2, 3, 4}));
    const Bounds local = MathHelper::InverseTransformBounds(simple, {{1, 2, 3}, {1, 1, 1}});
    EXPECT_TRUE(Near(local.center, {0, 0, 0}));
    EXPECT_TRUE(Near(local.extents, {1, 1, 1}));
    // Sums the absolute products by axis, so the sign of the direction does not matter: 1 * 0.5 +
    // 2 * 1 = 2.5. The direction is not normalised, and a longer one gives a larger result.
    EXPECT_FLOAT_EQ(MathHelper::ExtentInDirection(Vector2{1, 2}, Vector2{0.5f, -1}), 2.5f);
    EXPECT_FLOAT_EQ(MathHelper::ExtentInDirection(Vector3{1, 2, 3}, Vector3{1, -1, 1}), 6.0f);
}

TEST_F(MathHelperTransformTests, PlanesMoveWithTheTransform) {
    const Plane ground = Plane::FromNormalAndDistance(Vector3::UP, 0.0f);
    // A null transform stands for no change in both directions, so the plane comes back as it went
    // in.
    EXPECT_FLOAT_EQ(MathHelper::TransformPlane(nullptr, ground).distance, 0.0f);
    const engine::Transform& identity = MakeTransform({}, Quaternion::IDENTITY, {1, 1, 1});
    const Plane same = MathHelper::TransformPlane(&identity, ground);
    EXPECT_TRUE(Near(same.normal, Vector3::UP));
    EXPECT_FLOAT_EQ(same.distance, 0.0f);

    const engine::Transform& raised = MakeTransform({0, 5, 0}, Quaternion::IDENTITY, {1, 1, 1});
    // The distance is the negative of the plane's height along its normal: raising the ground to y
    // = 5 makes it -5, and the inverse brings it back to 0.
    const Plane up = MathHelper::TransformPlane(&raised, ground);
    EXPECT_TRUE(Near(up.normal, Vector3::UP));
    EXPECT_FLOAT_EQ(up.distance, -5.0f);
    EXPECT_NEAR(MathHelper::InverseTransformPlane(&raised, up).distance, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(MathHelper::InverseTransformPlane(nullptr, up).distance, -5.0f);

    const engine::Transform& turned = MakeTransform({}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
    // The plane through z = 2 facing +z becomes the plane through x = 2 facing +x. The turn
    // changes the normal, and the distance of -2 stays.
    const Plane wall = MathHelper::TransformPlane(&turned, Plane::FromNormalAndPoint(Vector3::FORWARD, {0, 0, 2}));
    EXPECT_TRUE(Near(wall.normal, Vector3::RIGHT));
    EXPECT_NEAR(wall.distance, -2.0f, 1e-5f);
}

TEST(MathHelperGeometryTests, TurningCircles) {
    const Vector3 origin{0, 0, 0};
    // Straight ahead: no circle, no arc, and the cornering limit of a radius of 10000.
    EXPECT_EQ(MathHelper::GetCircleRadius(origin, Quaternion::IDENTITY, {0, 0, 10}), INF);
    EXPECT_EQ(MathHelper::GetArcDistance(origin, Quaternion::IDENTITY, {0, 0, 10}), INF);
    // An unlimited radius would allow unlimited speed, so a radius of 10000 stands in for it:
    // sqrt(10000 * 1 * 1) = 100. NaN gets the same limit, and so cannot spread into the speed.
    EXPECT_FLOAT_EQ(MathHelper::GetMaxSpeed(INF, 1.0f, 1.0f), 100.0f);
    EXPECT_FLOAT_EQ(MathHelper::GetMaxSpeed(std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f), 100.0f);

    // 45 degrees off the facing direction, 14.14 away: radius D cos / sin, centre on the left.
    const Vector3 destination{10, 0, 10};
    EXPECT_NEAR(MathHelper::GetCircleRadius(origin, Quaternion::IDENTITY, destination), 14.142136f, 1e-4f);
    EXPECT_TRUE(
        Near(MathHelper::GetCircleCenter(origin, Quaternion::IDENTITY, destination), {-14.142136f, 0, 0}, 1e-4f));
    EXPECT_NEAR(MathHelper::GetArcDistance(origin, Quaternion::IDENTITY, destination), 5.5536038f, 1e-4f);
    EXPECT_NEAR(MathHelper::GetMaxSpeed(origin, Quaternion::IDENTITY, destination, 2.0f, 1.0f, 0.5f, 9.81f), 4.7768019f,
                1e-4f);
    EXPECT_FLOAT_EQ(MathHelper::GetMaxSpeed(origin, Quaternion::IDENTITY, destination, -10.0f, 1.0f, 0.5f, 9.81f),
                    1.0f);  // never below 1
    // The speed is the root of the product of the three arguments: sqrt(14.142136 * 1 * 9.81) =
    // 11.7786.
    EXPECT_NEAR(MathHelper::GetMaxSpeed(14.142136f, 1.0f, 9.81f), 11.778555f, 1e-4f);
    // The sign of the second argument does not change the radius, which is positive for either
    // one.
    EXPECT_FLOAT_EQ(MathHelper::GetCircleRadius(10.0f, 0.5f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(MathHelper::GetCircleRadius(10.0f, -0.5f, 10.0f), 20.0f);
}

}  // namespace
