/*
 * Gives GoogleTest readable output for the math types and offers two tolerant comparisons that
 * explain their failure. The PrintTo overloads sit in the types' own namespace because GoogleTest
 * finds them by argument-dependent lookup; elsewhere they would be ignored. All functions are
 * inline, so several test sources can include them.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// Readable failure output and component-wise tolerance checks for the math tests.
namespace engine {

inline void PrintTo(const Vector2& v, std::ostream* os) { *os << v.ToString(); }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << v.ToString(); }
inline void PrintTo(const Vector4& v, std::ostream* os) { *os << v.ToString(); }
inline void PrintTo(const Quaternion& q, std::ostream* os) { *os << Vector4{q.x, q.y, q.z, q.w}.ToString(); }
inline void PrintTo(const Color& c, std::ostream* os) { *os << static_cast<Vector4>(c).ToString(); }

}  // namespace engine

namespace math_test {

inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-4f) {
    const engine::Vector3 d = actual - expected;
    // The limit holds for each axis separately and includes the tolerance itself. A NaN component
    // fails, since its comparison is false.
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.ToString() << " is not within " << tolerance << " of "
                                         << expected.ToString();
}

// The same rotation: q and -q both count.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected,
                                               float tolerance = 1e-4f) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so the
    // tolerance is not an angle: 1e-4 lets through about 1.6 degrees. Both inputs must have length
    // 1, because longer ones could push the dot product past 1 and pass.
    if (1.0f - std::fabs(engine::Quaternion::Dot(actual, expected)) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << engine::Vector4{actual.x, actual.y, actual.z, actual.w}.ToString()
                                         << " is not the rotation "
                                         << engine::Vector4{expected.x, expected.y, expected.z, expected.w}.ToString();
}

}  // namespace math_test
