/*
 * Checks the random generator in two forms: separate sources, each with its own stream, and the
 * static calls that draw from one shared source. Each draw advances its stream, so the order and
 * number of calls decide what comes next. The tests seed their streams with fixed numbers, which
 * makes the statistical bounds give the same verdict on each run.
 */
#include "engine/math/Random.h"
#include "engine/math/RandomSource.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using engine::Random;
using engine::RandomSource;

namespace {

// Large enough that the limits on counts and extremes below hold with a wide margin.
constexpr int SAMPLE = 20000;

}  // namespace

TEST(RandomTests, TheSameSeedGivesTheSameStreamOnEveryPlatform) {
    // Pinned output of xoshiro128** seeded through splitmix64 (from an independent reference run).
    RandomSource source(12345);
    const uint32_t expected[] = {0x89F4BEFDu, 0x94E95A78u, 0x7A8293BCu, 0xF0F3CCF8u, 0x4B9122D4u, 0x1E0A0912u};
    for (const uint32_t bits : expected) EXPECT_EQ(source.NextBits(), bits);

    RandomSource a(-7);
    RandomSource b(-7);
    RandomSource other(8);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const float drawn = a.Value();
        EXPECT_EQ(drawn, b.Value());
        if (drawn != other.Value()) ++differences;
    }
    // Unequal streams may still agree by chance now and then, so not all 100 draws are required to
    // differ.
    EXPECT_GT(differences, 90);
}

TEST(RandomTests, InitStateRestartsTheSharedStream) {
    Random::InitState(99);
    // Braced lists evaluate their elements from left to right, so the three draws have a defined
    // order and can be compared with the second list.
    const std::vector<int> first = {Random::Range(0, 1000), Random::Range(0, 1000), Random::Range(0, 1000)};
    const float value = Random::Value();
    Random::InitState(99);
    EXPECT_EQ((std::vector<int>{Random::Range(0, 1000), Random::Range(0, 1000), Random::Range(0, 1000)}), first);
    EXPECT_EQ(Random::Value(), value);

    // The static calls draw from the shared source itself.
    RandomSource twin(99);
    // The draws above moved the shared stream on, so it is seeded again to start level with the
    // twin.
    Random::InitState(99);
    EXPECT_EQ(Random::Shared().NextBits(), twin.NextBits());
}

TEST(RandomTests, IntegerRangeNeverYieldsMaxAndReachesEveryOtherValue) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {{0, 2}, {0, 5}, {-3, 4}, {1, 6}, {-1000000, -999990}};
    RandomSource source(1);
    for (const Case& c : cases) {
        std::vector<int> counts(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < SAMPLE; ++i) {
            const int drawn = source.Range(c.min, c.max);
            // These two assertions leave the test on failure, which keeps the index into the
            // counts below within bounds.
            ASSERT_GE(drawn, c.min);
            ASSERT_LT(drawn, c.max);
            ++counts[static_cast<size_t>(drawn - c.min)];
        }
        // Each value must come up at least about half as often as an even spread gives: with 10
        // values, more than 20000 / 10 / 2 = 1000 times.
        for (const int count : counts) EXPECT_GT(count, SAMPLE / static_cast<int>(counts.size()) / 2);
    }
}

TEST(RandomTests, IntegerRangeHandlesTheWholeIntSpanAndEmptyRanges) {
    RandomSource source(3);
    for (int i = 0; i < 1000; ++i) {
        // The span, 4294967295, does not fit in an int, so max - min must not be computed in int.
        EXPECT_LT(source.Range(INT32_MIN, INT32_MAX), INT32_MAX);
    }
    // max <= min answers min without drawing.
    RandomSource untouched(3);
    RandomSource reference(3);
    EXPECT_EQ(untouched.Range(5, 5), 5);
    EXPECT_EQ(untouched.Range(5, 2), 5);
    // Equal next bits show that the two calls above consumed nothing from the stream.
    EXPECT_EQ(untouched.NextBits(), reference.NextBits());
}

TEST(RandomTests, FloatMappingReachesBothEnds) {
    // The expected values match the top 24 bits divided by 16777215: 0xFFFFFF gives exactly 1,
    // 0xFFFFFE stays just below, and 0x800000 gives 0.5 within 1e-7.
    EXPECT_EQ(RandomSource::UnitValueFromBits(0u), 0.0f);
    EXPECT_EQ(RandomSource::UnitValueFromBits(0xFFu), 0.0f);  // the low 8 bits are not used
    EXPECT_EQ(RandomSource::UnitValueFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(RandomSource::UnitValueFromBits(0xFFFFFF00u), 1.0f);
    EXPECT_LT(RandomSource::UnitValueFromBits(0xFFFFFE00u), 1.0f);
    EXPECT_GT(RandomSource::UnitValueFromBits(0x100u), 0.0f);
    EXPECT_NEAR(RandomSource::UnitValueFromBits(0x80000000u), 0.5f, 1e-7f);
}

TEST(RandomTests, FloatRangeStaysInsideEitherOrderOfEnds) {
    RandomSource source(5);
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int i = 0; i < SAMPLE; ++i) {
        const float drawn = source.Range(-2.0f, 3.0f);
        ASSERT_GE(drawn, -2.0f);
        ASSERT_LE(drawn, 3.0f);
        lowest = std::fmin(lowest, drawn);
        highest = std::fmax(highest, drawn);
        const float reversed = source.Range(0.7f, 0.1f);
        ASSERT_GE(reversed, 0.1f);
        ASSERT_LE(reversed, 0.7f);
    }
    // The last 0.01 of a range 5 wide gets about 20000 * 0.002 = 40 draws, so both ends should be
    // approached this closely.
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 2.99f);
    EXPECT_EQ(source.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTests, PointsAndRotationsLieWhereAsked) {
    RandomSource source(11);
    for (int i = 0; i < SAMPLE; ++i) {
        ASSERT_LE(source.InsideUnitCircle().Magnitude(), 1.0f);
        ASSERT_LE(source.InsideUnitSphere().Magnitude(), 1.0f);
        ASSERT_NEAR(source.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        const engine::Quaternion q = source.RotationUniform();
        ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // The disc is filled, not just its rim or centre: about a quarter of the points lie within radius 0.5.
    int inner = 0;
    // Area grows with the square of the radius, so 0.5 * 0.5 = 0.25 of the points belong inside.
    // Drawing the radius evenly would put half of them there.
    for (int i = 0; i < SAMPLE; ++i) {
        if (source.InsideUnitCircle().Magnitude() < 0.5f) ++inner;
    }
    EXPECT_NEAR(static_cast<double>(inner) / SAMPLE, 0.25, 0.02);
}
