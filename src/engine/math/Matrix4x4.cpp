/*
 * Builds, combines and applies float matrices whose members lie column after column. Row and
 * column access goes through the parenthesised operator, which checks the range and turns the pair
 * into an offset, while the builders and point transforms use the named members directly.
 * Determinant and Inverse first copy the elements into doubles through Elements and expand the
 * same set of 2x2 minors there, narrowing to float at the end. Operations return new matrices, so
 * apart from writes through the accessor, SetColumn and SetRow, a matrix keeps its value.
 */
#include "engine/math/Matrix4x4.h"

#include "runtime/Exception.h"

#include <array>

namespace Engine {

namespace {

[[noreturn]] void ThrowBadIndex() { throw Runtime::ArgumentOutOfRangeException("index", "Invalid matrix index!"); }

// Elements in column-major order, as the members are laid out.
std::array<double, 16> Elements(const Matrix4x4& m) {
    // Determinant and Inverse look elements up as e[r + c * 4], so this order must stay in step
    // with that formula. Widening to double here keeps digits that float would lose when nearly
    // equal products are subtracted.
    return {m.m00, m.m10, m.m20, m.m30, m.m01, m.m11, m.m21, m.m31,
            m.m02, m.m12, m.m22, m.m32, m.m03, m.m13, m.m23, m.m33};
}

}  // namespace

// The offset goes in the last column, which is multiplied by a vector's w: points (w = 1) move and
// directions (w = 0) do not.
Matrix4x4 Matrix4x4::Translate(Vector3 vector) {
    Matrix4x4 m = Identity();
    m.m03 = vector.x;
    m.m13 = vector.y;
    m.m23 = vector.z;
    return m;
}

// Expects a unit quaternion, because nothing here divides by its length. The doubled components
// save repeated factors of 2. For a quarter turn about z, (0, 0, 0.7071, 0.7071), zz and wz are
// both 1, so m00 = 0, m10 = 1 and m01 = -1: +x turns to +y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float x = q.x * 2.0f;
    float y = q.y * 2.0f;
    float z = q.z * 2.0f;
    float xx = q.x * x;
    float yy = q.y * y;
    float zz = q.z * z;
    float xy = q.x * y;
    float xz = q.x * z;
    float yz = q.y * z;
    float wx = q.w * x;
    float wy = q.w * y;
    float wz = q.w * z;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 vector) {
    Matrix4x4 m;
    m.m00 = vector.x;
    m.m11 = vector.y;
    m.m22 = vector.z;
    // Members start at zero, so without this 1 the w computed in MultiplyPoint would be 0 for
    // every point.
    m.m33 = 1.0f;
    return m;
}

// Gets translation * rotation * scale without a matrix product: multiplying by a scale on the
// right only stretches the columns, and translating on the left only fills the last one. The
// bottom row stays 0, 0, 0, 1 as Rotate left it.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 m = Rotate(rotation);
    m.m00 *= scale.x;
    m.m10 *= scale.x;
    m.m20 *= scale.x;
    m.m01 *= scale.y;
    m.m11 *= scale.y;
    m.m21 *= scale.y;
    m.m02 *= scale.z;
    m.m12 *= scale.z;
    m.m22 *= scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

// The cast lets both overloads share one range check and one offset formula. Nothing is written,
// and the element is returned by value.
float Matrix4x4::operator()(int32_t row, int32_t column) const { return const_cast<Matrix4x4&>(*this)(row, column); }

float& Matrix4x4::operator()(int32_t row, int32_t column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) ThrowBadIndex();
    // Counts on the header declaring the members column by column; reordering them would break
    // this lookup. Row 1, column 3 gives 1 + 3 * 4 = 13, which is m13.
    float* elements = &m00;
    return elements[row + column * 4];
}

Vector4 Matrix4x4::GetColumn(int32_t index) const {
    if (index < 0 || index > 3) ThrowBadIndex();
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4 Matrix4x4::GetRow(int32_t index) const {
    if (index < 0 || index > 3) ThrowBadIndex();
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

// A bad index throws before any element is written, so the matrix is never left half changed.
void Matrix4x4::SetColumn(int32_t index, Vector4 column) {
    if (index < 0 || index > 3) ThrowBadIndex();
    (*this)(0, index) = column.x;
    (*this)(1, index) = column.y;
    (*this)(2, index) = column.z;
    (*this)(3, index) = column.w;
}

void Matrix4x4::SetRow(int32_t index, Vector4 row) {
    if (index < 0 || index > 3) ThrowBadIndex();
    (*this)(index, 0) = row.x;
    (*this)(index, 1) = row.y;
    (*this)(index, 2) = row.z;
    (*this)(index, 3) = row.w;
}

float Matrix4x4::Determinant() const {
    auto e = Elements(*this);
    auto at = [&](int r, int c) { return e[r + c * 4]; };
    // s0 to s5 are the 2x2 minors of the top two rows, and c0 to c5 those of the bottom two. Each
    // s is later paired with the c of the two remaining columns: s0 covers columns 0 and 1, c5
    // columns 2 and 3.
    double s0 = at(0, 0) * at(1, 1) - at(1, 0) * at(0, 1);
    double s1 = at(0, 0) * at(1, 2) - at(1, 0) * at(0, 2);
    double s2 = at(0, 0) * at(1, 3) - at(1, 0) * at(0, 3);
    double s3 = at(0, 1) * at(1, 2) - at(1, 1) * at(0, 2);
    double s4 = at(0, 1) * at(1, 3) - at(1, 1) * at(0, 3);
    double s5 = at(0, 2) * at(1, 3) - at(1, 2) * at(0, 3);
    double c5 = at(2, 2) * at(3, 3) - at(3, 2) * at(2, 3);
    double c4 = at(2, 1) * at(3, 3) - at(3, 1) * at(2, 3);
    double c3 = at(2, 1) * at(3, 2) - at(3, 1) * at(2, 2);
    double c2 = at(2, 0) * at(3, 3) - at(3, 0) * at(2, 3);
    double c1 = at(2, 0) * at(3, 2) - at(3, 0) * at(2, 2);
    double c0 = at(2, 0) * at(3, 1) - at(3, 0) * at(2, 1);
    return static_cast<float>(s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
}

// Divides the adjugate by the determinant, with the minors defined as in Determinant. For Scale(2,
// 4, 5), s0 = 8 and c5 = 5, so det = 40 and r[0][0] = 4 * 5 / 40 = 0.5.
Matrix4x4 Matrix4x4::Inverse() const {
    auto e = Elements(*this);
    auto at = [&](int r, int c) { return e[r + c * 4]; };
    double s0 = at(0, 0) * at(1, 1) - at(1, 0) * at(0, 1);
    double s1 = at(0, 0) * at(1, 2) - at(1, 0) * at(0, 2);
    double s2 = at(0, 0) * at(1, 3) - at(1, 0) * at(0, 3);
    double s3 = at(0, 1) * at(1, 2) - at(1, 1) * at(0, 2);
    double s4 = at(0, 1) * at(1, 3) - at(1, 1) * at(0, 3);
    double s5 = at(0, 2) * at(1, 3) - at(1, 2) * at(0, 3);
    double c5 = at(2, 2) * at(3, 3) - at(3, 2) * at(2, 3);
    double c4 = at(2, 1) * at(3, 3) - at(3, 1) * at(2, 3);
    double c3 = at(2, 1) * at(3, 2) - at(3, 1) * at(2, 2);
    double c2 = at(2, 0) * at(3, 3) - at(3, 0) * at(2, 3);
    double c1 = at(2, 0) * at(3, 2) - at(3, 0) * at(2, 2);
    double c0 = at(2, 0) * at(3, 1) - at(3, 0) * at(2, 1);
    double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero counts as singular; a tiny determinant still goes through the division
    // and gives large elements.
    if (det == 0.0) return Zero();
    double inv = 1.0 / det;
    double r[4][4];
    // The first two columns of the result use the c minors and the last two the s minors, because
    // each entry is the cofactor of the transposed position.
    r[0][0] = (at(1, 1) * c5 - at(1, 2) * c4 + at(1, 3) * c3) * inv;
    r[0][1] = (-at(0, 1) * c5 + at(0, 2) * c4 - at(0, 3) * c3) * inv;
    r[0][2] = (at(3, 1) * s5 - at(3, 2) * s4 + at(3, 3) * s3) * inv;
    r[0][3] = (-at(2, 1) * s5 + at(2, 2) * s4 - at(2, 3) * s3) * inv;
    r[1][0] = (-at(1, 0) * c5 + at(1, 2) * c2 - at(1, 3) * c1) * inv;
    r[1][1] = (at(0, 0) * c5 - at(0, 2) * c2 + at(0, 3) * c1) * inv;
    r[1][2] = (-at(3, 0) * s5 + at(3, 2) * s2 - at(3, 3) * s1) * inv;
    r[1][3] = (at(2, 0) * s5 - at(2, 2) * s2 + at(2, 3) * s1) * inv;
    r[2][0] = (at(1, 0) * c4 - at(1, 1) * c2 + at(1, 3) * c0) * inv;
    r[2][1] = (-at(0, 0) * c4 + at(0, 1) * c2 - at(0, 3) * c0) * inv;
    r[2][2] = (at(3, 0) * s4 - at(3, 1) * s2 + at(3, 3) * s0) * inv;
    r[2][3] = (-at(2, 0) * s4 + at(2, 1) * s2 - at(2, 3) * s0) * inv;
    r[3][0] = (-at(1, 0) * c3 + at(1, 1) * c1 - at(1, 2) * c0) * inv;
    r[3][1] = (at(0, 0) * c3 - at(0, 1) * c1 + at(0, 2) * c0) * inv;
    r[3][2] = (-at(3, 0) * s3 + at(3, 1) * s1 - at(3, 2) * s0) * inv;
    r[3][3] = (at(2, 0) * s3 - at(2, 1) * s1 + at(2, 2) * s0) * inv;
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) result(row, column) = static_cast<float>(r[row][column]);
    }
    return result;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) result(row, column) = (*this)(column, row);
    }
    return result;
}

// Compares exactly, unlike operator==. A product such as m * m.Inverse() that is off by a rounding
// error is not the identity here.
bool Matrix4x4::IsIdentity() const {
    Matrix4x4 identity = Identity();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if ((*this)(row, column) != identity(row, column)) return false;
        }
    }
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    Vector3 result{m00 * point.x + m01 * point.y + m02 * point.z + m03,
                   m10 * point.x + m11 * point.y + m12 * point.z + m13,
                   m20 * point.x + m21 * point.y + m22 * point.z + m23};
    // For an affine matrix the bottom row makes w exactly 1, and the result matches
    // MultiplyPoint3x4. With a projection, w varies with the point: a w of 2 halves all three
    // coordinates.
    float w = m30 * point.x + m31 * point.y + m32 * point.z + m33;
    w = 1.0f / w;
    return result * w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    return {m00 * point.x + m01 * point.y + m02 * point.z + m03, m10 * point.x + m11 * point.y + m12 * point.z + m13,
            m20 * point.x + m21 * point.y + m22 * point.z + m23};
}

// Uses the upper 3x3 part only, so rotation and scale still apply and the length of the vector may
// change.
Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
    return {m00 * vector.x + m01 * vector.y + m02 * vector.z, m10 * vector.x + m11 * vector.y + m12 * vector.z,
            m20 * vector.x + m21 * vector.y + m22 * vector.z};
}

// The right-hand matrix acts on a vector first, so order matters. Translate by 1 along x times
// Scale by 2 takes x = 1 to 3; the other order takes it to 4. The sums go into a separate result,
// so both operands may be the same matrix.
Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += lhs(row, k) * rhs(k, column);
            result(row, column) = sum;
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& lhs, Vector4 vector) {
    return {lhs.m00 * vector.x + lhs.m01 * vector.y + lhs.m02 * vector.z + lhs.m03 * vector.w,
            lhs.m10 * vector.x + lhs.m11 * vector.y + lhs.m12 * vector.z + lhs.m13 * vector.w,
            lhs.m20 * vector.x + lhs.m21 * vector.y + lhs.m22 * vector.z + lhs.m23 * vector.w,
            lhs.m30 * vector.x + lhs.m31 * vector.y + lhs.m32 * vector.z + lhs.m33 * vector.w};
}

bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs) {
    for (int i = 0; i < 4; ++i) {
        if (lhs.GetColumn(i) != rhs.GetColumn(i)) return false;
    }
    return true;
}

}  // namespace Engine
