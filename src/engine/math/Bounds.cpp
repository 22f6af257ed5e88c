/*
 * Recomputes a box from its corners: the operations read Min and Max, which are derived from
 * centre and extents on each call, and growth to include a point folds new corners back through
 * SetMinMax. Expand touches the extents alone, so the centre stays put. Nothing here sorts the
 * corners, so a negative extent on one axis makes Contains false for every point.
 */
#include "engine/math/Bounds.h"

#include "engine/math/Mathf.h"

namespace Engine {

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    m_extents = (max - min) * 0.5f;
    m_center = min + m_extents;
}

bool Bounds::Contains(Vector3 point) const {
    Vector3 min = Min();
    Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }

// Two opposite corners are enough, because the point overload takes the minimum and maximum on
// each axis separately.
void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.m_center - other.m_extents);
    Encapsulate(other.m_center + other.m_extents);
}

void Bounds::Expand(float amount) {
    amount *= 0.5f;
    m_extents += Vector3(amount, amount, amount);
}

void Bounds::Expand(Vector3 amount) { m_extents += amount * 0.5f; }

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 min = Min();
    Vector3 max = Max();
    Vector3 otherMin = other.Min();
    Vector3 otherMax = other.Max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    Vector3 min = Min();
    Vector3 max = Max();
    return {Mathf::Clamp(point.x, min.x, max.x), Mathf::Clamp(point.y, min.y, max.y),
            Mathf::Clamp(point.z, min.z, max.z)};
}

float Bounds::SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }

}  // namespace Engine
