/*
 * Builds, inverts and applies 4x4 matrices. Element access goes through Index, which checks the
 * range and fixes the storage layout. The matrix product reduces to matrix-vector products, and
 * those to dot products with rows. The point and vector methods run the same product and differ in
 * the w they feed in and in whether they divide by the resulting one.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/core/Errors.h"

#include <string>

namespace engine {

namespace {

// The 2x2 minors of the top two rows (s) and of the bottom two rows (c), from which both the
// determinant and the adjugate follow (Laplace expansion along the row pairs).
struct RowPairMinors {
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    // The numbers 0 to 5 stand for the column pairs (0,1), (0,2), (0,3), (1,2), (1,3), (2,3), in
    // the same order for s and c. Determinant and Inverse rely on this numbering.
    explicit RowPairMinors(const Matrix4x4& a) {
        s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
        s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
        s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
        s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
        s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
        s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
        c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
        c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
        c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
        c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
        c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
        c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    }

    // Each s meets the c of the two columns it leaves out, so the indices in a product add up to
    // 5. For the identity just s0 and c5 are 1, the rest 0, which gives 1.
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

int Matrix4x4::Index(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) {
        throw ArgumentOutOfRangeError("[Matrix4x4] Invalid matrix index (" + std::to_string(row) + ", " +
                                      std::to_string(column) + ")");
    }
    // Row 1, column 3 gives 3 * 4 + 1 = 13, the y translation.
    return column * 4 + row;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Each of the first three columns is the image of one axis, rotated and then stretched by its
    // own scale factor. Their w of 0 and the position's w of 1 make the bottom row (0, 0, 0, 1),
    // so transformed points keep w = 1.
    return FromColumns(Vector4::FromVector3(rotation * Vector3::RIGHT * scale.x, 0.0f),
                       Vector4::FromVector3(rotation * Vector3::UP * scale.y, 0.0f),
                       Vector4::FromVector3(rotation * Vector3::FORWARD * scale.z, 0.0f),
                       Vector4::FromVector3(position, 1.0f));
}

Vector4 Matrix4x4::GetColumn(int column) const {
    return {(*this)(0, column), (*this)(1, column), (*this)(2, column), (*this)(3, column)};
}

Vector4 Matrix4x4::GetRow(int row) const {
    return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
}

float Matrix4x4::Determinant() const { return RowPairMinors(*this).Determinant(); }

Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4& a = *this;
    const RowPairMinors m(a);
    const float determinant = m.Determinant();
    // The test is for exact zero, with no tolerance. A TRS matrix with a zero scale component, for
    // example, has a zero column and ends here.
    if (determinant == 0.0f) return ZERO;
    const float d = 1.0f / determinant;
    Matrix4x4 b;
    // b is the adjugate times 1 / determinant. Its columns 0 and 1 use the c minors and columns 2
    // and 3 the s minors, and row r of b leaves out column r of a. For a diagonal of (2, 1, 1, 1)
    // the determinant is 2, and b(0, 0) = 1 * 1 * 0.5 = 0.5.
    b(0, 0) = (a(1, 1) * m.c5 - a(1, 2) * m.c4 + a(1, 3) * m.c3) * d;
    b(0, 1) = (-a(0, 1) * m.c5 + a(0, 2) * m.c4 - a(0, 3) * m.c3) * d;
    b(0, 2) = (a(3, 1) * m.s5 - a(3, 2) * m.s4 + a(3, 3) * m.s3) * d;
    b(0, 3) = (-a(2, 1) * m.s5 + a(2, 2) * m.s4 - a(2, 3) * m.s3) * d;
    b(1, 0) = (-a(1, 0) * m.c5 + a(1, 2) * m.c2 - a(1, 3) * m.c1) * d;
    b(1, 1) = (a(0, 0) * m.c5 - a(0, 2) * m.c2 + a(0, 3) * m.c1) * d;
    b(1, 2) = (-a(3, 0) * m.s5 + a(3, 2) * m.s2 - a(3, 3) * m.s1) * d;
    b(1, 3) = (a(2, 0) * m.s5 - a(2, 2) * m.s2 + a(2, 3) * m.s1) * d;
    b(2, 0) = (a(1, 0) * m.c4 - a(1, 1) * m.c2 + a(1, 3) * m.c0) * d;
    b(2, 1) = (-a(0, 0) * m.c4 + a(0, 1) * m.c2 - a(0, 3) * m.c0) * d;
    b(2, 2) = (a(3, 0) * m.s4 - a(3, 1) * m.s2 + a(3, 3) * m.s0) * d;
    b(2, 3) = (-a(2, 0) * m.s4 + a(2, 1) * m.s2 - a(2, 3) * m.s0) * d;
    b(3, 0) = (-a(1, 0) * m.c3 + a(1, 1) * m.c1 - a(1, 2) * m.c0) * d;
    b(3, 1) = (a(0, 0) * m.c3 - a(0, 1) * m.c1 + a(0, 2) * m.c0) * d;
    b(3, 2) = (-a(3, 0) * m.s3 + a(3, 1) * m.s1 - a(3, 2) * m.s0) * d;
    b(3, 3) = (a(2, 0) * m.s3 - a(2, 1) * m.s1 + a(2, 2) * m.s0) * d;
    return b;
}

Matrix4x4 Matrix4x4::Transpose() const { return FromColumns(GetRow(0), GetRow(1), GetRow(2), GetRow(3)); }

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector4 projected = *this * Vector4::FromVector3(point, 1.0f);
    // The resulting w must not be 0. With a bottom row of (0, 0, 0, 1) it is 1, and the result
    // agrees with MultiplyPoint3x4.
    const float inverseW = 1.0f / projected.w;
    return {projected.x * inverseW, projected.y * inverseW, projected.z * inverseW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    return static_cast<Vector3>(*this * Vector4::FromVector3(point, 1.0f));
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
    // A w of 0 cancels column 3. Scale still applies, so the length can change.
    return static_cast<Vector3>(*this * Vector4::FromVector3(vector, 0.0f));
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Column i of the product is a applied to column i of b, so b acts on a vector first and a
    // second.
    return Matrix4x4::FromColumns(a * b.GetColumn(0), a * b.GetColumn(1), a * b.GetColumn(2), a * b.GetColumn(3));
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {Vector4::Dot(m.GetRow(0), v), Vector4::Dot(m.GetRow(1), v), Vector4::Dot(m.GetRow(2), v),
            Vector4::Dot(m.GetRow(3), v)};
}

}  // namespace engine
