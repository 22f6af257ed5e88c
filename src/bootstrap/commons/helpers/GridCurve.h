#pragma once
// Bends the row of a toolkit grid into a curve: after every layout of the grid on the same object,
// its children fan out from the middle, each step bending by m_curveAmount degrees and tilting by
// m_elementRotation degrees, m_distance apart, mirrored on the two sides (see CurvedLayoutHelper).
// The values are data of each screen. Main thread only.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Engine::Widgets {
class Grid;
}

namespace Brask::Tezra::Commons::UI::GridCurve {

class GridCurve final : public Engine::Behaviour {
public:
    float CurveAmount() const noexcept { return m_curveAmount; }
    void SetCurveAmount(float degrees) noexcept { m_curveAmount = degrees; }
    float Distance() const noexcept { return m_distance; }
    void SetDistance(float distance) noexcept { m_distance = distance; }
    float ElementRotation() const noexcept { return m_elementRotation; }
    void SetElementRotation(float degrees) noexcept { m_elementRotation = degrees; }

    // Curves the grid's children as they lie now.
    void ApplyCurve();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_curveAmount", s.m_curveAmount);
        v("m_distance", s.m_distance);
        v("m_elementRotation", s.m_elementRotation);
        v("m_grid", s.m_grid);
    }

protected:
    // Takes the grid of the object unless the scene data named one, and follows its layouts until
    // this component is destroyed.
    void Awake() override;
    void OnDestroy() override;

private:
    float m_curveAmount = 0.0f;
    float m_distance = 0.0f;
    float m_elementRotation = 0.0f;
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Runtime::Connection m_repositioned;
};

}  // namespace Brask::Tezra::Commons::UI::GridCurve
