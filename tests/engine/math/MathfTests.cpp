/*
 * Checks scalar helpers with tables of inputs and expected results, concentrating on the edges:
 * signed zero, NaN, infinities, exact halves, values beyond the int range and wrap-around. Each
 * test stands alone and calls static functions without shared state. Exact comparison is used
 * where the result must be exact, and GoogleTest's float comparison where rounding may creep in.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Mathf;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

TEST(MathfTests, SignCountsZeroAsPositiveAndNotANumberAsNegative) {
    struct Case {
        float value;
        float sign;
    };
    // These results fit a test for value >= 0: -0.0 passes it, while NaN fails every ordered
    // comparison and so gets -1.
    const Case cases[] = {{0.0f, 1.0f},     {-0.0f, 1.0f}, {3.5f, 1.0f},
                          {-1e-30f, -1.0f}, {NaN, -1.0f},  {Mathf::NEGATIVE_INFINITY, -1.0f}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::Sign(c.value), c.sign) << c.value;
}

TEST(MathfTests, EpsilonIsTheSmallestPositiveFloat) {
    EXPECT_GT(Mathf::EPSILON, 0.0f);
    // Nothing lies between this value and zero, so half of it rounds to 0.
    EXPECT_EQ(Mathf::EPSILON / 2.0f, 0.0f);
}

TEST(MathfTests, ApproximatelyScalesWithTheOperandsAndIsExactAtZero) {
    struct Case {
        float a;
        float b;
        bool equal;
    };
    // Two values are equal when they differ by less than the larger of 1e-6 times the greater
    // magnitude and 8 * EPSILON. At 1000000 the limit is 1, so 0.5 passes and 2 does not. The
    // comparison is strict, so a difference of exactly 8 * EPSILON is refused.
    const Case cases[] = {
        {1.0f, 1.0f + 5e-7f, true},  // within 1e-6 relative
        {1.0f, 1.0f + 2e-6f, false},
        {1000000.0f, 1000000.5f, true},  // the tolerance grows with the magnitude
        {1000000.0f, 1000002.0f, false},
        {0.0f, 0.0f, true},
        {0.0f, 1e-7f, false},  // next to zero only 8 * EPSILON remains
        {0.0f, 7.0f * Mathf::EPSILON, true},
        {0.0f, 8.0f * Mathf::EPSILON, false},
        {NaN, NaN, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(MathfTests, LerpClampsItsFractionAndLerpUnclampedExtrapolates) {
    struct Case {
        float t;
        float clamped;
        float unclamped;
    };
    const Case cases[] = {
        {-1.0f, 10.0f, 0.0f}, {0.0f, 10.0f, 10.0f}, {0.25f, 12.5f, 12.5f}, {1.0f, 20.0f, 20.0f}, {1.5f, 20.0f, 25.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, c.t), c.clamped) << c.t;
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, c.t), c.unclamped) << c.t;
    }
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // The fraction is clamped: (30 - 10) / 10 = 2 becomes 1.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // Equal ends would mean 0 / 0; the answer is 0 instead of NaN.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(MathfTests, RoundingSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int rounded;
    };
    // The floats just beside 2.5 show that the even rule applies to exact halves alone: 2.4999998
    // goes down to 2, 2.5000002 up to 3.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},       {3.5f, 4},       {-0.5f, 0},
                          {-1.5f, -2}, {-2.5f, -2}, {2.4999998f, 2}, {2.5000002f, 3}, {-7.2f, -7}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        // Should -0.5 round to -0.0, this still holds, because -0.0 equals 0.0.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded)) << c.value;
    }
}

TEST(MathfTests, IntegerConversionsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
    // Converting a float beyond the int range is undefined behaviour in C++, so such values must
    // be clamped before the cast. NaN has no nearest limit and becomes 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::CeilToInt(Mathf::POSITIVE_INFINITY), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::RoundToInt(NaN), 0);
}

TEST(MathfTests, RepeatPingPongAndAnglesWrap) {
    struct Case {
        float value;
        float repeat;
        float pingPong;
    };
    // length 3
    const Case cases[] = {{0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f},  {3.0f, 0.0f, 3.0f},
                          {4.0f, 1.0f, 2.0f}, {-1.0f, 2.0f, 1.0f}, {7.5f, 1.5f, 1.5f}};
    // Repeat subtracts whole lengths rounded down, so -1 becomes -1 + 3 = 2. PingPong runs up and
    // back over a period of 6: 4 is one step into the way back and gives 2.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.value, 3.0f), c.repeat) << c.value;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.value, 3.0f), c.pingPong) << c.value;
    }
    struct AngleCase {
        float current;
        float target;
        float delta;
    };
    // The difference is wrapped into the range above -180 up to and including 180: 10 - 350 = -340
    // becomes 20, and 540 becomes 180, not -180.
    const AngleCase angles[] = {{10.0f, 30.0f, 20.0f},  {350.0f, 10.0f, 20.0f}, {10.0f, 350.0f, -20.0f},
                                {0.0f, 180.0f, 180.0f}, {0.0f, 540.0f, 180.0f}, {0.0f, -190.0f, 170.0f}};
    for (const AngleCase& c : angles) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
    }
}

TEST(MathfTests, MoveTowardsStopsAtTheTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The step size stays positive in both directions; the target decides the sign.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // The short way round: from 350 to 10 is +20, never the long way down.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // A step larger than the remaining 20 degrees returns the target as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(MathfTests, SmoothStepEasesAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The weight is 3 * 0.0625 - 2 * 0.015625 = 0.15625, times 10. Fractions outside 0 to 1 are
    // clamped first.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, -1.0f), 0.0f);
}
