/*
 * Samples the noise function over wide areas, at special points and across cell borders, to pin
 * down its range, its fixed values and its smoothness. The tests share no state, since the
 * function's result depends on its two arguments alone.
 */
#include "engine/math/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::PerlinNoise;

TEST(PerlinNoiseTests, StaysWithinZeroToOneAndVaries) {
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        for (int j = 0; j < 100; ++j) {
            // Neither step is a whole number, so the samples fall at many different offsets inside
            // the cells; on whole coordinates the noise would be 0.5 each time.
            const float x = -100.0f + static_cast<float>(i) * 0.53f;
            const float y = -30.0f + static_cast<float>(j) * 0.61f;
            const float n = PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f) << x << ", " << y;
            ASSERT_LE(n, 1.0f) << x << ", " << y;
            lowest = std::fmin(lowest, n);
            highest = std::fmax(highest, n);
        }
    }
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
    // -3e12 lies far outside the range of a 32-bit int, so finding the cell must not rely on a
    // plain cast to int.
    EXPECT_GE(PerlinNoise(1e9f, -3e12f), 0.0f);
    EXPECT_LE(PerlinNoise(1e9f, -3e12f), 1.0f);
}

TEST(PerlinNoiseTests, IsHalfOnTheGridAndTheSameForTheSameInput) {
    const float points[][2] = {{0.0f, 0.0f}, {3.0f, -7.0f}, {-256.0f, 512.0f}, {100.0f, 0.0f}};
    for (const auto& p : points) EXPECT_FLOAT_EQ(PerlinNoise(p[0], p[1]), 0.5f);
    EXPECT_EQ(PerlinNoise(12.34f, 5.67f), PerlinNoise(12.34f, 5.67f));
    EXPECT_EQ(PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.5f);
    EXPECT_EQ(PerlinNoise(std::numeric_limits<float>::infinity(), 1.0f), 0.5f);
}

TEST(PerlinNoiseTests, IsContinuousAcrossCellBorders) {
    // A small step moves the value a little, also where a step crosses from one cell into the next.
    constexpr float STEP = 0.001f;
    // 0.0625 is exact in binary, so x hits the whole numbers exactly. With y = 7.999 the step in y
    // ends at about 8, on a border.
    for (float x = -3.0f; x < 3.0f; x += 0.0625f) {
        for (const float y : {-1.5f, 0.25f, 2.0f, 7.999f}) {
            ASSERT_LT(std::fabs(PerlinNoise(x + STEP, y) - PerlinNoise(x, y)), 0.01f) << x << ", " << y;
            ASSERT_LT(std::fabs(PerlinNoise(x, y + STEP) - PerlinNoise(x, y)), 0.01f) << x << ", " << y;
        }
    }
}
