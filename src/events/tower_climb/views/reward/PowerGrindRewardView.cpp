#include "events/tower_climb/views/reward/PowerGrindRewardView.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"
#include "ui/core/IPopupView.h"

namespace Brask::Tezra::Events::PowerGrind::UI::Reward {

void PowerGrindRewardView::Initialize(::Brask::Tezra::UI::IPopupView& popupView) {
    m_popupView = &popupView;
    if (!close) return;
    Engine::Ref<PowerGrindRewardView> self(this);
    close->SetClickAsyncDelegate(
        popupView.GetInteractionLayer(),
        [self]() -> Runtime::Task<void> {
            if (PowerGrindRewardView* view = self.Get()) return view->Close();
            return Runtime::CompletedTask();
        },
        popupView.GetUICoordinator());
}

Runtime::Task<bool> PowerGrindRewardView::ShowAsync() {
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("The reward popup was not initialised.");
    return m_popupView->ShowAsync();
}

void PowerGrindRewardView::AddReward(Rewards::Screens::RewardContainer* container) {
    if (container == nullptr) throw Runtime::ArgumentNullException("container");
    Engine::Transform* containerTransform = container->GameObject()->Transform();
    if (rewardGlowingBackgroundTemplate) {
        Engine::GameObject* glowObject =
            Engine::Object::Instantiate(rewardGlowingBackgroundTemplate.Get(), containerTransform, false);
        glowObject->SetActive(true);
        glowObject->Transform()->SetLocalScale(rewardBackgroundEffectScale);
    }
    containerTransform->SetParent(grid ? grid->Transform() : Transform(), false);
    if (grid) grid->SetRepositionNow(true);
}

int32_t PowerGrindRewardView::RenderQueue() const { return m_popupView ? m_popupView->GetRenderQueue() : 0; }

Runtime::Task<void> PowerGrindRewardView::Close() {
    if (m_popupView == nullptr) co_return;
    // Read before the tween: the popup may be gone once it has closed.
    std::function<void()> onClose = m_onClose;
    co_await m_popupView->BackAfterTweenAsync();
    if (onClose) onClose();
}

void PowerGrindRewardView::OnDestroy() {
    m_popupView = nullptr;
    m_onClose = nullptr;
}

void RegisterPowerGrindRewardSceneComponents() {
    Engine::ComponentRegistry::Register<PowerGrindRewardView>("PowerGrind.PowerGrindRewardView");
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI::Reward
