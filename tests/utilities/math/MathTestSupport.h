/*
 * Builds gtest results for vectors and rotations that are equal within a tolerance, so that a
 * failing check prints both values instead of a bare false. The Vector2 check widens its arguments
 * and goes through the Vector3 one, while rotations are compared by the dot product of their
 * quaternions.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

// Component-wise tolerance checks with readable failures for the math helper tests.
namespace math_helper_test {

inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-5f) {
    const engine::Vector3 d = actual - expected;
    // The bound is inclusive and holds per axis, not for the distance. A NaN component fails its
    // comparison and so reports a failure.
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.ToString() << " is not within " << tolerance << " of "
                                         << expected.ToString();
}

inline ::testing::AssertionResult Near(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-5f) {
    return Near(engine::Vector3(actual), engine::Vector3(expected), tolerance);
}

// The same rotation: q and -q both count.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected,
                                               float tolerance = 1e-5f) {
    // Expects unit quaternions, whose dot product is the cosine of half the angle between them.
    // The tolerance is therefore loose as an angle: 1e-5 lets about 0.009 radians pass.
    if (1.0f - std::fabs(engine::Quaternion::Dot(actual, expected)) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                                         << ") is not the rotation (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ", " << expected.w << ")";
}

}  // namespace math_helper_test
