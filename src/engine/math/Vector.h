/*
 * Defines small float vector values whose arithmetic is inline and constexpr, with the heavier
 * operations declared for the source file. The types are plain values: operators return new
 * vectors, and only the compound assignments, Set, Normalize and writes through an index or a
 * member change one in place. Implicit conversions tie the three kinds together, which is why
 * Vector2 declares its conversions before Vector3 is complete and they are defined after it.
 * Tolerant == and exact Equals exist side by side, and the choice between them matters wherever
 * vectors are used as keys.
 */
#pragma once
// Float vectors of two, three and four components with the engine's
// semantics: == and != compare within 1e-5 (squared distance below 1e-10),
// Normalized() of a vector shorter than 1e-5 is zero, and Lerp clamps its t.
// Vector2 and Vector3 convert into each other implicitly (z dropped or 0), as
// do Vector4 and the smaller two (w and z dropped or 0).

#include <cstdint>

namespace Engine {

// Declared ahead because Vector2's conversions name this type before its definition.
struct Vector3;
struct Vector4;

struct Vector2 {
    // Default member values make a default-constructed vector zero.
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Only declared here, as reading v.x needs the complete Vector3; the inline definition follows
    // that struct.
    constexpr Vector2(const Vector3& v);
    constexpr operator Vector3() const;

    // The named constants are functions returning a fresh value, so they need no static storage
    // and a caller cannot alter a shared one.
    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Component by index (x is 0); any other index throws ArgumentOutOfRangeException.
    float operator[](int32_t index) const;
    float& operator[](int32_t index);

    float Magnitude() const;
    // Avoids the square root, so it suits comparing lengths: test it against the square of the
    // limit, such as 25 for a length of 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const;
    // Inherits the threshold of Normalized, so a very short vector becomes zero in place.
    void Normalize() { *this = Normalized(); }
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // A t outside 0 to 1 extrapolates: from 0 to 10, a t of 1.5 gives 15. At t = 1 the result is a
    // + (b - a), which rounding can leave slightly off b.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to);
    // Positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(Vector2 from, Vector2 to);
    // Shortens a vector longer than maxLength and keeps its direction; a shorter one comes back
    // unchanged.
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static Vector2 Min(Vector2 a, Vector2 b);
    static Vector2 Max(Vector2 a, Vector2 b);
    // Rotated a quarter turn counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 direction) { return {-direction.y, direction.x}; }
    // inNormal is expected to have unit length; it is not normalized here.
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
    // As Mathf::SmoothDamp, with the speed limit on the vector's length; the
    // short form uses Time::DeltaTime().
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // currentVelocity is both input and output: keep one variable per moving value, start it at
    // zero for a start from rest, and pass the same one on each call.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime);

    // These friends are found only through their argument types. Adding a Vector2 to a Vector3 is
    // ambiguous, because each side converts to the other; convert one side explicitly first.
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // Multiplies component by component, as Scale does; for the scalar product use Dot.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    // A zero divisor is not checked: under IEEE floats the components become infinity or NaN, with
    // no exception.
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // The tolerance makes this non-transitive: x values 0 and 0.000009 are equal, as are 0.000009
    // and 0.000018, yet 0 and 0.000018 are not. A NaN component makes the comparison false, so !=
    // is then true.
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        return dx * dx + dy * dy < 9.99999944e-11f;
    }
    // Defined through ==, so the two operators cannot disagree.
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
    // Exact component equality, for containers and hashing.
    bool Equals(Vector2 other) const { return x == other.x && y == other.y; }
};

// Unlike Vector2 it has no component-wise * or / between two vectors; Scale does the
// multiplication.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // The default z lets a flat position be written as {x, y}.
    constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    // Forward is +z, which with Right as +x and Up as +y makes Cross(Right(), Up()) equal to
    // Forward().
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    float operator[](int32_t index) const;
    float& operator[](int32_t index);

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const;
    // Replaces this vector; use Normalized to keep the original.
    void Normalize() { *this = Normalized(); }
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is perpendicular to both inputs, and swapping them negates it. Parallel inputs
    // give zero, so normalizing the result then yields zero too.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Symmetric in its arguments and between 0 and 180; use SignedAngle when the turning direction
    // matters.
    static float Angle(Vector3 from, Vector3 to);
    // The angle's sign follows the side of `axis` on which from x to lies.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    // Returns the part of vector that runs along onNormal, whose length need not be 1; a near-zero
    // onNormal gives zero.
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    // The complement of Project: the two results add up to vector, apart from rounding. With a
    // near-zero normal, vector comes back whole.
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime);

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    // The tolerance applies to the distance, not to each axis: offsets of 0.000008 on two axes sum
    // to 1.28e-10 when squared and count as different, though either alone would pass.
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        float dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz < 9.99999944e-11f;
    }
    friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
    // Exact, but 0.0 and -0.0 still compare equal, so a hash used with it must treat them alike.
    bool Equals(Vector3 other) const { return x == other.x && y == other.y && z == other.z; }
};

// Placed after Vector3 because the body reads its members. Going to Vector2 and back loses z.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
constexpr Vector2::operator Vector3() const { return {x, y, 0.0f}; }

// Four plain components; w gets no special treatment as a homogeneous coordinate, so the
// conversions drop it without dividing by it.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w = 0.0f) : x(x), y(y), z(z), w(w) {}
    // w becomes 0, not 1. Code that needs a point with w = 1 must set it itself.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // Implicit, so passing a Vector4 where a Vector3 is expected compiles and silently drops w.
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float operator[](int32_t index) const;
    float& operator[](int32_t index);

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 Normalized() const;
    void Normalize() { *this = Normalized(); }

    // Includes w, so four-component results differ from the Vector3 ones unless at least one w is
    // 0.
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b);
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Min(Vector4 a, Vector4 b);
    static Vector4 Max(Vector4 a, Vector4 b);

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }
    // w takes part in the distance, so vectors equal in x, y and z can still differ.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        float dz = a.z - b.z;
        float dw = a.w - b.w;
        return dx * dx + dy * dy + dz * dz + dw * dw < 9.99999944e-11f;
    }
    friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
    bool Equals(Vector4 other) const { return x == other.x && y == other.y && z == other.z && w == other.w; }
};

}  // namespace Engine
