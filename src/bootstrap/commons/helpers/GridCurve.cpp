/*
 * Bends a grid's children again whenever the grid reports a new layout. Awake finds the grid and
 * subscribes, ApplyCurve uses the settings of the moment, and OnDestroy ends the subscription.
 */
#include "bootstrap/commons/helpers/GridCurve.h"

#include "bootstrap/commons/helpers/CurvedLayoutHelper.h"
#include "bootstrap/commons/logging/KXDebug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Grid.h"

namespace Brask::Tezra::Commons::UI::GridCurve {

void GridCurve::Awake() {
    if (!m_grid) m_grid = GetComponent<Engine::Widgets::Grid>();
    Engine::Widgets::Grid* grid = m_grid.Get();
    if (grid == nullptr) {
        Logging::KXDebug::LogError("[GridCurve] " + GameObject()->Name() + " has no grid to curve");
        return;
    }
    m_repositioned = grid->OnReposition().Subscribe([this] { ApplyCurve(); });
}

// The handler captures `this`, so it must not outlive the component.
void GridCurve::OnDestroy() { m_repositioned.Disconnect(); }

// The setters do not call this: a changed value shows at the next layout or explicit call.
void GridCurve::ApplyCurve() {
    Engine::Widgets::Grid* grid = m_grid.Get();
    if (grid == nullptr) return;
    CurvedLayoutHelper::CurveChildren(grid->GetChildList(), m_curveAmount, m_elementRotation, m_distance);
}

}  // namespace Brask::Tezra::Commons::UI::GridCurve
