/*
 * Pins down the arithmetic of the two, three and four component vectors, above all the small
 * thresholds at which a result switches to zero or two vectors count as equal. Most tests run a
 * table of inputs and expected results through one function, with Vector3 covered in depth and the
 * others by a few samples. Equality between vectors has a tolerance of its own, so an EXPECT_EQ on
 * vectors is not an exact comparison, while checks through Near state or default their tolerance.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TEST(VectorTests, AngleIsZeroBelowTheLengthGuardAndUsesTheClampedCosine) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float degrees;
    };
    // (2, 0, 0) and (5, 5, 0) have dot product 10 and length product 14.14, so the cosine is
    // 0.7071 and the angle 45. For a vector against itself, rounding can push the cosine slightly
    // above 1, where the arc cosine is not a number; the clamp prevents that.
    const Case cases[] = {
        {Vector3::RIGHT, Vector3::UP, 90.0f},
        {Vector3::RIGHT, Vector3::LEFT, 180.0f},
        {{2.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 0.0f}, 45.0f},
        {{0.1f, 0.2f, 0.7f}, {0.1f, 0.2f, 0.7f}, 0.0f},
        {Vector3::ZERO, Vector3::UP, 0.0f},
        {{1e-8f, 0.0f, 0.0f}, {0.0f, 1e-8f, 0.0f}, 0.0f},   // length product 1e-16 < 1e-15
        {{1e-7f, 0.0f, 0.0f}, {0.0f, 1e-7f, 0.0f}, 90.0f},  // 1e-14 is above the guard
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f) << c.from.ToString() << " " << c.to.ToString();
    }
    EXPECT_NEAR(Vector2::Angle(Vector2::RIGHT, Vector2::UP), 90.0f, 1e-4f);
}

TEST(VectorTests, SignedAngleIsPositiveCounterClockwise) {
    struct Case {
        Vector2 from;
        Vector2 to;
        float degrees;
    };
    // The sign comes from x1 * y2 - y1 * x2: right to up gives +1, and right to (1, -1) gives -1.
    const Case cases[] = {{Vector2::RIGHT, Vector2::UP, 90.0f},
                          {Vector2::RIGHT, Vector2::DOWN, -90.0f},
                          {Vector2::UP, Vector2::RIGHT, -90.0f},
                          {Vector2::RIGHT, Vector2::LEFT, 180.0f},  // zero cross product counts as +
                          {Vector2::RIGHT, {1.0f, -1.0f}, -45.0f}};
    for (const Case& c : cases) EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.degrees, 1e-3f);
}

TEST(VectorTests, NormalizingGivesZeroUpToTheThreshold) {
    struct Case {
        Vector3 v;
        Vector3 normalized;
    };
    // The limit is on the length and lies at 1e-5: 2e-5 still becomes a unit vector, 9.9e-6 does
    // not, and (5e-6, 5e-6, 0) has length 7.1e-6 and becomes zero too.
    const Case cases[] = {{{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
                          {{2e-5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                          {{9.9e-6f, 0.0f, 0.0f}, Vector3::ZERO},
                          {{5e-6f, 5e-6f, 0.0f}, Vector3::ZERO},
                          {Vector3::ZERO, Vector3::ZERO}};
    for (const Case& c : cases) EXPECT_TRUE(math_test::Near(c.v.Normalized(), c.normalized, 1e-6f));
    Vector2 v2{0.0f, -8.0f};
    // Normalize changes the vector in place, whereas Normalized returns the result.
    v2.Normalize();
    EXPECT_FLOAT_EQ(v2.y, -1.0f);
    EXPECT_FLOAT_EQ((Vector4{0.0f, 0.0f, 0.0f, 2.0f}.Normalized().w), 1.0f);
}

TEST(VectorTests, EqualityAllowsADifferenceShorterThan1e5) {
    // Because of the tolerance, equality does not carry over: a may equal b and b equal c while a
    // and c differ.
    EXPECT_EQ((Vector3{1.0f, 2.0f, 3.0f}), (Vector3{1.0f + 9e-6f, 2.0f, 3.0f}));
    // For the pair after this one, two differences of 8e-6 combine to a length of 1.13e-5, just
    // over the limit.
    EXPECT_NE((Vector3{1.0f, 2.0f, 3.0f}), (Vector3{1.0f + 2e-5f, 2.0f, 3.0f}));
    // The length of the whole difference counts, not each component on its own.
    EXPECT_NE((Vector3{0.0f, 0.0f, 0.0f}), (Vector3{8e-6f, 8e-6f, 0.0f}));
    EXPECT_EQ((Vector2{5.0f, 5.0f}), (Vector2{5.0f, 5.000005f}));
    EXPECT_NE((Vector4{0.0f, 0.0f, 0.0f, 0.0f}), (Vector4{0.0f, 0.0f, 0.0f, 1e-4f}));
}

TEST(VectorTests, LerpClampsAndLerpUnclampedExtrapolates) {
    const Vector3 a{0.0f, 10.0f, -2.0f};
    const Vector3 b{4.0f, 20.0f, 2.0f};
    struct Case {
        float t;
        Vector3 clamped;
        Vector3 unclamped;
    };
    // The difference b - a is (4, 10, 4). At t = -0.5 the unclamped result is (0, 10, -2) - (2, 5,
    // 2) = (-2, 5, -4), and at t = 2 it is (0, 10, -2) + (8, 20, 8) = (8, 30, 6).
    const Case cases[] = {{-0.5f, a, {-2.0f, 5.0f, -4.0f}},
                          {0.25f, {1.0f, 12.5f, -1.0f}, {1.0f, 12.5f, -1.0f}},
                          {2.0f, b, {8.0f, 30.0f, 6.0f}}};
    for (const Case& c : cases) {
        EXPECT_TRUE(math_test::Near(Vector3::Lerp(a, b, c.t), c.clamped)) << c.t;
        EXPECT_TRUE(math_test::Near(Vector3::LerpUnclamped(a, b, c.t), c.unclamped)) << c.t;
    }
    EXPECT_EQ(Vector2::Lerp(Vector2::ZERO, Vector2::ONE, 3.0f), Vector2::ONE);
}

TEST(VectorTests, MoveTowardsStepsByAtMostTheDistanceAndLandsOnTheTarget) {
    EXPECT_TRUE(math_test::Near(Vector3::MoveTowards(Vector3::ZERO, {10.0f, 0.0f, 0.0f}, 3.0f), {3.0f, 0.0f, 0.0f}));
    // The target is 5 away, so a step of 10 stops on it instead of overshooting; the step of 2.5
    // below covers half the way.
    EXPECT_TRUE(math_test::Near(Vector3::MoveTowards(Vector3::ZERO, {3.0f, 4.0f, 0.0f}, 10.0f), {3.0f, 4.0f, 0.0f}));
    EXPECT_TRUE(math_test::Near(Vector3::MoveTowards(Vector3::ZERO, {3.0f, 4.0f, 0.0f}, 2.5f), {1.5f, 2.0f, 0.0f}));
    // A negative step moves away.
    EXPECT_TRUE(math_test::Near(Vector3::MoveTowards(Vector3::ZERO, {1.0f, 0.0f, 0.0f}, -2.0f), {-2.0f, 0.0f, 0.0f}));
    // Already on the target there is no direction to step in, and the distance of zero must not be
    // divided by.
    EXPECT_EQ(Vector2::MoveTowards({1.0f, 1.0f}, {1.0f, 1.0f}, 5.0f), (Vector2{1.0f, 1.0f}));
}

TEST(VectorTests, ProductsProjectionAndReflection) {
    // Swapping the operands flips the sign, as the next line shows.
    EXPECT_EQ(Vector3::Cross(Vector3::RIGHT, Vector3::UP), Vector3::FORWARD);
    EXPECT_EQ(Vector3::Cross(Vector3::UP, Vector3::RIGHT), Vector3::BACK);
    EXPECT_FLOAT_EQ(Vector3::Dot({1.0f, 2.0f, 3.0f}, {4.0f, -5.0f, 6.0f}), 12.0f);
    EXPECT_EQ(Vector3::Scale({1.0f, 2.0f, 3.0f}, {2.0f, 0.5f, -1.0f}), (Vector3{2.0f, 1.0f, -3.0f}));
    EXPECT_EQ(Vector3::Min({1.0f, 5.0f, -1.0f}, {2.0f, 4.0f, -3.0f}), (Vector3{1.0f, 4.0f, -3.0f}));
    EXPECT_EQ(Vector3::Max({1.0f, 5.0f, -1.0f}, {2.0f, 4.0f, -3.0f}), (Vector3{2.0f, 5.0f, -1.0f}));
    // The difference is (0, 3, 4), whose length is 5.
    EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {1.0f, 4.0f, 5.0f}), 5.0f);
    // The normal of a projection need not be unit length; a zero normal projects to zero.
    EXPECT_EQ(Vector3::Project({3.0f, 4.0f, 5.0f}, {0.0f, 2.0f, 0.0f}), (Vector3{0.0f, 4.0f, 0.0f}));
    EXPECT_EQ(Vector3::Project({3.0f, 4.0f, 5.0f}, Vector3::ZERO), Vector3::ZERO);
    // Reflection takes away twice the part along the normal: the dot product is -1, so 2 is added
    // to y and -1 becomes 1.
    EXPECT_EQ(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::UP), (Vector3{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(Vector2::Reflect({-2.0f, 3.0f}, Vector2::RIGHT), (Vector2{2.0f, 3.0f}));
}

TEST(VectorTests, ConversionsWidenWithZeroAndDropTheLastComponent) {
    // Widening is implicit, while the conversions below that lose a component are written as
    // casts.
    const Vector3 widened = Vector2{1.0f, 2.0f};
    EXPECT_EQ(widened, (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(static_cast<Vector2>(Vector3{1.0f, 2.0f, 3.0f}), (Vector2{1.0f, 2.0f}));
    EXPECT_EQ(static_cast<Vector3>(Vector4{1.0f, 2.0f, 3.0f, 4.0f}), (Vector3{1.0f, 2.0f, 3.0f}));
    // The caller supplies w; the plain cast down simply discards it.
    EXPECT_EQ(Vector4::FromVector3({1.0f, 2.0f, 3.0f}, 1.0f), (Vector4{1.0f, 2.0f, 3.0f, 1.0f}));
    // Mixed arithmetic widens the Vector2.
    const Vector2 flat{1.0f, 1.0f};
    EXPECT_EQ((Vector3{0.0f, 0.0f, 5.0f} + flat), (Vector3{1.0f, 1.0f, 5.0f}));
}

TEST(VectorTests, TextFormHasTwoDecimals) {
    // 0.125 is exact in binary and therefore a true tie, and the expected 0.13 rounds it away from
    // zero. Formatting that rounds ties to even would print 0.12.
    EXPECT_EQ((Vector3{1.0f, -2.5f, 0.125f}).ToString(), "(1.00, -2.50, 0.13)");
    EXPECT_EQ((Vector2{0.0f, 10.0f}).ToString(), "(0.00, 10.00)");
}
