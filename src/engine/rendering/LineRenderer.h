#pragma once
// LineRenderer: a renderer that draws a line through a list of world points,
// as state the game reads and writes: the points, and the line's width at its
// start and end.
//
// Threads: main thread only.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/rendering/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
public:
    int32_t PositionCount() const noexcept { return static_cast<int32_t>(m_positions.size()); }
    // New points start at the origin; dropped points are gone.
    void SetPositionCount(int32_t count) { m_positions.resize(count > 0 ? static_cast<size_t>(count) : 0u); }
    // An index outside 0 .. PositionCount - 1 reads the origin and writes nothing.
    Vector3 GetPosition(int32_t index) const {
        return index >= 0 && index < PositionCount() ? m_positions[static_cast<size_t>(index)] : Vector3{};
    }
    void SetPosition(int32_t index, Vector3 position) {
        if (index >= 0 && index < PositionCount()) m_positions[static_cast<size_t>(index)] = position;
    }
    float StartWidth() const noexcept { return m_startWidth; }
    void SetStartWidth(float width) noexcept { m_startWidth = width; }
    float EndWidth() const noexcept { return m_endWidth; }
    void SetEndWidth(float width) noexcept { m_endWidth = width; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Renderer::SceneFields(v, s);
        v("m_positions", s.m_positions);
        v("m_startWidth", s.m_startWidth);
        v("m_endWidth", s.m_endWidth);
    }

private:
    std::vector<Vector3> m_positions = {Vector3{}, Vector3{0.0f, 0.0f, 1.0f}};
    float m_startWidth = 1.0f;
    float m_endWidth = 1.0f;
};

}  // namespace Engine
