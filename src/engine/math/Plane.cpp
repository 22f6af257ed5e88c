/*
 * Extracts normalised frustum planes from a projection matrix and tests boxes against them.
 */
#include "engine/math/Plane.h"

#include <cmath>

#include "engine/math/Matrix4x4.h"

namespace Engine {

namespace {

// The offset is divided by the same length as the normal, or distances would be off: (0, 2, 0, 4)
// becomes normal (0, 1, 0), distance 2.
Plane FromRow(Vector4 row) {
    Vector3 normal(row.x, row.y, row.z);
    float length = normal.Magnitude();
    if (length <= 0.0f) return Plane{};
    return Plane{normal / length, row.w / length};
}

}  // namespace

void CalculateFrustumPlanes(const Matrix4x4& m, std::array<Plane, 6>& planes) {
    Vector4 x = m.GetRow(0);
    Vector4 y = m.GetRow(1);
    Vector4 z = m.GetRow(2);
    Vector4 w = m.GetRow(3);
    // A point is inside when -w <= x <= w, so w + x and w - x must not be negative.
    planes[0] = FromRow(w + x);
    planes[1] = FromRow(w - x);
    planes[2] = FromRow(w + y);
    planes[3] = FromRow(w - y);
    planes[4] = FromRow(w + z);
    planes[5] = FromRow(w - z);
}

bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    Vector3 center = bounds.Center();
    Vector3 extents = bounds.Extents();
    for (const Plane& plane : planes) {
        // The box's half size along the normal: extents (1, 2, 3) and normal (0, 1, 0) give 2, so
        // a centre at -1.5 still passes.
        float reach = extents.x * std::fabs(plane.normal.x) + extents.y * std::fabs(plane.normal.y) +
                      extents.z * std::fabs(plane.normal.z);
        if (plane.GetDistanceToPoint(center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine
