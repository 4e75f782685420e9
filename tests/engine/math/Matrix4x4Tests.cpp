/*
 * Checks the 4x4 matrix type by working out each expected result another way, from plain vector
 * and quaternion arithmetic or from numbers small enough to check by hand. NearMatrix compares
 * whole matrices element by element, while Near compares transformed points. The table of poses
 * feeds both the mapping test and the inverse test, so a pose added there must suit both. The
 * remaining tests build their own matrices to pin down layout, product order, the divide by w and
 * the singular case.
 */
#include "engine/core/Errors.h"
#include "engine/math/Matrix4x4.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using math_test::Near;

namespace {

::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    // Stops at the first element outside the tolerance, so a failure names one element even if
    // several differ. The tolerance is absolute, and 0 demands equal values.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (std::fabs(actual(row, column) - expected(row, column)) > tolerance) {
                return ::testing::AssertionFailure() << "element (" << row << ", " << column << ") is "
                                                     << actual(row, column) << ", expected " << expected(row, column);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// No scale here has a zero component, because the inverse test needs matrices that can be
// inverted. The last pose mirrors x, which makes its determinant -1.
const Pose POSES[] = {
    {Vector3::ZERO, Quaternion::IDENTITY, Vector3::ONE},
    {{1.0f, 2.0f, 3.0f}, Quaternion::IDENTITY, Vector3::ONE},
    {{0.0f, 0.0f, 0.0f}, Quaternion::IDENTITY, {2.0f, 2.0f, 2.0f}},
    {{-4.0f, 0.5f, 10.0f}, Quaternion::Euler(30.0f, -45.0f, 80.0f), {1.0f, 3.0f, 0.5f}},
    {{100.0f, -20.0f, 7.0f}, Quaternion::AngleAxis(170.0f, {1.0f, 1.0f, 0.0f}), {-1.0f, 1.0f, 1.0f}},
};

}  // namespace

TEST(Matrix4x4Tests, StorageIsColumnMajorWithTranslationInColumnThree) {
    const Matrix4x4 m = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::IDENTITY, Vector3::ONE);
    EXPECT_EQ(m.GetColumn(3), (Vector4{1.0f, 2.0f, 3.0f, 1.0f}));
    EXPECT_EQ(m.GetRow(3), (Vector4{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(m(1, 3), 2.0f);
    // Each argument is a column and access is (row, column), so (0, 1) is the first number of the
    // second column, 5, and (3, 0) is the last of the first, 4.
    const Matrix4x4 columns = Matrix4x4::FromColumns({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16});
    EXPECT_FLOAT_EQ(columns(0, 1), 5.0f);
    EXPECT_FLOAT_EQ(columns(3, 0), 4.0f);
    EXPECT_TRUE(NearMatrix(columns.Transpose(),
                           Matrix4x4::FromColumns({1, 5, 9, 13}, {2, 6, 10, 14}, {3, 7, 11, 15}, {4, 8, 12, 16})));
    EXPECT_THROW((void)columns(4, 0), engine::ArgumentOutOfRangeError);
    EXPECT_THROW((void)columns(0, -1), engine::ArgumentOutOfRangeError);
}

TEST(Matrix4x4Tests, TrsMapsPointsAsScaleThenRotationThenTranslation) {
    const Vector3 point{0.5f, -1.0f, 2.0f};
    for (const Pose& pose : POSES) {
        const Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        // The second pose gives (1, 2, 3) + (0.5, -1, 2) = (1.5, 1, 5).
        const Vector3 expected = pose.position + pose.rotation * Vector3::Scale(pose.scale, point);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(point), expected));
        EXPECT_TRUE(Near(m.MultiplyPoint(point), expected));
        // Directions ignore the translation, so the position is left out here.
        EXPECT_TRUE(Near(m.MultiplyVector(point), pose.rotation * Vector3::Scale(pose.scale, point)));
    }
}

TEST(Matrix4x4Tests, InverseOfTrsUndoesIt) {
    const Vector3 point{3.0f, 1.0f, -2.0f};
    for (const Pose& pose : POSES) {
        const Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        const Matrix4x4 inverse = m.Inverse();
        EXPECT_TRUE(NearMatrix(m * inverse, Matrix4x4::IDENTITY));
        EXPECT_TRUE(NearMatrix(inverse * m, Matrix4x4::IDENTITY));
        EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(point)), point));
        // Rotation has determinant 1 and translation adds nothing, which leaves the product of the
        // scales: 1 * 3 * 0.5 = 1.5 for the fourth pose.
        EXPECT_NEAR(m.Determinant(), pose.scale.x * pose.scale.y * pose.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4Tests, ProductComposesRightOperandFirst) {
    const Matrix4x4 move = Matrix4x4::TRS({10.0f, 0.0f, 0.0f}, Quaternion::IDENTITY, Vector3::ONE);
    const Matrix4x4 turn = Matrix4x4::TRS(Vector3::ZERO, Quaternion::AngleAxis(90.0f, Vector3::UP), Vector3::ONE);
    EXPECT_TRUE(Near((move * turn).MultiplyPoint3x4(Vector3::FORWARD), {11.0f, 0.0f, 0.0f}));
    // Moving first gives (10, 0, 1); the quarter turn then takes x to -z and z to x, giving (1, 0,
    // -10).
    EXPECT_TRUE(Near((turn * move).MultiplyPoint3x4(Vector3::FORWARD), {1.0f, 0.0f, -10.0f}));
}

TEST(Matrix4x4Tests, MultiplyPointDividesByWAndMultiplyPoint3x4DoesNot) {
    Matrix4x4 projection = Matrix4x4::IDENTITY;
    projection(3, 2) = 1.0f;  // w = z
    // Clears the 1 left by the identity; otherwise w would be z + 1, and the point below would be
    // divided by 3 instead of 2.
    projection(3, 3) = 0.0f;
    EXPECT_TRUE(Near(projection.MultiplyPoint({2.0f, 4.0f, 2.0f}), {1.0f, 2.0f, 1.0f}));
    EXPECT_TRUE(Near(projection.MultiplyPoint3x4({2.0f, 4.0f, 2.0f}), {2.0f, 4.0f, 2.0f}));
}

TEST(Matrix4x4Tests, SingularMatrixHasNoInverse) {
    const Matrix4x4 flat = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::IDENTITY, {1.0f, 0.0f, 1.0f});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    // Inverting a singular matrix answers the zero matrix and does not throw, so callers have to
    // test for it.
    EXPECT_TRUE(NearMatrix(flat.Inverse(), Matrix4x4::ZERO, 0.0f));
    EXPECT_TRUE(NearMatrix(Matrix4x4{}, Matrix4x4::ZERO, 0.0f));
}
