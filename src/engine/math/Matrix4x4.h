#pragma once
// A 4x4 transformation matrix acting on column vectors (M * v), elements
// named mRowColumn. TRS composes translation * rotation * scale. Inverse() of
// a singular matrix is the zero matrix.

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {

struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m00(column0.x),
          m10(column0.y),
          m20(column0.z),
          m30(column0.w),
          m01(column1.x),
          m11(column1.y),
          m21(column1.z),
          m31(column1.w),
          m02(column2.x),
          m12(column2.y),
          m22(column2.z),
          m32(column2.w),
          m03(column3.x),
          m13(column3.y),
          m23(column3.z),
          m33(column3.w) {}

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    }
    static Matrix4x4 Translate(Vector3 vector);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 vector);
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    // Element by row and column, each 0..3; other indices throw
    // ArgumentOutOfRangeException.
    float operator()(int32_t row, int32_t column) const;
    float& operator()(int32_t row, int32_t column);
    Vector4 GetColumn(int32_t index) const;
    Vector4 GetRow(int32_t index) const;
    void SetColumn(int32_t index, Vector4 column);
    void SetRow(int32_t index, Vector4 row);
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    float Determinant() const;
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    bool IsIdentity() const;

    // With the projective divide by w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine: ignores the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction: ignores translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    friend Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
    friend Vector4 operator*(const Matrix4x4& lhs, Vector4 vector);
    // Column by column with Vector4's tolerance.
    friend bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs);
    friend bool operator!=(const Matrix4x4& lhs, const Matrix4x4& rhs) { return !(lhs == rhs); }
};

}  // namespace Engine
