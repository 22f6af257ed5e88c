/*
 * Finds where a ray meets a plane by comparing projections onto the plane's normal.
 */
#include "engine/ui/Ray.h"

#include <cmath>

namespace Engine {

bool Ray::IntersectPlane(Vector3 point, Vector3 normal, float& distance) const {
    float facing = Vector3::Dot(direction, normal);
    if (std::fabs(facing) < 1e-6f) {
        distance = 0.0f;
        return false;
    }
    // From z 0 along +z, a plane at z 5 gives 5; one at z -5 gives -5, which is written out
    // although the answer is false.
    distance = Vector3::Dot(point - origin, normal) / facing;
    return distance >= 0.0f;
}

}  // namespace Engine
