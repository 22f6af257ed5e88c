/*
 * Hands out a roll's rewards through the reward system and, when there are several, follows with
 * the overlay that shows them together. The number of rewards decides both when the fast-forward
 * is ended and whether an overlay is made. The overlay comes from a creator function, which the
 * first constructor builds over the popup stack and the second takes from its caller.
 */
#include "costumes/costume_chest/handout/CostumeChestRewardsHandler.h"

#include <utility>

#include "costumes/costume_chest/handout/CostumeChestAllRewardsOverlay.h"
#include "game/objects/time/TimeManager.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/Exception.h"
#include "server/model/rewards/RewardSource.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::CostumeChest {

CostumeChestRewardsHandler::CostumeChestRewardsHandler(std::shared_ptr<Rewards::IRewardSystem> rewardSystem,
                                                       std::shared_ptr<UI::IPopupStack> popupStack)
    : m_rewardSystem(std::move(rewardSystem)), m_popupStack(std::move(popupStack)) {
    if (!m_rewardSystem) throw Runtime::ArgumentNullException("rewardSystem");
    if (!m_popupStack) throw Runtime::ArgumentNullException("popupStack");
    // The creator holds a plain pointer; m_popupStack keeps the stack alive for as long as this
    // handler exists.
    UI::IPopupStack* stack = m_popupStack.get();
    m_createOverlay = [stack] { return stack->CreateAndInit<CostumeChestAllRewardsOverlayView>(); };
}

CostumeChestRewardsHandler::CostumeChestRewardsHandler(std::shared_ptr<Rewards::IRewardSystem> rewardSystem,
                                                       OverlayCreator createOverlay)
    : m_rewardSystem(std::move(rewardSystem)), m_createOverlay(std::move(createOverlay)) {
    if (!m_rewardSystem) throw Runtime::ArgumentNullException("rewardSystem");
    if (!m_createOverlay) throw Runtime::ArgumentNullException("createOverlay");
}

Runtime::Task<void> CostumeChestRewardsHandler::GiveRewardsAsync(Rewards::RewardList rewards,
                                                                 CostumeChestRollResults results) {
    // One reward ends the fast-forward here, while ten keep it through the hand-out and end it
    // just before the overlay. An empty list is still passed on but matches neither case, so it
    // requests no change and shows no overlay.
    if (rewards.size() == 1) Game::TimeManager::RequestDeactivateTimeScaleChange(Game::TimeScaleState::FastForward);
    // The list is passed without a move because its size and contents are needed again below.
    co_await m_rewardSystem->GiveRewardsAsync(rewards, Rewards::RewardModels::RewardSource::CostumeChest, {}, -1,
                                              nullptr, false);
    if (rewards.size() > 1) {
        Game::TimeManager::RequestDeactivateTimeScaleChange(Game::TimeScaleState::FastForward);
        co_await ShowAllRewardsOverlayAsync(std::move(rewards), std::move(results));
    }
}

Runtime::Task<void> CostumeChestRewardsHandler::ShowAllRewardsOverlayAsync(Rewards::RewardList rewards,
                                                                           CostumeChestRollResults results) {
    CostumeChestAllRewardsOverlayView* view = m_createOverlay();
    if (view == nullptr) {
        throw Runtime::InvalidOperationException("The costume chest's all-rewards overlay could not be created.");
    }
    // This coroutine owns the presenter, which therefore lives until the overlay has ended.
    auto presenter =
        std::make_shared<CostumeChestAllRewardsOverlayPresenter>(Engine::Ref<CostumeChestAllRewardsOverlayView>(view));
    co_await presenter->Initialize(Rewards::RewardList(rewards), std::move(results));
}

}  // namespace Brask::Tezra::CostumeChest
