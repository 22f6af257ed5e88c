#pragma once
// The tower-climb reward popup: the paid-out rewards in a grid, each on a glow, and a close
// button that closes the popup with its tween and then reports the close.
//
// Main thread only.

#include <functional>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "events/tower_climb/views/popups/PowerGrindPopupView.h"
#include "events/tower_climb/views/reward/IPowerGrindRewardView.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Events::PowerGrind::UI::Reward {

class PowerGrindRewardView final : public ::Brask::Tezra::PowerGrind::UI::PowerGrindPopupView,
                                   public IPowerGrindRewardView,
                                   public ::Brask::Tezra::UI::IPopupViewInitializable {
public:
    // Keeps the popup side and binds the close button on the popup's interaction layer.
    void Initialize(::Brask::Tezra::UI::IPopupView& popupView) override;

    // InvalidOperationException before Initialize.
    Runtime::Task<bool> ShowAsync() override;
    const std::function<void()>& OnClose() const override { return m_onClose; }
    void SetOnClose(std::function<void()> onClose) override { m_onClose = std::move(onClose); }
    void AddReward(Rewards::Screens::RewardContainer* container) override;
    // 0 before Initialize.
    int32_t RenderQueue() const override;
    // Plays the closing tween, then calls OnClose when set.
    Runtime::Task<void> Close();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("grid", s.grid);
        v("close", s.close);
        v("rewardGlowingBackgroundTemplate", s.rewardGlowingBackgroundTemplate);
        v("rewardBackgroundEffectScale", s.rewardBackgroundEffectScale);
    }
    Engine::Ref<Engine::Widgets::Grid> grid;
    Engine::Ref<::Brask::Tezra::UI::GUI::Button> close;
    Engine::Ref<Engine::GameObject> rewardGlowingBackgroundTemplate;
    Engine::Vector3 rewardBackgroundEffectScale{0.4f, 0.4f, 0.4f};

protected:
    // Drops the popup side and OnClose: whoever waits for a popup gone without its close is told
    // through the OnClose it gave (see PowerGrindRewardPresenter).
    void OnDestroy() override;

private:
    std::function<void()> m_onClose;
};

void RegisterPowerGrindRewardSceneComponents();

}  // namespace Brask::Tezra::Events::PowerGrind::UI::Reward
