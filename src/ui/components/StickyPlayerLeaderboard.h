#pragma once
// StickyPlayerLeaderboard: a leaderboard laid out in a toolkit grid inside a
// toolkit scroll view. When it starts (at the end of that frame) it scrolls
// the player's row to the top edge; while the row is scrolled out of sight
// above or below the panel, a copy of it under the sticky panel is pinned to
// that edge, and removed when the row comes back. Edges are compared in
// world space from the four world corners of the scroll view's panel and of
// the row's widget.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Widget.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::UI::Components {

class StickyPlayerLeaderboard : public Engine::Behaviour {
public:
    void SetGrid(Engine::Widgets::Grid* value) { grid = Engine::Ref<Engine::Widgets::Grid>(value); }
    void SetScrollView(Engine::Widgets::ScrollView* value) {
        scrollView = Engine::Ref<Engine::Widgets::ScrollView>(value);
    }
    void SetStickyParent(Engine::Widgets::Panel* value) { stickyParent = Engine::Ref<Engine::Widgets::Panel>(value); }

    // Re-parents every entry under the grid (keeping local values), lays the
    // grid out, and takes entry `playerIndex` as the player's row (none for
    // -1, or for an index outside the entries).
    void Initialize(const std::vector<Engine::Transform*>& entries, int32_t playerIndex = -1);

    Engine::GameObject* StickyTop() const { return m_stickyPlayerTop.Get(); }
    Engine::GameObject* StickyBottom() const { return m_stickyPlayerBottom.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("grid", s.grid);
        v("scrollView", s.scrollView);
        v("stickyParent", s.stickyParent);
    }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine ScrollToPlayer();
    Engine::GameObject* MakeCopy(bool top, float panelEdge);

    Engine::Ref<Engine::Widgets::Grid> grid;
    Engine::Ref<Engine::Widgets::ScrollView> scrollView;
    Engine::Ref<Engine::Widgets::Panel> stickyParent;
    Engine::Ref<Engine::GameObject> m_stickyPlayerBottom;
    Engine::Ref<Engine::GameObject> m_stickyPlayerTop;
    Engine::Ref<Engine::Widgets::Widget> m_playerWidget;
};

}  // namespace Brask::Tezra::UI::Components
