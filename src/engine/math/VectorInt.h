/*
 * Defines two- and three-component integer vectors as plain values, with inline int32_t arithmetic
 * and exact comparison. Both widen implicitly to the float vector of the same size, while the way
 * back has to name RoundToInt, FloorToInt or CeilToInt, so the loss of the fraction is a visible
 * choice. There is no conversion between the two integer types. Sums and products are not checked
 * for overflow, so callers must keep them within int32_t.
 */
#pragma once
// Integer vectors. Comparison is exact; division truncates toward zero and a
// zero divisor throws DivideByZeroException. They widen implicitly to the
// float vectors.

#include <cstdint>

#include "engine/math/Vector.h"

namespace Engine {

struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x, int32_t y) : x(x), y(y) {}
    // A float holds whole numbers exactly only up to 16777216, so larger components may be
    // rounded: 16777217 becomes 16777216. Reaching Vector3 from here takes two conversions, so one
    // must be written out.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }

    int32_t operator[](int32_t index) const;
    int32_t& operator[](int32_t index);

    float Magnitude() const;
    // Works in int32_t, unlike Magnitude: a single component may be at most 46340 in size, since
    // 46341 squared exceeds 2147483647. Use Magnitude for larger vectors.
    constexpr int32_t SqrMagnitude() const { return x * x + y * y; }
    void Set(int32_t newX, int32_t newY) {
        x = newX;
        y = newY;
    }
    // Each component limited to [min, max] of the matching components.
    void Clamp(Vector2Int min, Vector2Int max);

    // Returns a float, as the distance between grid points is rarely whole: (0, 0) to (1, 1) is
    // about 1.414.
    static float Distance(Vector2Int a, Vector2Int b);
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2Int Min(Vector2Int a, Vector2Int b);
    static Vector2Int Max(Vector2Int a, Vector2Int b);
    // The three conversions differ in direction: for 1.2 floor gives 1 and ceil 2, for -1.2 floor
    // gives -2 and ceil -1. Ties follow Mathf::RoundToInt.
    static Vector2Int RoundToInt(Vector2 v);
    static Vector2Int FloorToInt(Vector2 v);
    static Vector2Int CeilToInt(Vector2 v);

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    // Component by component, the same result as Scale.
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
    // The factor is an integer, so a float argument is converted first: (4, 6) * 1.5f multiplies
    // by 1. Convert the vector to Vector2 for a fractional factor.
    friend constexpr Vector2Int operator*(Vector2Int a, int32_t d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int32_t d, Vector2Int a) { return {a.x * d, a.y * d}; }
    // Not constexpr, unlike the other arithmetic operators, and defined in the source file, where
    // the throwing checks are.
    friend Vector2Int operator/(Vector2Int a, int32_t d);
    Vector2Int& operator+=(Vector2Int b) { return *this = *this + b; }
    Vector2Int& operator-=(Vector2Int b) { return *this = *this - b; }
    // No tolerance, so it is transitive and fits use as a key, unlike == on the float vectors.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }
};

struct Vector3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr Vector3Int() = default;
    // With z defaulting to 0, {x, y} is a valid Vector3Int.
    constexpr Vector3Int(int32_t x, int32_t y, int32_t z = 0) : x(x), y(y), z(z) {}
    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    static constexpr Vector3Int Down() { return {0, -1, 0}; }
    static constexpr Vector3Int Left() { return {-1, 0, 0}; }
    static constexpr Vector3Int Right() { return {1, 0, 0}; }
    static constexpr Vector3Int Forward() { return {0, 0, 1}; }
    static constexpr Vector3Int Back() { return {0, 0, -1}; }

    int32_t operator[](int32_t index) const;
    int32_t& operator[](int32_t index);

    float Magnitude() const;
    // Three squares share the int32_t range, so equal components may be at most 26754 in size.
    constexpr int32_t SqrMagnitude() const { return x * x + y * y + z * z; }
    void Set(int32_t newX, int32_t newY, int32_t newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    // Limits each axis on its own, so the result is the nearest point inside the box from min to
    // max.
    void Clamp(Vector3Int min, Vector3Int max);

    static float Distance(Vector3Int a, Vector3Int b);
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3Int Min(Vector3Int a, Vector3Int b);
    static Vector3Int Max(Vector3Int a, Vector3Int b);
    static Vector3Int RoundToInt(Vector3 v);
    static Vector3Int FloorToInt(Vector3 v);
    static Vector3Int CeilToInt(Vector3 v);

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3Int operator*(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3Int operator*(Vector3Int a, int32_t d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int32_t d, Vector3Int a) { return {a.x * d, a.y * d, a.z * d}; }
    // Throws OverflowException when a component is the lowest int32_t value and d is -1.
    friend Vector3Int operator/(Vector3Int a, int32_t d);
    Vector3Int& operator+=(Vector3Int b) { return *this = *this + b; }
    Vector3Int& operator-=(Vector3Int b) { return *this = *this - b; }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend constexpr bool operator!=(Vector3Int a, Vector3Int b) { return !(a == b); }
};

}  // namespace Engine
