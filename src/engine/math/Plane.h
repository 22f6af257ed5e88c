#pragma once
// A plane as a unit normal and the distance from the origin: the points p
// with Dot(normal, p) + distance == 0; the normal's side is the positive one.

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

namespace Engine {

struct Matrix4x4;

struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
};

// The frustum's six planes with their normals pointing inwards, in the order
// left, right, bottom, top, near, far, from a projection × world-to-camera
// matrix (clip space -1..1 on every axis). Writes into `planes` and
// allocates nothing.
void CalculateFrustumPlanes(const Matrix4x4& worldToProjection, std::array<Plane, 6>& planes);
// False when the box lies wholly on the outer side of any plane; a box that
// touches or crosses the frustum counts as inside.
bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);

}  // namespace Engine
