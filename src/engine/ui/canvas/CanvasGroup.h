#pragma once
// CanvasGroup: one alpha and one raycast switch for everything below its
// object. The alpha is the group's own (0..1, clamped); what draws reads it as
// a factor of its colour (CombinedAlpha). A group that blocks no raycasts
// hides the graphics below it from the event system's pointer tests.
//
// Only enabled groups of active objects count; nested groups combine (the
// alphas multiply, any group that blocks no raycasts wins).
//
// Threads: main thread only.

#include "engine/scene/Behaviour.h"

namespace Engine::UI {

class CanvasGroup : public Behaviour {
public:
    float Alpha() const noexcept { return m_alpha; }
    void SetAlpha(float alpha) noexcept;
    bool BlocksRaycasts() const noexcept { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) noexcept { m_blocksRaycasts = blocks; }

    // The product of the alphas of the groups at and above `object`; 1 without any.
    static float CombinedAlpha(const Engine::GameObject* object);
    // False when a group at or above `object` blocks no raycasts.
    static bool AllowsRaycasts(const Engine::GameObject* object);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_Alpha", s.m_alpha);
        v("m_BlocksRaycasts", s.m_blocksRaycasts);
    }

private:
    float m_alpha = 1.0f;
    bool m_blocksRaycasts = true;
};

}  // namespace Engine::UI
