/*
 * Pins down the numeric helpers: rounding, tolerant comparison, interpolation, wrapping, range
 * tests, quadratic roots, smoothing, a spring step and a check for non-finite numbers. Overloads
 * share a name but not always a rule, so the type of the literals in a call (1.0f, 1.0 or 1)
 * decides which behaviour is under test. The smoothing forms that take no time step read the
 * engine's clock, so they need an engine that has been stepped. The remaining cases are driven by
 * tables or single calls and need no setup beyond a log capture where messages are counted.
 */
#include "tests/utilities/math/MathTestSupport.h"
#include "utilities/math/MathHelper.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

namespace MathHelper = BraskEngine::MathHelper;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using math_helper_test::Near;

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathHelperTests, FloatRoundingGoesHalfAwayFromZeroThroughTheTable) {
    struct Case {
        float n;
        int places;
        float rounded;
    };
    // Worked in float: scale by 10^d, add half a unit toward the sign, truncate, multiply by 10^-d.
    const Case cases[] = {
        {1.25f, 1, 1.3f},     {-1.25f, 1, -1.3f},    {0.0f, 0, 0.0f},      {2.5f, 0, 3.0f},
        {-2.5f, 0, -3.0f},    {2.4999f, 0, 2.0f},    {3.14159f, 2, 3.14f}, {0.125f, 2, 0.13f},
        {-0.005f, 2, -0.01f}, {123.456f, 1, 123.5f}, {1.0005f, 3, 1.0f},  // 1.0005 is 1.00049996 as a float: it rounds down
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MathHelper::RoundToPrecision(c.n, c.places), c.rounded) << c.n;
    // Each component is rounded on its own: -2.5 has one decimal already and stays, while 0.004
    // drops to 0.
    EXPECT_EQ(MathHelper::RoundVector3ToPrecision({1.25f, -2.5f, 0.004f}, 1), (Vector3{1.3f, -2.5f, 0.0f}));
}

// The double overload sends ties to the even neighbour: 2.5 goes to 2 and 3.5 to 4. It therefore
// differs from the float overload on the same input: 0.125 to two places is 12.5 after scaling,
// which gives 0.12 here and 0.13 there. Changing an argument's type can change a result.
TEST(MathHelperTests, DoubleRoundingGoesHalfToEven) {
    struct Case {
        double n;
        int places;
        double rounded;
    };
    const Case cases[] = {
        {2.5, 0, 2.0},           {3.5, 0, 4.0},        {-2.5, 0, -2.0},
        {0.5, 0, 0.0},           {1.5, 0, 2.0},        {0.125, 2, 0.12},
        {1.005, 2, 1.0},                                                             // 100.49999999999999 after scaling
        {1.23456789, 4, 1.2346}, {-0.0625, 3, -0.062}, {1e16 + 2.0, 2, 1e16 + 2.0},  // no decimals left to round
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(MathHelper::RoundToPrecision(c.n, c.places), c.rounded) << c.n;
}

// The limits differ by overload: float accepts 0 to 9 places and double 0 to 15. The last two
// lines check that the largest allowed value still works and is not refused along with the next
// one.
TEST(MathHelperTests, RoundingRefusesPlacesOutsideItsTable) {
    EXPECT_THROW(MathHelper::RoundToPrecision(1.0f, 10), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(MathHelper::RoundToPrecision(1.0f, -1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(MathHelper::RoundToPrecision(1.0, 16), engine::ArgumentOutOfRangeError);
    EXPECT_FLOAT_EQ(MathHelper::RoundToPrecision(0.123456789f, 9), 0.123456789f);
    EXPECT_DOUBLE_EQ(MathHelper::RoundToPrecision(0.123456789012345, 15), 0.123456789012345);
}

TEST(MathHelperTests, RoundingSaturatesWhenTheScaledValueLeavesTheIntRange) {
    // 7 * 10^9 does not fit an int: the integer step stops at its largest value instead of undefined behaviour.
    EXPECT_FLOAT_EQ(MathHelper::RoundToPrecision(7.0f, 9), 2147483647.0f * 1e-9f);
    EXPECT_FLOAT_EQ(MathHelper::RoundToPrecision(-7.0f, 9), -2147483648.0f * 1e-9f);
    // NaN becomes 0 at the integer step, so it does not show up in the result.
    EXPECT_FLOAT_EQ(MathHelper::RoundToPrecision(NaN, 0), 0.0f);
}

// A difference equal to the tolerance still counts as equal. Vectors are compared by distance and
// not by component: (3, 4) is 5 away from the origin, and (1, 2, 2) is 3 away.
TEST(MathHelperTests, ApproxEqualsIncludesTheTolerance) {
    EXPECT_TRUE(MathHelper::ApproxEquals(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(MathHelper::ApproxEquals(1.0f, 1.5001f, 0.5f));
    EXPECT_TRUE(MathHelper::ApproxEquals(Vector2{0, 0}, Vector2{3, 4}, 5.0f));
    EXPECT_FALSE(MathHelper::ApproxEquals(Vector2{0, 0}, Vector2{3, 4}, 4.99f));
    EXPECT_TRUE(MathHelper::ApproxEquals(Vector3{1, 2, 2}, Vector3{0, 0, 0}, 3.0f));
    EXPECT_FALSE(MathHelper::ApproxEquals(Vector3{1, 2, 2}, Vector3{0, 0, 0}, 2.99f));
}

// The arguments are two points, x before y, followed by the x to evaluate, which is not the usual
// order of a lerp. Nothing is clamped: through (2, 10) and (4, 20) the value at 1 is 5, below both
// ends.
TEST(MathHelperTests, LerpIsTheUnclampedLineThroughTwoPoints) {
    EXPECT_FLOAT_EQ(MathHelper::Lerp(0.0f, 0.0f, 1000.0f, 20.0f, 1080.0f), 21.6f);
    // The cast drops the fraction, so 21.6 becomes 21 and not 22.
    EXPECT_EQ(static_cast<int>(MathHelper::Lerp(0.0f, 0.0f, 1000.0f, 20.0f, 1080.0f)), 21);  // the profiler's font
    EXPECT_FLOAT_EQ(MathHelper::Lerp(0.0f, 10.0f, 1.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(MathHelper::Lerp(2.0f, 10.0f, 4.0f, 20.0f, 1.0f), 5.0f);
    EXPECT_DOUBLE_EQ(MathHelper::Lerp(0.0, 0.0, 3.0, 1.0, 1.0), 1.0 / 3.0);
    EXPECT_TRUE(Near(MathHelper::LerpVector2(0.0f, {0, 0}, 2.0f, {2, 4}, 1.0f), {1, 2}));
    EXPECT_TRUE(Near(MathHelper::LerpVector3(1.0f, {1, 1, 1}, 3.0f, {3, 5, -1}, 2.0f), {2, 3, 0}));
    EXPECT_TRUE(Near(MathHelper::LerpVector3(1.0f, {1, 1, 1}, 3.0f, {3, 5, -1}, 5.0f), {5, 9, -3}));
    // Two equal x values divide by zero.
    EXPECT_EQ(MathHelper::Lerp(1.0f, 0.0f, 1.0f, 5.0f, 2.0f), INF);
    EXPECT_TRUE(std::isnan(MathHelper::Lerp(1.0f, 0.0f, 1.0f, 0.0f, 1.0f)));
    EXPECT_FLOAT_EQ(MathHelper::Square(-3.0f), 9.0f);
}

// The minimum belongs to the range and the maximum does not, so 180 turns into -180. Values below
// the range come back in from the top: -190 + 360 = 170, and 9 in the range 10 to 15 becomes 14.
TEST(MathHelperTests, WrapLandsInTheHalfOpenRange) {
    struct Case {
        float val;
        float min;
        float max;
        float wrapped;
    };
    const Case cases[] = {
        {180.0f, -180.0f, 180.0f, -180.0f}, {-190.0f, -180.0f, 180.0f, 170.0f}, {540.0f, -180.0f, 180.0f, -180.0f},
        {5.5f, 0.0f, 2.0f, 1.5f},           {-0.5f, 0.0f, 2.0f, 1.5f},          {-2.0f, 0.0f, 2.0f, 0.0f},
        {0.75f, 0.0f, 1.0f, 0.75f},         {12.0f, 10.0f, 15.0f, 12.0f},       {9.0f, 10.0f, 15.0f, 14.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MathHelper::Wrap(c.val, c.min, c.max), c.wrapped) << c.val;
    EXPECT_FLOAT_EQ(MathHelper::Wrap01(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathHelper::Wrap01(-0.25f), 0.75f);
    EXPECT_FLOAT_EQ(MathHelper::Wrap01(2.25f), 0.25f);
    EXPECT_TRUE(std::isnan(MathHelper::Wrap(1.0f, 2.0f, 2.0f)));  // an empty range
    // Both ends of the circle map to -180, so equal directions compare as equal after wrapping.
    EXPECT_EQ(MathHelper::WrapAngles({540, -180, 180}), (Vector3{-180, -180, -180}));
    EXPECT_EQ(MathHelper::WrapAngles({-190, 359, 90}), (Vector3{170, -1, 90}));
}

// The remainder of a negative number is negative in C++, so the range has to be added once: -7 % 3
// = -1, and -1 + 3 = 2. INT_MIN leaves -2 and so gives 1. In the last row the range is 4294967295
// wide, more than an int can hold, and the excluded maximum must still wrap to the minimum.
TEST(MathHelperTests, IntegerWrapUsesTheTruncatingRemainder) {
    struct Case {
        int val;
        int min;
        int max;
        int wrapped;
    };
    const Case cases[] = {
        {-1, 0, 3, 2},  {7, 0, 3, 1},       {-7, 0, 3, 2},
        {3, 0, 3, 0},   {5, 5, 5, 5},  // an empty range gives the value back
        {-4, -3, 3, 2}, {INT_MIN, 0, 3, 1}, {INT_MAX, INT_MIN, INT_MAX, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(MathHelper::Wrap(c.val, c.min, c.max), c.wrapped) << c.val;
}

// The open range leaves out both ends and the closed one includes them; IsBetween01 is open. Zero
// lies on neither side, so both side tests return false for it, and one cannot be used as the
// negation of the other.
TEST(MathHelperTests, RangeAndSideTestsAtTheEndsAndAtZero) {
    EXPECT_FALSE(MathHelper::IsInOpenRange(1, 1, 2));
    EXPECT_TRUE(MathHelper::IsInOpenRange(1.5f, 1, 2));
    EXPECT_TRUE(MathHelper::IsInClosedRange(1, 1, 2));
    EXPECT_TRUE(MathHelper::IsInClosedRange(2, 1, 2));
    EXPECT_FALSE(MathHelper::IsInClosedRange(2.01f, 1, 2));
    EXPECT_FALSE(MathHelper::IsBetween01(0));
    EXPECT_TRUE(MathHelper::IsBetween01(0.5f));
    EXPECT_FALSE(MathHelper::IsBetween01(1));
    EXPECT_FALSE(MathHelper::SameSideOfZero(0, 5));
    EXPECT_TRUE(MathHelper::SameSideOfZero(-1, -2));
    EXPECT_TRUE(MathHelper::SameSideOfZero(1, 2));
    EXPECT_FALSE(MathHelper::SameSideOfZero(-1, 2));
    EXPECT_FALSE(MathHelper::OppositeSidesOfZero(0, -5));
    EXPECT_TRUE(MathHelper::OppositeSidesOfZero(-1, 1));
    EXPECT_TRUE(MathHelper::OppositeSidesOfZero(1, -1));
    EXPECT_FALSE(MathHelper::OppositeSidesOfZero(1, 1));
}

// The smaller root comes first only when a is positive, because r1 is taken with the minus sign
// and then divided by 2a: for (-1, 0, 1) it is -2 / -2 = 1. Callers who need the roots in order
// must sort them.
TEST(MathHelperTests, SolveQuadraticGivesTheRealRootsOrFalseWithZeros) {
    struct Case {
        float a;
        float b;
        float c;
        bool solved;
        float r1;
        float r2;
    };
    const Case cases[] = {
        {1, -3, 2, true, 1, 2},   {-1, 0, 1, true, 1, -1},  // a < 0: r1 is the larger root
        {1, -2, 1, true, 1, 1},                             // a zero discriminant gives two equal roots
        {2, 0, -8, true, -2, 2},  {0, 2, 1, false, 0, 0},   // no fallback to the linear equation
        {1, 0, 1, false, 0, 0},                             // a negative discriminant
        {1, 1, NaN, false, 0, 0},                           // not a number
    };
    for (const Case& c : cases) {
        // Both start at a value that no row expects, so a failed solve has to write its zeros and
        // cannot leave them untouched.
        float r1 = 99.0f;
        float r2 = 99.0f;
        EXPECT_EQ(MathHelper::SolveQuadratic(c.a, c.b, c.c, r1, r2), c.solved) << c.a << " " << c.b << " " << c.c;
        EXPECT_FLOAT_EQ(r1, c.r1);
        EXPECT_FLOAT_EQ(r2, c.r2);
    }
}

// The first argument is the time in which half of the remaining distance is covered, and the
// second is the time that has passed. With 2 and 4 two halvings fit, so 1 - 0.5 * 0.5 = 0.75 of
// the way is done.
TEST(MathHelperTests, HalfLifeSmoothingHalvesTheDistanceEveryLambda) {
    EXPECT_FLOAT_EQ(MathHelper::LambdaDecay(1.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(MathHelper::LambdaDecay(2.0f, 4.0f), 0.75f);
    EXPECT_FLOAT_EQ(MathHelper::LambdaDecay(0.0f, 5.0f), 1.0f);  // off: the target at once
    EXPECT_FLOAT_EQ(MathHelper::LambdaDecay(-1.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(MathHelper::LambdaDecay(2.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(MathHelper::LambdaApproach(0.0f, 10.0f, 1.0f, 1.0f), 5.0f);
    EXPECT_FLOAT_EQ(MathHelper::LambdaApproach(0.0f, 10.0f, 0.0f, 1.0f), 10.0f);
    // A negative time step would give 1 - 2 = -1, a move away from the target; the share is held
    // at 0 and the value stays where it is.
    EXPECT_FLOAT_EQ(MathHelper::LambdaApproach(0.0f, 10.0f, 1.0f, -1.0f), 0.0f);  // clamped: no step back
    // The same span of time cut into two frames gets as far.
    EXPECT_NEAR(MathHelper::LambdaApproach(MathHelper::LambdaApproach(0.0f, 10.0f, 1.0f, 0.5f), 10.0f, 1.0f, 0.5f),
                5.0f, 1e-5f);
    EXPECT_TRUE(Near(MathHelper::LambdaApproach(Vector2{0, 0}, Vector2{10, 20}, 1.0f, 1.0f), {5, 10}));
    EXPECT_TRUE(Near(MathHelper::LambdaApproach(Vector3{0, 0, 4}, Vector3{10, 20, 0}, 1.0f, 2.0f), {7.5f, 15, 1}));
    // The rotation is interpolated by angle, so half of a 90 degree turn is 45 degrees.
    EXPECT_TRUE(math_helper_test::SameRotation(
        MathHelper::LambdaApproach(Quaternion::IDENTITY, Quaternion::Euler(0, 90, 0), 1.0f, 1.0f),
        Quaternion::Euler(0, 45, 0)));
}

// The share moved is proportional to the time step divided by lambda. Doubling the step doubles
// the move from 6.85 to 13.70, past the target of 10, and doubling lambda halves it to 3.43.
// Unlike LambdaApproach, long frames can overshoot, and splitting a step changes the result.
TEST(MathHelperTests, EaseTowardsMovesAStraightLineFractionWithoutClamping) {
    EXPECT_FLOAT_EQ(MathHelper::EaseTowards(0.0f, 10.0f, 1.0f, 1.0f), 6.852006f);
    EXPECT_FLOAT_EQ(MathHelper::EaseTowards(0.0f, 10.0f, 1.0f, 2.0f), 13.704012f);  // past the target
    EXPECT_FLOAT_EQ(MathHelper::EaseTowards(4.0f, 4.0f, 1.0f, 1.0f), 4.0f);
    float value = 0.0f;
    // The pointer form writes the new value back in place and follows the same rule as the one
    // that returns it.
    MathHelper::EaseTowards(&value, 10.0f, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, 3.426003f);
    // A lambda of 0 divided by zero as written; the smoothing is off instead, as LambdaDecay has it.
    EXPECT_FLOAT_EQ(MathHelper::EaseTowards(0.0f, 10.0f, 0.0f, 1.0f), 10.0f);
    // A lambda of 0 jumps to the target even when no time has passed.
    EXPECT_FLOAT_EQ(MathHelper::EaseTowards(0.0f, 10.0f, 0.0f, 0.0f), 10.0f);
    value = 1.0f;
    MathHelper::EaseTowards(&value, 5.0f, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // The pointer form does not accept null: it throws and does not ignore the call.
    EXPECT_THROW(MathHelper::EaseTowards(nullptr, 1.0f, 1.0f, 1.0f), engine::NullReferenceError);
}

// These overloads take the last frame's time from the engine, after the time scale. The scale must
// be set before the step, since the step is what produces the 0.5 seconds.
TEST(MathHelperTests, TheFormsWithoutATimeStepUseTheScaledFrameTime) {
    engine::Engine engine;
    engine.GetClock().SetTimeScale(0.5f);
    engine.Step(1.0);  // half a second of game time
    // A lambda of 0.5 equals the frame time, so exactly half of the way is covered; the vector and
    // rotation forms must match it.
    EXPECT_FLOAT_EQ(MathHelper::LambdaApproach(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_TRUE(Near(MathHelper::LambdaApproach(Vector2{0, 0}, Vector2{0, 8}, 0.5f), {0, 4}));
    EXPECT_TRUE(Near(MathHelper::LambdaApproach(Vector3{0, 0, 0}, Vector3{2, 0, 0}, 0.5f), {1, 0, 0}));
    EXPECT_TRUE(math_helper_test::SameRotation(
        MathHelper::LambdaApproach(Quaternion::IDENTITY, Quaternion::Euler(90, 0, 0), 0.5f),
        Quaternion::Euler(45, 0, 0)));
    // Half the time step of the explicit form gives half its move: 6.852 / 2 = 3.426. The pointer
    // form below uses half the lambda as well, which brings it back to 6.852.
    EXPECT_FLOAT_EQ(MathHelper::EaseTowards(0.0f, 10.0f, 1.0f), 3.426003f);
    float value = 0.0f;
    MathHelper::EaseTowards(&value, 10.0f, 0.5f);
    EXPECT_FLOAT_EQ(value, 6.852006f);
}

// The acceleration is (force - spring * pos - damping * vel) / mass, taken once at the start; then
// pos grows by vel * dt + a * dt * dt / 2 and vel by a * dt. In the second row a = -2, so pos = 1
// - 0.01 = 0.99 and vel = -0.2. The energy goes from 1 to 0.9801 + 0.02 = 1.0001, because the
// acceleration is held constant over the step.
TEST(MathHelperTests, StepSpringHoldsTheStartAccelerationAndReportsTheEnergyChange) {
    struct Case {
        float pos, vel, spring, damping, extForce, mass, dt;
        float newPos, newVel, energy;
    };
    const Case cases[] = {
        {1, 2, 0, 0, 0, 1, 0.5f, 2, 2, 0},                // no forces: moves by vel dt, no energy change
        {1, 0, 2, 0, 0, 1, 0.1f, 0.99f, -0.2f, 0.0001f},  // a = -2
        {0, 1, 0, 1, 0, 2, 1, 0.75f, 0.5f, -0.75f},       // damping takes energy away
        {0, 0, 0, 0, 4, 2, 1, 1, 2, 4},                   // an outside force adds it
    };
    for (const Case& c : cases) {
        // The step updates position and velocity in place, so they are copied out of the constant
        // table first.
        float pos = c.pos;
        float vel = c.vel;
        const float energy = MathHelper::StepSpring(pos, vel, c.spring, c.damping, c.extForce, c.mass, c.dt);
        EXPECT_NEAR(pos, c.newPos, 1e-6f);
        EXPECT_NEAR(vel, c.newVel, 1e-6f);
        EXPECT_NEAR(energy, c.energy, 1e-6f);
    }
}

// Infinity is reported in the same way as NaN, with the same "NaN:" prefix. Vectors are checked by
// component, and the message names the one at fault.
TEST(MathHelperTests, CheckNanLogsNonFiniteValuesOnly) {
    engine::LogCapture log;
    MathHelper::CheckNan(1.0f, "fine");
    MathHelper::CheckNan(Vector3{1, 2, 3}, "fine");
    EXPECT_EQ(log.Messages().size(), 0u);
    MathHelper::CheckNan(INF, "speed");
    MathHelper::CheckNan(NaN, "angle");
    MathHelper::CheckNan(Vector2{1, NaN}, "offset");
    // Two bad components give two messages, and the finite y gives none. With the three calls
    // above that makes five in all.
    MathHelper::CheckNan(Vector3{-INF, 0, NaN}, "pos");
    EXPECT_EQ(log.Count(engine::LogType::Error, "NaN: speed"), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error, "NaN: angle"), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error, "NaN: vec.y: offset"), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error, "NaN: vec.x: pos"), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error, "NaN: vec.z: pos"), 1u);
    EXPECT_EQ(log.Messages().size(), 5u);
}

}  // namespace
