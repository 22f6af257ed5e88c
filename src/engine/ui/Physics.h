#pragma once
// Physics: ray casts against the 3D colliders (Collider.h) that are in use,
// into a buffer the caller owns.
//
// Threads: main thread only.

#include <cstdint>
#include <limits>
#include <span>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ray.h"

namespace Engine {

class Collider;
class Transform;

struct RaycastHit {
    Ref<Engine::Collider> collider;
    Vector3 point;
    float distance = 0.0f;

    // The hit collider's transform, or null for an empty entry.
    Engine::Transform* Transform() const;
};

class Physics {
public:
    // Fills `results` with the colliders the ray meets within `maxDistance`,
    // nearest first, at most as many as the buffer holds; answers how many.
    // Entries past the answer are left as they were.
    static int32_t RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results,
                                   float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace Engine
