#pragma once
// The tower-climb floor list on the event screen: a vertical scroll view whose content holds one
// row per floor of the selected bird's chapter, with a fade laid over it.
//
// Main thread only.

#include <memory>

#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/tower_climb/views/level_list/IPowerGrindLevelListWidgetView.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListItemView.h"
#include "events/tower_climb/views/level_list/WidgetViewBase.h"
#include "ui/components/GUIScrollView.h"

namespace Brask::Tezra::Events::PowerGrind::UI::LevelList {

class PowerGrindLevelListWidgetView final : public WidgetViewBase, public IPowerGrindLevelListWidgetView {
public:
    // A copy of the row template under the scroll view's content (local values kept), the scroll
    // view's box collider added to its bonus particles' triggers. InvalidOperationException
    // without a template or a scroll view content.
    Engine::Ref<IPowerGrindLevelListItemView> CreateLevel() override;
    Runtime::Task<void> CenterOnLevel(Engine::Ref<Engine::Transform> levelTransform) override;
    void SetFadeOverlayActive(bool active) override;

    // Given to every row made; none: the rows take the service locator's.
    void SetRewardArt(std::shared_ptr<IPowerGrindRewardArt> rewardArt) { m_rewardArt = std::move(rewardArt); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_levelListItemViewTemplate", s.m_levelListItemViewTemplate);
        v("levelsParent", s.levelsParent);
        v("fadeOverlay", s.fadeOverlay);
    }
    Engine::Ref<PowerGrindLevelListItemView> m_levelListItemViewTemplate;
    Engine::Ref<::Brask::Tezra::UI::Components::GUIScrollView> levelsParent;
    Engine::Ref<Engine::Widgets::Sprite> fadeOverlay;

private:
    std::shared_ptr<IPowerGrindRewardArt> m_rewardArt;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI::LevelList
