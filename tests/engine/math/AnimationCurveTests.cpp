/*
 * Checks how curves are built from keyframes and evaluated between them. A key holds its time,
 * value, incoming tangent and outgoing tangent; a segment is a cubic shaped by the left key's
 * outgoing and the right key's incoming tangent. Evaluation relies on the keys being sorted by
 * time with no time used twice, so construction and AddKey are tested for that too.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTests, EvaluatesKeysSegmentsAndHoldsTheEnds) {
    struct Case {
        float time;
        float linear;
        float easeInOut;
    };
    // Both from (1, 10) to (3, 30).
    const Case cases[] = {{-5.0f, 10.0f, 10.0f},  {1.0f, 10.0f, 10.0f}, {1.5f, 15.0f, 13.125f}, {2.0f, 20.0f, 20.0f},
                          {2.5f, 25.0f, 26.875f}, {3.0f, 30.0f, 30.0f}, {9.0f, 30.0f, 30.0f}};
    const AnimationCurve linear = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 30.0f);
    // Ease in and out has flat ends. At 1.5 the fraction is s = 0.25, the weight 3s² - 2s³ =
    // 0.15625, and the value 10 + 20 * 0.15625 = 13.125.
    const AnimationCurve easeInOut = AnimationCurve::EaseInOut(1.0f, 10.0f, 3.0f, 30.0f);
    for (const Case& c : cases) {
        EXPECT_NEAR(linear.Evaluate(c.time), c.linear, 1e-4f) << c.time;
        EXPECT_NEAR(easeInOut.Evaluate(c.time), c.easeInOut, 1e-4f) << c.time;
    }
    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 1.0f, 4.0f);
    for (const float time : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_FLOAT_EQ(constant.Evaluate(time), 4.0f);
}

TEST(AnimationCurveTests, TangentsShapeTheSegment) {
    // A pop that overshoots: leaves 0 steeply and arrives at 1 falling.
    const AnimationCurve pop({Keyframe{0.0f, 0.0f, 0.0f, 4.0f}, Keyframe{1.0f, 1.0f, -2.0f, 0.0f}});
    EXPECT_FLOAT_EQ(pop.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(pop.Evaluate(1.0f), 1.0f);
    // At s = 0.75: h10 * 4 + h01 * 1 + h11 * (-2) = 0.046875 * 4 + 0.84375 + (-0.140625) * (-2).
    EXPECT_NEAR(pop.Evaluate(0.75f), 1.3125f, 1e-5f);
    // Three keys: each segment uses its own pair.
    const AnimationCurve tent(
        {Keyframe{0.0f, 0.0f, 1.0f, 1.0f}, Keyframe{2.0f, 0.0f, -1.0f, -1.0f}, Keyframe{1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(tent.Evaluate(1.0f), 1.0f);
    // The keys were given out of order and must be sorted first. The segments mirror each other,
    // so both sides give 0.625.
    EXPECT_NEAR(tent.Evaluate(0.5f), tent.Evaluate(1.5f), 1e-6f);
}

TEST(AnimationCurveTests, KeysStaySortedAndATakenTimeIsRefused) {
    AnimationCurve curve;
    // A curve without keys evaluates to 0.
    EXPECT_EQ(curve.Evaluate(3.0f), 0.0f);
    // AddKey returns the index at which the key landed, so later insertions can shift it: the key
    // at 2 starts at index 0 and ends at index 2.
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 20.0f);  // one key: its value everywhere
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    EXPECT_EQ(curve.AddKey(3.0f, 30.0f), 3);
    // A taken time gives -1 and keeps the old key, so the value at 1 stays 10 and not 99.
    EXPECT_EQ(curve.AddKey(Keyframe{1.0f, 99.0f, 0.0f, 0.0f}), -1);
    ASSERT_EQ(curve.Length(), 4);
    for (int i = 0; i < curve.Length(); ++i)
        EXPECT_FLOAT_EQ(curve.Keys()[static_cast<size_t>(i)].time, static_cast<float>(i));
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// A segment of zero length has no slope, so both factories keep just the first key: the value is 5
// everywhere.
TEST(AnimationCurveTests, EqualTimesGiveASingleKey) {
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 5.0f, 1.0f, 9.0f).Length(), 1);
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(1.0f, 5.0f, 1.0f, 9.0f).Evaluate(2.0f), 5.0f);
}
