/*
 * Creates floor rows from a template inside the scroll view's content and scrolls the list to a
 * given row. Rows are handed out as handles to their interface, so the presenter does not depend
 * on the component class.
 */
#include "events/tower_climb/views/level_list/PowerGrindLevelListWidgetView.h"

#include "engine/Debug.h"
#include "engine/scene/Object.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/Exception.h"
#include "bootstrap/commons/async/Awaitable.h"

namespace Brask::Tezra::Events::PowerGrind::UI::LevelList {

Engine::Ref<IPowerGrindLevelListItemView> PowerGrindLevelListWidgetView::CreateLevel() {
    if (!m_levelListItemViewTemplate) throw Runtime::InvalidOperationException("The floor list has no row template.");
    // The content is the parent of each new row, so a missing one throws before anything is
    // instantiated.
    if (!levelsParent || !levelsParent->Content())
        throw Runtime::InvalidOperationException("The floor list has no scroll view content.");
    auto* row =
        Engine::Object::Instantiate(m_levelListItemViewTemplate.Get(), levelsParent->Content()->Transform(), false);
    row->GameObject()->SetActive(true);
    // Without an art factory here, the row looks one up itself at its first reward.
    if (m_rewardArt) row->SetRewardArt(m_rewardArt);
    // The scroll view's box becomes a trigger collider of the row's particles; if either is
    // missing, this step is left out.
    if (row->bonusLevelParticles) {
        if (auto* bounds = levelsParent->GameObject()->GetComponent<Engine::BoxCollider>())
            row->bonusLevelParticles->AddTriggerCollider(bounds);
    }
    return Engine::Ref<IPowerGrindLevelListItemView>(row);
}

Runtime::Task<void> PowerGrindLevelListWidgetView::CenterOnLevel(Engine::Ref<Engine::Transform> levelTransform) {
    // The view itself can be destroyed during the frame's wait, so it is held by a handle and
    // tested before any member is read.
    Engine::Ref<PowerGrindLevelListWidgetView> self(this);
    co_await Commons::Async::Awaitable::NextFrameAsync();
    if (!self || !levelTransform || !self->levelsParent) co_return;
    ::Brask::Tezra::UI::Components::ScrollViewExtensions::CenterItem(*self->levelsParent, levelTransform.Get());
}

void PowerGrindLevelListWidgetView::SetFadeOverlayActive(bool active) {
    if (fadeOverlay) fadeOverlay->GameObject()->SetActive(active);
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI::LevelList
