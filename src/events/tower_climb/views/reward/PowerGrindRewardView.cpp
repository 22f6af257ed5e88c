/*
 * Fills and closes the reward popup on behalf of its presenter. Initialize has to come first,
 * since showing, the render queue and closing all work through the popup kept there. The close
 * button leads to Close, which passes the stored callback on to run after the closing. Destruction
 * drops that callback instead of calling it, and this is how the presenter's side learns that no
 * close will come.
 */
#include "events/tower_climb/views/reward/PowerGrindRewardView.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Events::PowerGrind::UI::Reward {

void PowerGrindRewardView::Initialize(::Brask::Tezra::UI::IPopupView& popupView) {
    KeepPopup(popupView);
    if (::Brask::Tezra::UI::GUI::Button* button = close.Get())
        BindClick(*button, popupView, &PowerGrindRewardView::Close);
}

Runtime::Task<bool> PowerGrindRewardView::ShowAsync() {
    return ShowPopupAsync("The reward popup was not initialised.");
}

void PowerGrindRewardView::AddReward(Rewards::Screens::RewardContainer* container) {
    if (container == nullptr) throw Runtime::ArgumentNullException("container");
    Engine::Transform* containerTransform = container->GameObject()->Transform();
    // The glow is made as a child of the container, so it follows when the container moves into
    // the grid below. Without a template the reward is shown with no glow.
    if (rewardGlowingBackgroundTemplate) {
        Engine::GameObject* glowObject =
            Engine::Object::Instantiate(rewardGlowingBackgroundTemplate.Get(), containerTransform, false);
        glowObject->SetActive(true);
        glowObject->Transform()->SetLocalScale(rewardBackgroundEffectScale);
    }
    // Without a grid the container goes directly under this view's own transform.
    containerTransform->SetParent(grid ? grid->Transform() : Transform(), false);
    if (grid) grid->SetRepositionNow(true);
}

int32_t PowerGrindRewardView::RenderQueue() const { return PopupView() ? PopupView()->GetRenderQueue() : 0; }

Runtime::Task<void> PowerGrindRewardView::Close() {
    // With no popup kept there is nothing to close, so the task is already complete and OnClose is
    // not called.
    if (PopupView() == nullptr) return Runtime::CompletedTask();
    return CloseThen(m_onClose);
}

void PowerGrindRewardView::OnDestroy() {
    ForgetPopup();
    // Releasing the callback may destroy the presenter's close report, which then cancels the
    // waiting task.
    m_onClose = nullptr;
}

void RegisterPowerGrindRewardSceneComponents() {
    Engine::ComponentRegistry::Register<PowerGrindRewardView>("PowerGrind.PowerGrindRewardView");
    // Known by name, so the UI configuration's entry for the popup is read back.
    (void)::Brask::Tezra::UI::TypeRef::Of<PowerGrindRewardView>();
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI::Reward
