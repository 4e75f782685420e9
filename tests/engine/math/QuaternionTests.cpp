/*
 * Pins down the conventions of the quaternion type: the direction of positive turns, the order of
 * products and Euler angles, and the fallbacks for degenerate input. Rotations are judged by what
 * they do to a vector, or through SameRotation against a rotation built from an angle and an axis.
 * The later tests build on the first ones, because AngleAxis and the product serve as the
 * reference for Euler, LookRotation and the interpolations.
 */
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>

using engine::Quaternion;
using engine::Vector3;
using math_test::Near;
using math_test::SameRotation;

TEST(QuaternionTests, RotationsTurnTheAxesOfTheLeftHandedSpace) {
    struct Case {
        Quaternion rotation;
        Vector3 input;
        Vector3 output;
    };
    // Components are given as x, y, z, w and hold the half angle: 0.7071068 is both the sine and
    // the cosine of 45 degrees, so the fourth case is the same quarter turn about y as the first.
    // The axis of length 5 shows that AngleAxis normalises its axis.
    const Case cases[] = {
        {Quaternion::AngleAxis(90.0f, Vector3::UP), Vector3::FORWARD, Vector3::RIGHT},
        {Quaternion::AngleAxis(90.0f, Vector3::RIGHT), Vector3::FORWARD, Vector3::DOWN},
        {Quaternion::AngleAxis(90.0f, Vector3::FORWARD), Vector3::RIGHT, Vector3::UP},
        {Quaternion{0.0f, 0.7071068f, 0.0f, 0.7071068f}, Vector3::FORWARD, Vector3::RIGHT},
        {Quaternion::AngleAxis(180.0f, {0.0f, 5.0f, 0.0f}), {1.0f, 2.0f, 3.0f}, {-1.0f, 2.0f, -3.0f}},
        {Quaternion::AngleAxis(45.0f, Vector3::ZERO), {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},  // zero axis: identity
        {Quaternion{}, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(c.rotation * c.input, c.output));
}

TEST(QuaternionTests, ProductAppliesTheRightOperandFirstAndInverseUndoesARotation) {
    const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::UP);
    const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::RIGHT);
    // pitch first: forward -> down, then yaw leaves down alone.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::FORWARD, Vector3::DOWN));
    // yaw first: forward -> right, then pitch leaves right alone.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::FORWARD, Vector3::RIGHT));

    const Quaternion rotations[] = {yaw, pitch, Quaternion::Euler(10.0f, 200.0f, -35.0f),
                                    Quaternion::AngleAxis(73.0f, {1.0f, -2.0f, 0.5f})};
    const Vector3 point{1.5f, -2.0f, 4.0f};
    // The inverse is checked both through its effect on a point and as a product, over turns about
    // single axes as well as oblique ones.
    for (const Quaternion& q : rotations) {
        EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * point), point));
        EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::IDENTITY));
    }
}

TEST(QuaternionTests, EulerRotatesAboutZThenXThenY) {
    // The arguments are the x, y and z angles, which is not the order in which they are applied.
    // The product below reads right to left: 45 about z, then 30 about x, then 60 about y.
    const Quaternion euler = Quaternion::Euler(30.0f, 60.0f, 45.0f);
    const Quaternion composed = Quaternion::AngleAxis(60.0f, Vector3::UP) *
                                Quaternion::AngleAxis(30.0f, Vector3::RIGHT) *
                                Quaternion::AngleAxis(45.0f, Vector3::FORWARD);
    EXPECT_TRUE(SameRotation(euler, composed));
    EXPECT_TRUE(Near(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::FORWARD, Vector3::RIGHT));
}

TEST(QuaternionTests, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 angles;
        Vector3 read;
    };
    // Negative angles come back with 360 added, so -30 reads as 330, and whole turns drop out, so
    // 370 reads as 10 and 720 as 0. The 89 degree case sits just short of the pole, where y and z
    // must still read back separately.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{30.0f, 60.0f, 45.0f}, {30.0f, 60.0f, 45.0f}},
        {{-30.0f, -60.0f, -45.0f}, {330.0f, 300.0f, 315.0f}},
        {{10.0f, 370.0f, 720.0f}, {10.0f, 10.0f, 0.0f}},
        {{89.0f, 20.0f, 10.0f}, {89.0f, 20.0f, 10.0f}},
        {{0.0f, 180.0f, 0.0f}, {0.0f, 180.0f, 0.0f}},
        // x beyond 90 reads back as the equivalent rotation with x in [-90, 90].
        {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}},
    };
    for (const Case& c : cases) {
        const Vector3 read = Quaternion::Euler(c.angles).EulerAngles();
        EXPECT_TRUE(Near(read, c.read, 1e-3f)) << c.angles.ToString();
        // Different angles can describe one rotation, so the angles read are also turned back into
        // a rotation and compared with the input.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(read), Quaternion::Euler(c.angles)));
    }
}

TEST(QuaternionTests, EulerAnglesAtGimbalLockPutTheWholeTurnIntoY) {
    // With x at 90 or -90 the y and z turns share one axis, so only their combination can be
    // recovered. At x = 90 they oppose each other and (90, 30, 20) equals y = 30 - 20 = 10; at x =
    // -90 they add up to y = 50.
    const Vector3 cases[] = {{90.0f, 30.0f, 20.0f}, {-90.0f, 30.0f, 20.0f}, {90.0f, 0.0f, 75.0f}};
    for (const Vector3& angles : cases) {
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 read = q.EulerAngles();
        // Only z is compared directly; the rotation check below confirms that y took over the
        // turn.
        EXPECT_NEAR(read.z, 0.0f, 1e-3f) << angles.ToString();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(read), q)) << angles.ToString() << " read " << read.ToString();
    }
}

TEST(QuaternionTests, LookRotationPointsForwardAndKeepsUpInThePlane) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // Neither vector has to be of unit length or perpendicular to the other; the last case has
    // both an unnormalised forward and an up of length 3.
    const Case cases[] = {{Vector3::FORWARD, Vector3::UP},
                          {Vector3::RIGHT, Vector3::UP},
                          {{1.0f, 1.0f, 1.0f}, Vector3::UP},
                          {Vector3::BACK, Vector3::UP},
                          {{0.0f, -1.0f, 0.2f}, {0.0f, 0.0f, 3.0f}}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        const Vector3 forward = c.forward.Normalized();
        EXPECT_TRUE(Near(q * Vector3::FORWARD, forward)) << c.forward.ToString();
        const Vector3 up = q * Vector3::UP;
        EXPECT_NEAR(Vector3::Dot(up, forward), 0.0f, 1e-5f);
        // The two checks around this one would also pass for a result rolled by 180 degrees, so
        // the sign of the dot product has to be tested as well.
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f) << "up leans towards the requested up";
        // The cross product is the sideways axis; being perpendicular to the requested up, it puts
        // the actual up in the plane of forward and the requested up.
        EXPECT_NEAR(Vector3::Dot(Vector3::Cross(up, forward), c.up), 0.0f, 1e-4f) << "up lies in the plane";
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::FORWARD), Quaternion::IDENTITY));
}

TEST(QuaternionTests, LookRotationFallsBackWhenUpIsParallelOrForwardIsZero) {
    // Up parallel to forward: the shortest turn from the world forward axis still points forward.
    const Vector3 directions[] = {Vector3::UP, Vector3::DOWN, Vector3::BACK, {0.0f, 0.0f, 2.0f}};
    // Only the forward direction is compared, because a parallel up leaves the roll undetermined.
    for (const Vector3& direction : directions) {
        const Quaternion q = Quaternion::LookRotation(direction, direction);
        EXPECT_TRUE(Near(q * Vector3::FORWARD, direction.Normalized())) << direction.ToString();
    }
    // Here the roll is pinned too: +90 about the right axis takes forward to down, so reaching up
    // needs -90.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::UP, Vector3::UP),
                             Quaternion::AngleAxis(-90.0f, Vector3::RIGHT)));

    // The capture has to exist before the call below, or the warning would not be counted.
    engine::LogCapture log;
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::ZERO), Quaternion::IDENTITY));
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[Quaternion] LookRotation: the forward vector is zero"), 1u);
}

TEST(QuaternionTests, InterpolationFollowsTheShorterArc) {
    const Quaternion from = Quaternion::IDENTITY;
    const Quaternion to = Quaternion::AngleAxis(90.0f, Vector3::UP);
    struct Case {
        float t;
        float degrees;
    };
    // t is clamped to 0 .. 1, so -1 stays at the start and 2 stops at 90 degrees.
    const Case cases[] = {{0.0f, 0.0f}, {0.5f, 45.0f}, {1.0f, 90.0f}, {-1.0f, 0.0f}, {2.0f, 90.0f}};
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, c.t), Quaternion::AngleAxis(c.degrees, Vector3::UP)))
            << c.t;
    }
    // Without the clamp, t = 2 carries on to twice the angle.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(from, to, 2.0f), Quaternion::AngleAxis(180.0f, Vector3::UP)));
    // Normalised lerp agrees with slerp at the ends and the middle.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::UP)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 7.0f), to));

    // The negated target is the same rotation: no detour the long way round.
    const Quaternion negated{-to.x, -to.y, -to.z, -to.w};
    // The dot product with the identity is negative here, about -0.707, so one end has to change
    // sign first. Otherwise the midpoint would lie 135 degrees the other way instead of at 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, negated, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::UP)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, negated, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::UP)));
}

TEST(QuaternionTests, AngleNormalizeAndEquality) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::IDENTITY, Quaternion::AngleAxis(70.0f, Vector3::RIGHT)), 70.0f, 1e-3f);
    // Headings of 10 and 350 degrees are 20 apart across zero, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0.0f, 10.0f, 0.0f), Quaternion::Euler(0.0f, 350.0f, 0.0f)), 20.0f,
                1e-3f);
    EXPECT_EQ(Quaternion::Angle(Quaternion::IDENTITY, Quaternion::IDENTITY), 0.0f);

    // The length is the root of 8, about 2.828, and 2 / 2.828 gives 0.7071. The zero quaternion
    // below has no direction to keep and becomes the identity.
    EXPECT_TRUE(SameRotation(Quaternion::Normalize({0.0f, 2.0f, 0.0f, 2.0f}), {0.0f, 0.7071068f, 0.0f, 0.7071068f}));
    EXPECT_TRUE(SameRotation(Quaternion::Normalize({0.0f, 0.0f, 0.0f, 0.0f}), Quaternion::IDENTITY));

    EXPECT_EQ(Quaternion::Euler(0.0f, 90.0f, 0.0f), Quaternion::AngleAxis(90.0f, Vector3::UP));
    // A turn of one degree has a w of about 0.99996, very near the identity's 1, yet it must not
    // compare equal.
    EXPECT_NE(Quaternion::AngleAxis(1.0f, Vector3::UP), Quaternion::IDENTITY);
}
