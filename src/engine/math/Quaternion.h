#pragma once
// Rotations as unit quaternions, angles in degrees. Euler angles apply z,
// then x, then y (each about the fixed world axis), and EulerAngles() reads
// them back in [0, 360). == compares by the dot product (within 1e-6); q and
// -q, the same rotation, do not compare equal. Inverse() assumes a unit
// quaternion.

#include "engine/math/Vector.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // A zero axis gives the identity.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // The rotation that turns +z to `forward` and +y as close to `upwards` as
    // it can; a zero `forward` gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::Up());
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    static Quaternion Inverse(Quaternion rotation) { return {-rotation.x, -rotation.y, -rotation.z, rotation.w}; }
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc; t clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // The identity for a quaternion of (nearly) zero length.
    static Quaternion Normalize(Quaternion q);

    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
    void ToAngleAxis(float& angle, Vector3& axis) const;
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    friend constexpr Quaternion operator*(Quaternion lhs, Quaternion rhs) {
        return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
    }
    // The point rotated by the rotation.
    friend Vector3 operator*(Quaternion rotation, Vector3 point);
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 0.000001f; }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
    bool Equals(Quaternion other) const { return x == other.x && y == other.y && z == other.z && w == other.w; }
};

}  // namespace Engine
