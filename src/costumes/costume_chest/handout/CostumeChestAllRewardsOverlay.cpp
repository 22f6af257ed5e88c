/*
 * Fills the overlay's slots with reward containers, shows the popup and holds it open until the
 * continue flag is raised. The presenter starts this through Show, which runs spawning, showing,
 * waiting and closing in that order. The click handler and the waiting loop share nothing but that
 * flag. Initialize has to run before Show, as it supplies the popup that Show opens and closes.
 */
#include "costumes/costume_chest/handout/CostumeChestAllRewardsOverlay.h"

#include <string>
#include <utility>

#include "bootstrap/commons/logging/KXDebug.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/widgets/CostumeStars.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardArt.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::CostumeChest {

namespace {

using CostumeChestAllRewardsOverlayRewardType = Rewards::RewardModels::RewardType;

// Both kinds are drawn as a hat: a container without the lower header number, and stars filled
// from the roll result.
bool CostumeChestAllRewardsOverlayIsHat(CostumeChestAllRewardsOverlayRewardType type) {
    return type == CostumeChestAllRewardsOverlayRewardType::Costume ||
           type == CostumeChestAllRewardsOverlayRewardType::CostumeEvolution;
}

}  // namespace

void CostumeChestAllRewardsOverlayView::Initialize(UI::IPopupView& popupView) {
    m_popupView = &popupView;
    m_skipOverlay = false;
    if (continueButton) {
        continueButton->SetClickDelegate(
            popupView.GetInteractionLayer(), [this] { return ContinuePressed(); }, popupView.GetUICoordinator());
    }
}

std::shared_ptr<UI::UIOperation> CostumeChestAllRewardsOverlayView::ContinuePressed() {
    m_skipOverlay = true;
    // The click has no work left to wait for, because Show does the closing once it sees the flag.
    return std::make_shared<UI::FinishedOperation>();
}

void CostumeChestAllRewardsOverlayView::SpawnRewards(const Rewards::RewardList& rewards,
                                                     const CostumeChestRollResults& results) {
    // Without reward art no container is made, but Show goes on, so the player still gets a popup
    // to continue from.
    std::shared_ptr<Rewards::Screens::IRewardArt> art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    if (!art) {
        Commons::Logging::KXDebug::LogError(
            "The costume chest's all-rewards overlay has no reward art to show "
            "its rewards with.");
        return;
    }
    for (size_t index = 0; index < rewards.size(); ++index) {
        const Rewards::RewardPtr& reward = rewards[index];
        // A missing reward leaves its slot empty instead of moving the others up: in a list of
        // three with the second null, the third still goes to slot index 2. This keeps the index
        // in step with the results.
        if (!reward) continue;
        if (index >= rewardsSlots.size() || !rewardsSlots[index]) {
            Commons::Logging::KXDebug::LogError("The costume chest's all-rewards overlay has no slot for reward " +
                                                std::to_string(index + 1) + " of " + std::to_string(rewards.size()) +
                                                " (" + std::to_string(rewardsSlots.size()) +
                                                " slots); it is not shown.");
            continue;
        }
        const bool isHat = CostumeChestAllRewardsOverlayIsHat(reward->RewardType());
        Engine::GameObject* container = art->CreateContainerWithAmountLabel(
            reward, Rewards::Size::Medium,
            isHat ? Rewards::RewardContainerType::WithArt : Rewards::RewardContainerType::WithArtAndLowerHeaderNumber,
            false, 0, "", Rewards::Screens::RewardArt::DefaultDisplayContext(), "", std::nullopt, "");
        if (container == nullptr) continue;
        Engine::Transform* transform = container->Transform();
        // Parented first, then reset, so that the local position, rotation and scale are relative
        // to the slot.
        transform->SetParent(rewardsSlots[index].Get(), false);
        transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
        transform->SetLocalRotation(Engine::Quaternion::Identity());
        transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
        // The stars need the result at the same index, so a hat beyond the end of the results
        // keeps its container but gets no stars filled here.
        if (!isHat || index >= results.size()) continue;
        if (auto* stars = container->GetComponentInChildren<Platform::Widgets::CostumeStars>(true)) {
            // Tier ids count from zero and stars from one: tier 0 fills 1 star, tier 2 fills 3.
            stars->FillStars(static_cast<int32_t>(results[index].CostumeId.EvolutionTierId) + 1);
        }
    }
}

Runtime::Task<void> CostumeChestAllRewardsOverlayView::Show(Rewards::RewardList rewards,
                                                            CostumeChestRollResults results) {
    if (m_popupView == nullptr) {
        throw Runtime::InvalidOperationException(
            "The costume chest's all-rewards overlay was shown before it was given its popup view.");
    }
    // The view can be destroyed during any of the waits below, so this reference is tested after a
    // wait before members are touched again.
    Engine::Ref<CostumeChestAllRewardsOverlayView> self(this);
    UI::IPopupView* popupView = m_popupView;
    // Done before the popup is shown, so the slots are filled when it appears.
    SpawnRewards(rewards, results);
    co_await popupView->ShowAsync();
    if (!self) co_return;
    co_await WaitForUserInput();
    if (!self) co_return;
    // Lowered after the wait and not before it, so a press made while the popup was still
    // appearing counts and the wait ends at once.
    m_skipOverlay = false;
    co_await popupView->BackAfterTweenAsync();
}

Runtime::Task<void> CostumeChestAllRewardsOverlayView::WaitForUserInput() {
    Engine::Ref<CostumeChestAllRewardsOverlayView> self(this);
    // The flag is tested before each delay. A press 1200 ms after the wait began is noticed at the
    // 1500 ms look.
    while (self && !self->m_skipOverlay) {
        co_await Runtime::Delay(PollMilliseconds);
    }
}

CostumeChestAllRewardsOverlayPresenter::CostumeChestAllRewardsOverlayPresenter(
    Engine::Ref<CostumeChestAllRewardsOverlayView> view)
    : m_view(std::move(view)) {}

Runtime::Task<void> CostumeChestAllRewardsOverlayPresenter::Initialize(Rewards::RewardList rewards,
                                                                       CostumeChestRollResults results) {
    // Stored before the view is checked, so Rewards() returns the list even when the view is gone.
    m_rewards = std::move(rewards);
    if (!m_view) throw Runtime::InvalidOperationException("The costume chest's all-rewards overlay is gone.");
    co_await m_view->Show(m_rewards, std::move(results));
}

void RegisterCostumeChestHandoutSceneComponents() {
    Engine::ComponentRegistry::Register<CostumeChestAllRewardsOverlayView>(
        "CostumeChest.CostumeChestAllRewardsOverlayView");
    (void)UI::TypeRef::Of<CostumeChestAllRewardsOverlayView>();
}

}  // namespace Brask::Tezra::CostumeChest
