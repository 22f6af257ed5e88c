/*
 * Combines group settings by walking from an object through its parents, itself included, on each
 * call; nothing is cached, so a changed group or parent counts at the next query.
 */
#include "engine/ui/canvas/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine::UI {

namespace {

template <class F>
void ForEachGroupUpwards(const Engine::GameObject* object, F&& visit) {
    // A null object visits nothing, leaving the callers' starting values: alpha 1 and raycasts
    // allowed.
    for (Engine::Transform* at = object != nullptr ? object->Transform() : nullptr; at != nullptr; at = at->Parent()) {
        for (CanvasGroup* group : at->GetComponents<CanvasGroup>())
            if (group->IsActiveAndEnabled()) visit(*group);
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) noexcept { m_alpha = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::CombinedAlpha(const Engine::GameObject* object) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroupUpwards(object, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const Engine::GameObject* object) {
    bool allows = true;
    ForEachGroupUpwards(object, [&](const CanvasGroup& group) { allows = allows && group.BlocksRaycasts(); });
    return allows;
}

}  // namespace Engine::UI
