/*
 * Implements the integer vector operations that need exceptions, square roots or Mathf. Division
 * runs through two shared helpers that turn the two undefined integer cases into exceptions, while
 * lengths are summed in double and narrowed to float at the end. Rounding a float vector to
 * integers is left to Mathf for each component.
 */
#include "engine/math/VectorInt.h"

#include "engine/math/Mathf.h"
#include "runtime/Exception.h"

#include <cmath>
#include <limits>

namespace Engine {

namespace {

[[noreturn]] void VectorIntThrowBadIndex(const char* type) {
    throw Runtime::ArgumentOutOfRangeException("index", std::string("Invalid ") + type + " index!");
}

// Must run before Divide, which does not test for zero itself; integer division by zero is
// undefined in C++.
void CheckDivisor(int32_t d) {
    if (d == 0) throw Runtime::DivideByZeroException();
}

// The one quotient that does not fit (the most negative value over -1) is an
// overflow, as the platform reports it.
int32_t Divide(int32_t a, int32_t d) {
    // -2147483648 / -1 would be 2147483648, one more than int32_t can hold, and is undefined in
    // C++, so it is caught before dividing.
    if (d == -1 && a == std::numeric_limits<int32_t>::min()) throw Runtime::OverflowException();
    // Truncates toward zero: -7 / 2 is -3, not -4.
    return a / d;
}

}  // namespace

int32_t Vector2Int::operator[](int32_t index) const {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            VectorIntThrowBadIndex("Vector2Int");
    }
}

int32_t& Vector2Int::operator[](int32_t index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            VectorIntThrowBadIndex("Vector2Int");
    }
}

float Vector2Int::Magnitude() const {
    // Each first factor is widened before multiplying, so the products cannot overflow: (50000, 0)
    // squares to 2500000000, beyond int32_t, yet gives 50000.
    return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

void Vector2Int::Clamp(Vector2Int min, Vector2Int max) {
    // The lower bound is applied first and the upper last, so max wins if the bounds are crossed:
    // 5 with min 10 and max 3 goes to 10, then 3.
    x = Mathf::Max(min.x, x);
    x = Mathf::Min(max.x, x);
    y = Mathf::Max(min.y, y);
    y = Mathf::Min(max.y, y);
}

// The subtraction is still done in int32_t, so the component differences must fit that type.
float Vector2Int::Distance(Vector2Int a, Vector2Int b) { return (a - b).Magnitude(); }
Vector2Int Vector2Int::Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
Vector2Int Vector2Int::Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
Vector2Int Vector2Int::RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
// Rounds toward negative infinity, unlike a cast: -0.5 becomes -1, where a cast gives 0.
Vector2Int Vector2Int::FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
Vector2Int Vector2Int::CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }

Vector2Int operator/(Vector2Int a, int32_t d) {
    // Checked once for the whole vector, before any component is divided.
    CheckDivisor(d);
    return {Divide(a.x, d), Divide(a.y, d)};
}

int32_t Vector3Int::operator[](int32_t index) const {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            VectorIntThrowBadIndex("Vector3Int");
    }
}

int32_t& Vector3Int::operator[](int32_t index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            VectorIntThrowBadIndex("Vector3Int");
    }
}

float Vector3Int::Magnitude() const {
    return static_cast<float>(
        std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z));
}

void Vector3Int::Clamp(Vector3Int min, Vector3Int max) {
    // Same order as in Vector2Int, so max wins here too.
    x = Mathf::Min(Mathf::Max(min.x, x), max.x);
    y = Mathf::Min(Mathf::Max(min.y, y), max.y);
    z = Mathf::Min(Mathf::Max(min.z, z), max.z);
}

// As with Vector2Int, the differences must fit in int32_t before Magnitude widens them.
float Vector3Int::Distance(Vector3Int a, Vector3Int b) { return (a - b).Magnitude(); }
Vector3Int Vector3Int::Min(Vector3Int a, Vector3Int b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
Vector3Int Vector3Int::Max(Vector3Int a, Vector3Int b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}
Vector3Int Vector3Int::RoundToInt(Vector3 v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
}
Vector3Int Vector3Int::FloorToInt(Vector3 v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
}
Vector3Int Vector3Int::CeilToInt(Vector3 v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
}

Vector3Int operator/(Vector3Int a, int32_t d) {
    CheckDivisor(d);
    // If one component overflows, the exception leaves the operator and no partly divided vector
    // is returned.
    return {Divide(a.x, d), Divide(a.y, d), Divide(a.z, d)};
}

}  // namespace Engine
