/*
 * Checks the easing curves, the fade multipliers and the waves built on them against precomputed
 * values. A curve turns time over duration into a fraction, which then blends from start to end;
 * most tests ease from 0 to 1 to see that fraction directly. Vector, colour and rotation forms are
 * tested for applying the same fraction, with colours clamped. Waves run a curve forwards and
 * backwards in each cycle, with the fade acting on the time that goes in. Out-of-range times,
 * unknown enumeration values and odd cycle counts are part of the tested behaviour.
 */
#include "tests/utilities/math/MathTestSupport.h"
#include "utilities/math/Easing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

namespace Easing = BraskEngine::Easing;
using Easing::EaseType;
using Easing::FadeType;
using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Easing from 0 to 1 makes the result the curve's own fraction, which may lie outside 0 to 1 for
// curves that overshoot.
float Fraction(EaseType curve, float time, float duration = 1.0f) { return Easing::Ease(curve, time, duration, 0, 1); }

// Each curve at 0, 1/4, 1/2, 3/4 and the whole duration, worked out from its formula.
struct CurveSamples {
    EaseType curve;
    // The positions must match the times array in the test that reads them.
    std::array<float, 5> fractions;
};

// EaseInOut at 1/4, for example, is 2 * 0.25^2 = 0.125, and EaseInExpo at 1/2 is 2^-5 = 0.03125.
// The elastic and back curves leave the range on purpose, such as 1.087697 for EaseOutBack at 1/2.
// A curve that is not listed here is not sampled at all.
const CurveSamples CURVES[] = {
    {EaseType::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {EaseType::EaseIn, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {EaseType::EaseOut, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {EaseType::EaseInOut, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {EaseType::EaseInSine, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
    {EaseType::EaseOutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238796f, 1.0f}},
    {EaseType::EaseInOutSine, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
    {EaseType::EaseInExpo, {0.0f, 0.005524272f, 0.03125f, 0.1767767f, 1.0f}},
    {EaseType::EaseOutExpo, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
    {EaseType::EaseInOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {EaseType::EaseInCircle, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
    {EaseType::EaseOutCircle, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {EaseType::EaseInOutCircle, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
    {EaseType::EaseInElastic, {0.0f, -0.005524272f, -0.01562499f, 0.08838838f, 1.0f}},
    {EaseType::EaseOutElastic, {0.0f, 0.9116116f, 1.015625f, 1.005524f, 1.0f}},
    {EaseType::EaseInOutElastic, {0.0f, 0.01196944f, 0.5f, 0.9880306f, 1.0f}},
    {EaseType::EaseInBack, {0.0f, -0.06413656f, -0.0876975f, 0.1825903f, 1.0f}},
    {EaseType::EaseOutBack, {0.0f, 0.8174097f, 1.087697f, 1.064137f, 1.0f}},
    {EaseType::EaseInOutBack, {0.0f, -0.09968184f, 0.5f, 1.099682f, 1.0f}},
    {EaseType::EaseInBounce, {0.0f, 0.02734377f, 0.234375f, 0.5273438f, 1.0f}},
    {EaseType::EaseOutBounce, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
    {EaseType::EaseInOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
};

TEST(EasingTests, EveryCurveAtItsSamplePoints) {
    const float times[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const CurveSamples& samples : CURVES) {
        for (size_t i = 0; i < samples.fractions.size(); ++i) {
            EXPECT_NEAR(Fraction(samples.curve, times[i]), samples.fractions[i], 2e-6f)
                << engine::EnumName(samples.curve) << " at " << times[i];
            // The curve depends on time / duration only: the same points over 2 seconds, from 3 to 5.
            EXPECT_NEAR(Easing::Ease(samples.curve, 2.0f * times[i], 2.0f, 3.0f, 5.0f),
                        3.0f + 2.0f * samples.fractions[i], 5e-6f)
                << engine::EnumName(samples.curve) << " at " << 2.0f * times[i] << " of 2";
        }
    }
}

// These compare without tolerance. The plain formula of EaseInExpo, 2^(10(t - 1)), would give
// 2^-10 at time 0 and not 0, so the ends need tests of their own in the curve.
TEST(EasingTests, TheEndsAreExactWhereTheCurvesTestForThem) {
    EXPECT_EQ(Fraction(EaseType::EaseInExpo, 0.0f), 0.0f);
    EXPECT_EQ(Fraction(EaseType::EaseInExpo, 1.0f), 1.0f);
    EXPECT_EQ(Fraction(EaseType::EaseOutExpo, 1.0f), 1.0f);
    EXPECT_EQ(Fraction(EaseType::EaseInOutExpo, 0.0f), 0.0f);
    EXPECT_EQ(Fraction(EaseType::EaseInOutExpo, 1.0f), 1.0f);
    EXPECT_EQ(Fraction(EaseType::EaseInElastic, 1.0f), 1.0f);
    EXPECT_EQ(Fraction(EaseType::EaseOutElastic, 0.0f), 0.0f);
    EXPECT_EQ(Fraction(EaseType::EaseInOutElastic, 1.0f), 1.0f);
    EXPECT_NEAR(Fraction(EaseType::EaseOutBounce, 1.0f), 1.0f, 1e-6f);  // the last arc, 7.5625 * 0.0454546^2 + 0.984375
}

TEST(EasingTests, TimeIsNeverClamped) {
    EXPECT_FLOAT_EQ(Easing::Ease(EaseType::Linear, 3.0f, 2.0f, 0.0f, 1.0f), 1.5f);
    // Past the duration the formula simply runs on: (2 / 1)^2 = 4.
    EXPECT_FLOAT_EQ(Fraction(EaseType::EaseIn, 2.0f), 4.0f);
    // Negative time extrapolates backwards: 10 + 10 * (-1 / 2) = 5.
    EXPECT_FLOAT_EQ(Easing::Ease(EaseType::Linear, -1.0f, 2.0f, 10.0f, 20.0f), 5.0f);
    EXPECT_TRUE(std::isnan(Fraction(EaseType::EaseInCircle, 2.0f)));  // the root's argument turns negative
    EXPECT_TRUE(std::isnan(Fraction(EaseType::EaseOutCircle, -1.0f)));
    // Values outside the enumeration ease linearly.
    EXPECT_FLOAT_EQ(Easing::Ease(static_cast<EaseType>(99), 1.0f, 4.0f, 0.0f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Ease(static_cast<EaseType>(-1), 3.0f, 4.0f, 0.0f, 8.0f), 6.0f);
}

TEST(EasingTests, VectorsFollowTheCurveUnclampedAndColoursClamped) {
    // EaseOutBack at half time lies above 1, which makes the difference between clamped and
    // unclamped forms visible.
    const float overshoot = Fraction(EaseType::EaseOutBack, 0.5f);
    EXPECT_NEAR(overshoot, 1.0877f, 1e-4f);
    EXPECT_TRUE(math_helper_test::Near(Easing::Ease(EaseType::EaseOutBack, 0.5f, 1.0f, Vector2{0, 0}, Vector2{10, 0}),
                                       {10.0f * overshoot, 0}, 1e-4f));
    EXPECT_TRUE(
        math_helper_test::Near(Easing::Ease(EaseType::EaseOutBack, 0.5f, 1.0f, Vector3{0, 0, 0}, Vector3{0, 0, -2}),
                               {0, 0, -2 * overshoot}, 1e-4f));
    // EaseIn at 1/2 gives 0.25, and a quarter of each component follows.
    const Vector4 v = Easing::Ease(EaseType::EaseIn, 0.5f, 1.0f, Vector4{0, 0, 0, 0}, Vector4{4, 8, 12, 16});
    EXPECT_EQ(v, (Vector4{1, 2, 3, 4}));
    const Color c = Easing::Ease(EaseType::EaseOutBack, 0.5f, 1.0f, Color::BLACK, Color::WHITE);
    EXPECT_EQ(c, Color::WHITE);  // clamped at 1
    EXPECT_EQ(Easing::Ease(EaseType::Linear, 0.5f, 1.0f, Color::BLACK, Color::WHITE), (Color{0.5f, 0.5f, 0.5f, 1}));
    // Half of the 90 degree turn. Compared as rotations, because a quaternion and its negation
    // describe the same one.
    EXPECT_TRUE(math_helper_test::SameRotation(
        Easing::Ease(EaseType::Linear, 1.0f, 2.0f, Quaternion::IDENTITY, Quaternion::Euler(0, 90, 0)),
        Quaternion::Euler(0, 45, 0)));
}

TEST(EasingTests, FadeMultipliers) {
    struct Case {
        FadeType fade;
        float time;
        float duration;
        float multiplier;
    };
    // InOut climbs to 1 at half the duration and falls again, so 1 and 3 of 4 both give 0.5. None
    // and values outside the enumeration leave the strength at 1.
    const Case cases[] = {
        {FadeType::In, 1, 4, 0.25f},
        {FadeType::Out, 1, 4, 0.75f},
        {FadeType::InOut, 1, 4, 0.5f},
        {FadeType::InOut, 3, 4, 0.5f},
        {FadeType::InOut, 2, 4, 1.0f},
        {FadeType::None, 3, 7, 1.0f},
        {static_cast<FadeType>(9), 1, 4, 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Easing::FadeMultiplier(c.fade, c.time, c.duration), c.multiplier);
}

TEST(EasingTests, WaveRisesAndFallsOncePerCycle) {
    struct Case {
        EaseType curve;
        float time;
        float duration;
        float start;
        float max;
        int cycles;
        FadeType fade;
        float value;
    };
    // A cycle lasts duration / cycles, and its second half is mirrored. For EaseInOut at 0.3 of
    // one second the half cycle is 0.5, so the curve at 0.6 gives 0.68 and 2 + 2 * 0.68 = 3.36. In
    // the Out case, 3 mirrors to 1 in the cycle of 4, the fade of 0.25 makes it 0.25, over the
    // half cycle of 2 that is 0.125, squared 0.015625, times 10 gives 0.15625.
    const Case cases[] = {
        {EaseType::Linear, 0.25f, 2, 0, 10, 2, FadeType::None, 5},  // cycle 1, half cycle 0.5
        {EaseType::Linear, 0.5f, 2, 0, 10, 2, FadeType::None, 10},
        {EaseType::Linear, 0.75f, 2, 0, 10, 2, FadeType::None, 5},  // the second half runs backwards
        {EaseType::Linear, 1.25f, 2, 0, 10, 2, FadeType::None, 5},  // the second cycle
        {EaseType::Linear, 1.75f, 2, -1, 1, 2, FadeType::None, 0},
        {EaseType::EaseInOut, 0.3f, 1, 2, 4, 1, FadeType::None, 3.36f},
        {EaseType::Linear, 1.0f, 4, 0, 10, 1, FadeType::In, 1.25f},  // the fade scales the time fed in
        {EaseType::EaseIn, 3.0f, 4, 0, 10, 1, FadeType::Out, 0.15625f},
        {EaseType::Linear, 1.0f, 4, 0, 10, 2, FadeType::InOut, 5},
        {EaseType::Linear, 1.0f, 2, 3, 10, 0, FadeType::None, 3},  // no cycles: the start of an endless one
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Wave(c.curve, c.time, c.duration, c.start, c.max, c.cycles, c.fade), c.value, 1e-5f)
            << engine::EnumName(c.curve) << " at " << c.time;
    }
    // Time 0.25 is halfway up the first half cycle of 0.5, so each component reaches half its
    // maximum.
    EXPECT_EQ(Easing::Wave(EaseType::Linear, 0.25f, 2.0f, Vector2{0, 0}, Vector2{10, 20}, 2, FadeType::None),
              (Vector2{5, 10}));
    EXPECT_EQ(Easing::Wave(EaseType::Linear, 0.25f, 2.0f, Vector3{0, 0, 0}, Vector3{10, 20, 30}, 2, FadeType::None),
              (Vector3{5, 10, 15}));
    EXPECT_EQ(Easing::Wave(EaseType::Linear, 0.25f, 2.0f, Vector4{0, 0, 0, 0}, Vector4{2, 2, 2, 2}, 2, FadeType::None),
              (Vector4{1, 1, 1, 1}));
    EXPECT_EQ(Easing::Wave(EaseType::EaseOutBack, 0.25f, 2.0f, Color::BLACK, Color::WHITE, 2, FadeType::None),
              Color::WHITE);  // the colour form clamps the overshoot
}

// With -2 cycles the cycle length is -1 and its half -0.5. Time 0.25 counts as past the half and
// mirrors to -1 - 0.25 = -1.25; over -0.5 that is 2.5, hence the 25 expected below. The two calls
// without a check only have to return.
TEST(EasingTests, WaveReturnsForTimesFarPastTheCycleAndForCyclesThatAreNotPositive) {
    // A billion seconds into one-second cycles: one subtraction of a cycle no longer changes the time,
    // so a cycle-by-cycle reduction would never end; the remainder is taken at once.
    EXPECT_FLOAT_EQ(Easing::Wave(EaseType::Linear, 1e9f, 2.0f, 0.0f, 10.0f, 2, FadeType::None), 0.0f);
    // Floats near a billion are 64 apart, so this is the next representable time, again a whole
    // number of cycles and thus the start value.
    EXPECT_FLOAT_EQ(Easing::Wave(EaseType::Linear, 1e9f + 64.0f, 2.0f, 0.0f, 10.0f, 2, FadeType::None), 0.0f);
    // The remainder 0.25 is half of the half cycle, which gives 5 as it does in the first cycle.
    EXPECT_NEAR(Easing::Wave(EaseType::Linear, 1000.25f, 2.0f, 0.0f, 10.0f, 2, FadeType::None), 5.0f, 1e-3f);
    // Infinity has no remainder, so NaN comes out, and the call still returns.
    EXPECT_TRUE(std::isnan(
        Easing::Wave(EaseType::Linear, std::numeric_limits<float>::infinity(), 2.0f, 0.0f, 10.0f, 2, FadeType::None)));
    // Cycle lengths of 0 or below leave the time as it is and give whatever the curve makes of it.
    EXPECT_FLOAT_EQ(Easing::Wave(EaseType::Linear, 0.25f, 2.0f, 0.0f, 10.0f, -2, FadeType::None), 25.0f);
    (void)Easing::Wave(EaseType::Linear, 5.0f, 0.0f, 0.0f, 10.0f, 2, FadeType::None);
    (void)Easing::Wave(EaseType::Linear, 5.0f, -3.0f, 0.0f, 10.0f, 4, FadeType::InOut);
}

}  // namespace
