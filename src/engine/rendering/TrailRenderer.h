#pragma once
// TrailRenderer: a renderer that leaves a trail behind its moving object, as
// state the game reads: whether it adds to the trail, and how long a point
// stays.
//
// Threads: main thread only.

#include "engine/rendering/Renderer.h"

namespace Engine {

class TrailRenderer : public Renderer {
public:
    bool Emitting() const noexcept { return m_emitting; }
    void SetEmitting(bool emitting) noexcept { m_emitting = emitting; }
    // Seconds a point of the trail lasts.
    float Time() const noexcept { return m_time; }
    void SetTime(float seconds) noexcept { m_time = seconds; }
    // Drops the trail drawn so far.
    void Clear() noexcept { ++m_clears; }
    int32_t ClearCount() const noexcept { return m_clears; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Renderer::SceneFields(v, s);
        v("m_emitting", s.m_emitting);
        v("m_time", s.m_time);
    }

private:
    bool m_emitting = true;
    float m_time = 5.0f;
    int32_t m_clears = 0;
};

}  // namespace Engine
