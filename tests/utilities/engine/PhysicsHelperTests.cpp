/*
 * Checks one-axis impulse formulas, the overlap of boxes, rays against circles, and the search for
 * joints in a scene. The first three are plain arithmetic, with results in the return value and in
 * output arguments that are written on a miss too. The joint search needs a live engine with
 * objects in it, and fills two lists in which equal positions belong together.
 */
#include "tests/utilities/math/MathTestSupport.h"
#include "utilities/engine/PhysicsHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace PhysicsHelper = BraskPhysics::PhysicsHelper;
using engine::Bounds;
using engine::Vector2;
using engine::Vector3;

TEST(PhysicsHelperTests, ImpulsesAlongOneAxis) {
    // The first two arguments are inverse masses, followed by the two velocities and the wanted
    // relative velocity. The impulse is the change in relative velocity over the sum of inverse
    // masses: (-1 - 2) / (1 + 1) = -1.5. The next line gives (3 - 0) / 0.5 = 6.
    EXPECT_FLOAT_EQ(PhysicsHelper::CalculateRequiredImpulse(1, 1, 2, 0, -1), -1.5f);
    EXPECT_FLOAT_EQ(PhysicsHelper::CalculateRequiredImpulse(0.5f, 0, 0, 0, 3), 6.0f);
    // Relative speed 2 turned into -2 by a full bounce; half of it with no bounce.
    EXPECT_FLOAT_EQ(PhysicsHelper::CalculateCollisionImpulse(1, 1, 2, 0, 1), -2.0f);
    EXPECT_FLOAT_EQ(PhysicsHelper::CalculateCollisionImpulse(1, 1, 2, 0, 0), -1.0f);
    // An inverse mass of 0 is a body that cannot be moved. The bounce turns 2 into -1, so the
    // impulse is (-1 - 2) / 1 = -3.
    EXPECT_FLOAT_EQ(PhysicsHelper::CalculateCollisionImpulse(1, 0, 2, 0, 0.5f), -3.0f);  // against a wall
    // Braking: the cancelling impulse within the limit.
    EXPECT_FLOAT_EQ(PhysicsHelper::CalculateBrakingImpulse(1, 0, 0, 5, 3), 3.0f);
    EXPECT_FLOAT_EQ(PhysicsHelper::CalculateBrakingImpulse(1, 0, 0, -5, 3), -3.0f);
    // Stopping the relative velocity of 1 - 5 = -4 takes 4 / (1 + 1) = 2, which is below the limit
    // of 3 and so is not cut.
    EXPECT_FLOAT_EQ(PhysicsHelper::CalculateBrakingImpulse(1, 1, 1, 5, 3), 2.0f);
    // Friction: limited by |normal impulse x coefficient| whatever the normal's sign.
    EXPECT_FLOAT_EQ(PhysicsHelper::CalculateFrictionImpulse(1, 0, 0, 5, -4, 0.5f), 2.0f);
    EXPECT_FLOAT_EQ(PhysicsHelper::CalculateFrictionImpulse(1, 0, 0, -5, -4, 0.5f), -2.0f);
    // The limit is |-4 x 0.5| = 2, but an impulse of -1 already stops the motion, so friction does
    // not push further.
    EXPECT_FLOAT_EQ(PhysicsHelper::CalculateFrictionImpulse(1, 0, 1, 0, -4, 0.5f), -1.0f);
}

TEST(PhysicsHelperTests, BoxOverlapsGiveTheShortestWayOut) {
    // The second vector holds half sizes: two such boxes touch when their centres are 1 apart.
    const Bounds b{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    struct Case {
        Vector3 centreOfA;
        bool colliding;
        float penetration;
        Vector3 normal;
    };
    // On each axis the overlap is the sum of the half sizes minus the distance of the centres; the
    // smallest one wins. At y = 0.9 that is 1 - 0.9 = 0.1, at y = 1.5 it is -0.5. The normal
    // points from b towards a, the way a has to move.
    const Case cases[] = {
        {{0, 0.9f, 0}, true, 0.1f, {0, 1, 0}},
        {{0.9f, 0.9f, 0}, true, 0.1f, {0, 1, 0}},  // x and y overlap alike: y comes first
        {{0, -0.9f, 0}, true, 0.1f, {0, -1, 0}},
        {{-0.9f, 0, 0}, true, 0.1f, {-1, 0, 0}},
        {{0.9f, 0, 0}, true, 0.1f, {1, 0, 0}},
        {{0, 0, 0.8f}, true, 0.2f, {0, 0, 1}},
        {{0, 0, -0.8f}, true, 0.2f, {0, 0, -1}},
        {{0, 1, 0}, true, 0.0f, {0, 1, 0}},       // touching counts
        {{0, 1.5f, 0}, false, -0.5f, {0, 1, 0}},  // apart: the smallest overlap all the same
    };
    for (const Case& c : cases) {
        // Start values that no case expects, so an output left unwritten shows up, also where the
        // boxes are apart.
        Vector3 normal{9, 9, 9};
        float penetration = 9.0f;
        EXPECT_EQ(PhysicsHelper::DoBoundsCollisionTest({c.centreOfA, {0.5f, 0.5f, 0.5f}}, b, normal, penetration),
                  c.colliding)
            << c.centreOfA.ToString();
        // 0.9f is not exact in binary, so the difference is compared with a tolerance.
        EXPECT_NEAR(penetration, c.penetration, 1e-6f) << c.centreOfA.ToString();
        EXPECT_EQ(normal, c.normal) << c.centreOfA.ToString();
    }
}

TEST(PhysicsHelperTests, RaysAgainstCircles) {
    struct Case {
        Vector2 start;
        Vector2 direction;
        bool hit;
        float distance;
    };
    // The circle sits at the origin with radius 1. From x = -5 the near edge is 4 away; a
    // direction of length 2 halves that to 2. A start inside would put the near edge behind the
    // ray, so 0 is given instead. On a miss the distance may be negative or 0, so it means
    // something only when the result is true.
    const Case cases[] = {
        {{-5, 0}, {1, 0}, true, 4},                                      // the near edge
        {{0, 0}, {1, 0}, true, 0},                                       // from the centre
        {{-0.5f, 0}, {1, 0}, true, 0},                                   // from inside
        {{-5, 0}, {2, 0}, true, 2},                                      // in units of the direction's length
        {{3, 0}, {1, 0}, false, -4},                                     // pointing away from a circle behind the start
        {{1.5f, 0}, {1, 0}, false, -2.5f}, {{-5, 2}, {1, 0}, false, 0},  // passing by
        {{-5, 0}, {0, 0}, false, 0},                                     // no direction
    };
    for (const Case& c : cases) {
        float distance = 99.0f;
        EXPECT_EQ(PhysicsHelper::DoRayCircleTest(c.start, c.direction, {0, 0}, 1, distance), c.hit)
            << c.start.ToString() << " " << c.direction.ToString();
        EXPECT_FLOAT_EQ(distance, c.distance) << c.start.ToString() << " " << c.direction.ToString();
    }
}

TEST(PhysicsHelperTests, JointsPairWithTheBodiesOfTheirOwnObjectsByLayer) {
    // Declared first and so destroyed last: the component pointers below stay valid for the whole
    // test.
    engine::Engine engine;
    const auto joint = [](const char* name, int layer, bool body) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetLayer(layer);
        if (body) object.AddComponent<engine::Rigidbody>();
        return object.AddComponent<engine::Joint>();
    };
    engine::Joint* hinge = joint("Hinge", 0, true);
    engine::Joint* loose = joint("Loose", 5, false);
    engine::Joint* top = joint("Top", 31, true);
    // Has a body and a layer that the searches accept, yet appears in no expected list, because
    // its object is inactive.
    joint("Hidden", 0, true)->GetGameObject().SetActive(false);

    // Both lists start with old entries of different lengths, so the call has to replace the
    // contents and not append to them.
    std::vector<engine::Joint*> joints{hinge};
    std::vector<engine::Rigidbody*> bodies{nullptr, nullptr, nullptr};
    PhysicsHelper::GetJointsAndTheirRigidbodies(joints, bodies);
    EXPECT_EQ(joints, (std::vector<engine::Joint*>{hinge, loose, top}));
    // A joint whose object has no body keeps its place with a null entry; skipping it would shift
    // the bodies that follow.
    EXPECT_EQ(bodies, (std::vector<engine::Rigidbody*>{hinge->GetComponent<engine::Rigidbody>(), nullptr,
                                                       top->GetComponent<engine::Rigidbody>()}));

    // Bit n of the mask stands for layer n. Layer 31 is the sign bit, so this mask is a negative
    // int and has to be tested bit by bit, not with "> 0".
    PhysicsHelper::GetJointsAndTheirRigidbodies(joints, bodies, (1 << 5) | (1 << 31));
    EXPECT_EQ(joints, (std::vector<engine::Joint*>{loose, top}));
    EXPECT_EQ(bodies, (std::vector<engine::Rigidbody*>{nullptr, top->GetComponent<engine::Rigidbody>()}));

    // A mask of 0 selects no layer, and the results of the previous call must be cleared.
    PhysicsHelper::GetJointsAndTheirRigidbodies(joints, bodies, 0);
    EXPECT_TRUE(joints.empty());
    EXPECT_TRUE(bodies.empty());
}

}  // namespace
