#pragma once
// ParticleSystemRenderer: the renderer of a particle system, with the
// sorting settings particles have besides the renderer's own layer and order.

#include <cstdint>

#include "engine/rendering/Renderer.h"

namespace Engine {

// How the particles of one system are ordered among themselves.
enum class ParticleSystemSortMode : int32_t {
    None = 0,
    Distance = 1,
    OldestInFront = 2,
    YoungestInFront = 3,
};

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemSortMode SortMode() const noexcept { return m_sortMode; }
    void SetSortMode(ParticleSystemSortMode mode) noexcept { m_sortMode = mode; }
    // Shifts the system's place among transparent objects at equal order.
    float SortingFudge() const noexcept { return m_sortingFudge; }
    void SetSortingFudge(float fudge) noexcept { m_sortingFudge = fudge; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Renderer::SceneFields(v, s);
        v("m_sortMode", s.m_sortMode);
        v("m_sortingFudge", s.m_sortingFudge);
    }

private:
    ParticleSystemSortMode m_sortMode = ParticleSystemSortMode::None;
    float m_sortingFudge = 0.0f;
};

}  // namespace Engine
