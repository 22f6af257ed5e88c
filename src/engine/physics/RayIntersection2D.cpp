/*
 * Finds the 2D colliders under a 3D ray by crossing it with the plane z = 0 and running a point
 * query there.
 */
#include <algorithm>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

int32_t Physics2D::GetRayIntersectionNonAlloc(const Ray& ray, std::span<RaycastHit2D> results, float distance,
                                              int32_t layerMask) {
    if (results.empty()) return 0;
    float along = 0.0f;
    if (!ray.IntersectPlane(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f), along) || along > distance) {
        return 0;
    }
    const Vector3 point = ray.GetPoint(along);
    std::vector<Collider2D*> hits = OverlapPointAll(Vector2(point.x, point.y), layerMask);
    const size_t count = std::min(hits.size(), results.size());
    for (size_t i = 0; i < count; ++i) {
        // Each hit shares the crossing point and the distance along the 3D ray; normal and
        // fraction keep their defaults. The colliders come in creation order, so a short span gets
        // the earliest created.
        RaycastHit2D hit;
        hit.collider = hits[i];
        hit.rigidbody = hits[i]->AttachedRigidbody();
        hit.point = Vector2(point.x, point.y);
        hit.distance = along;
        results[i] = hit;
    }
    return static_cast<int32_t>(count);
}

}  // namespace Engine
