#pragma once
// A half-line from an origin along a unit direction, and the plane test the
// pointer code needs.

#include "engine/math/Vector.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    constexpr Ray() = default;
    // The direction is normalised.
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    // The distance along the ray at which it meets the plane through `point`
    // with `normal`; false when the ray runs parallel to the plane or meets it
    // behind its origin.
    bool IntersectPlane(Vector3 point, Vector3 normal, float& distance) const;
};

}  // namespace Engine
