/*
 * Casts a ray against the colliders registered in the UI loop state, gathers the hits in a
 * temporary list, sorts them by distance and copies the nearest into the caller's buffer.
 */
#include "engine/ui/Physics.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Collider.h"
#include "engine/ui/detail/UiLoopState.h"

namespace Engine {

Transform* RaycastHit::Transform() const {
    Engine::Collider* hit = collider.Get();
    return hit != nullptr ? hit->Transform() : nullptr;
}

int32_t Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance) {
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    if (state == nullptr || results.empty()) return 0;
    std::vector<RaycastHit> hits;
    for (const Ref<Collider>& entry : state->colliders) {
        Collider* candidate = entry.Get();
        float distance = 0.0f;
        // Raycast writes distance only for this candidate, so the range check and the hit point
        // below must come after it.
        if (candidate == nullptr || !candidate->IsHitTestable() || !candidate->Raycast(ray, distance)) continue;
        if (distance > maxDistance) continue;
        hits.push_back(RaycastHit{Ref<Collider>(candidate), ray.GetPoint(distance), distance});
    }
    // Sorting comes before the cut to the buffer's size: hits at 5, 2 and 9 with room for two give
    // 2 and 5. Equal distances keep the order of the collider list.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    const size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int32_t>(count);
}

}  // namespace Engine
