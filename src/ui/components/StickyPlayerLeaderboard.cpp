/*
 * Keeps the player's row visible in a scrolled leaderboard. Initialize fills the grid and
 * remembers the row's widget; a coroutine begun in Start scrolls to that row once, and Update then
 * compares the row with the panel's edges each frame. Crossing an edge creates one copy of the
 * row, held in that edge's slot until the row is back inside.
 */
#include "ui/components/StickyPlayerLeaderboard.h"

#include <cmath>

#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Widget.h"

namespace Brask::Tezra::UI::Components {

void StickyPlayerLeaderboard::Initialize(const std::vector<Engine::Transform*>& entries, int32_t playerIndex) {
    Engine::Widgets::Grid* layout = grid.Get();
    for (Engine::Transform* entry : entries) {
        if (entry != nullptr && layout != nullptr) entry->SetParent(layout->Transform(), false);
    }
    if (layout != nullptr) layout->Reposition();
    // Null entries are skipped above but still count, so playerIndex refers to the position in the
    // list as passed, not to the place in the grid.
    if (playerIndex >= 0 && playerIndex < static_cast<int32_t>(entries.size()) && entries[playerIndex] != nullptr) {
        m_playerWidget = Engine::Ref<Engine::Widgets::Widget>(
            entries[playerIndex]->GameObject()->GetComponent<Engine::Widgets::Widget>());
    }
}

void StickyPlayerLeaderboard::Start() { StartCoroutine(ScrollToPlayer()); }

Engine::Routine StickyPlayerLeaderboard::ScrollToPlayer() {
    // The references are read only after this wait, so a row handed to Initialize later in the
    // same frame is still found.
    co_yield Engine::WaitForEndOfFrame();
    Engine::Widgets::Widget* row = m_playerWidget.Get();
    Engine::Widgets::ScrollView* scroll = scrollView.Get();
    Engine::Widgets::Panel* panel = scroll != nullptr ? scroll->GetPanel() : nullptr;
    if (row == nullptr || panel == nullptr) co_return;
    float panelTop = panel->WorldCorners()[1].y;
    float rowTop = row->WorldCorners()[1].y;
    scroll->MoveAbsolute(Engine::Vector3(0.0f, std::abs(panelTop - rowTop), 0.0f));
}

void StickyPlayerLeaderboard::Update() {
    Engine::Widgets::Widget* row = m_playerWidget.Get();
    Engine::Widgets::ScrollView* scroll = scrollView.Get();
    Engine::Widgets::Panel* panel = scroll != nullptr ? scroll->GetPanel() : nullptr;
    if (row == nullptr || panel == nullptr) return;
    std::array<Engine::Vector3, 4> panelCorners = panel->WorldCorners();
    std::array<Engine::Vector3, 4> rowCorners = row->WorldCorners();
    const float panelBottom = panelCorners[0].y;
    const float panelTop = panelCorners[1].y;
    // A row counts as outside as soon as part of it crosses an edge: with the panel top at 300 and
    // a row from 270 to 310, the top copy appears. A row exactly on the edge is inside.
    const bool above = rowCorners[1].y > panelTop;
    const bool below = rowCorners[0].y < panelBottom;
    // The slot doubles as the state of its edge: a filled slot stops another copy being made on
    // each frame, and emptying it lets the next crossing make a new one.
    auto follow = [this](bool outside, Engine::Ref<Engine::GameObject>& slot, bool top, float edge) {
        if (outside && !slot) {
            slot = Engine::Ref<Engine::GameObject>(MakeCopy(top, edge));
        } else if (!outside && slot) {
            Engine::Object::Destroy(slot.Get());
            slot = {};
        }
    };
    follow(above, m_stickyPlayerTop, true, panelTop);
    follow(below, m_stickyPlayerBottom, false, panelBottom);
}

Engine::GameObject* StickyPlayerLeaderboard::MakeCopy(bool top, float panelEdge) {
    Engine::Widgets::Widget* row = m_playerWidget.Get();
    std::array<Engine::Vector3, 4> corners = row->WorldCorners();
    // Half the row's height turns an edge into a centre position, so the copy lies just inside the
    // panel. For a row 40 high, a top edge at 300 gives 280 and a bottom edge at 100 gives 120.
    float half = (corners[1].y - corners[0].y) * 0.5f;
    float targetY = top ? panelEdge - half : panelEdge + half;
    Engine::Transform* parent = stickyParent ? stickyParent->Transform() : nullptr;
    Engine::GameObject* copy = Engine::Object::Instantiate(row->GameObject(), parent);
    Engine::Vector3 position = copy->Transform()->Position();
    copy->Transform()->SetPosition(Engine::Vector3(position.x, targetY, position.z));
    return copy;
}

}  // namespace Brask::Tezra::UI::Components
