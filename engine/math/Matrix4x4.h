#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>

namespace engine {

// A 4x4 float matrix acting on column vectors (M * v). Element (row, column) is stored column-major,
// at column * 4 + row; the upper-left 3x3 block holds rotation and scale, column 3 the translation.
// A default matrix is all zeros.
//   Matrix4x4::TRS(position, rotation, scale).MultiplyPoint3x4(p) == position + rotation * Scale(scale, p)
class Matrix4x4 {
public:
    static const Matrix4x4 ZERO;
    static const Matrix4x4 IDENTITY;

    constexpr Matrix4x4() = default;
    static constexpr Matrix4x4 FromColumns(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3) {
        Matrix4x4 m;
        m._elements = {c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w};
        return m;
    }
    // Translation, then rotation, then scale applied to a point: the local-to-parent matrix of a pose.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    // Rows and columns 0..3; other indices throw ArgumentOutOfRangeError.
    float operator()(int row, int column) const { return _elements[Index(row, column)]; }
    float& operator()(int row, int column) { return _elements[Index(row, column)]; }
    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;

    float Determinant() const;
    // The inverse; the zero matrix when the determinant is 0.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    // The point through the full matrix, divided by the resulting w (projections).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // The point through the upper 3x4 part: rotation, scale and translation, no projection.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // The direction through the upper-left 3x3 block: no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);

private:
    static int Index(int row, int column);

    std::array<float, 16> _elements{};
};

inline constexpr Matrix4x4 Matrix4x4::ZERO{};
inline constexpr Matrix4x4 Matrix4x4::IDENTITY = Matrix4x4::FromColumns(
    {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});

}  // namespace engine
