#pragma once
// An axis-aligned box held as centre and extents (half the size).

#include "engine/math/Vector.h"

namespace Engine {

struct Bounds {
    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : m_center(center), m_extents(size * 0.5f) {}

    constexpr Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 value) { m_center = value; }
    constexpr Vector3 Size() const { return m_extents * 2.0f; }
    void SetSize(Vector3 value) { m_extents = value * 0.5f; }
    constexpr Vector3 Extents() const { return m_extents; }
    void SetExtents(Vector3 value) { m_extents = value; }
    constexpr Vector3 Min() const { return m_center - m_extents; }
    void SetMin(Vector3 value) { SetMinMax(value, Max()); }
    constexpr Vector3 Max() const { return m_center + m_extents; }
    void SetMax(Vector3 value) { SetMinMax(Min(), value); }
    void SetMinMax(Vector3 min, Vector3 max);

    // Inclusive on every face.
    bool Contains(Vector3 point) const;
    // Grows to include the point or the other box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows the size by `amount` (so each face moves by half of it).
    void Expand(float amount);
    void Expand(Vector3 amount);
    // Inclusive: touching boxes intersect.
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    // Squared distance from the box to `point`, 0 inside.
    float SqrDistance(Vector3 point) const;

    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.m_center == b.m_center && a.m_extents == b.m_extents;
    }
    friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

private:
    Vector3 m_center;
    Vector3 m_extents;
};

}  // namespace Engine
