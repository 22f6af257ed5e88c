#pragma once
// The last step of a costume chest roll: the roll's rewards (registered by the purchase already)
// go out on the reward hand-out screen, and after a multi-roll the all-rewards overlay shows
// every reward of the roll at once until the player continues.
//
// The fast-forward of the reveal ends before the hand-out of a single reward and before the
// overlay of a multi-roll. Exceptions of the hand-out or of the overlay end GiveRewardsAsync.
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/EventClients.h"

namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::UI {
class IPopupStack;
}

namespace Brask::Tezra::CostumeChest {

class CostumeChestAllRewardsOverlayView;

// The results of a roll in the server's order; the reward at index i belongs to result i.
using CostumeChestRollResults = std::vector<Gateway::Clients::CostumeChestEventRollResult>;

class ICostumeChestRewardsHandler {
public:
    virtual ~ICostumeChestRewardsHandler() = default;
    // Hands the registered rewards out (source CostumeChest), then, for more than one reward,
    // shows the all-rewards overlay; ends when the overlay has closed.
    virtual Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, CostumeChestRollResults results) = 0;
};

class CostumeChestRewardsHandler final : public ICostumeChestRewardsHandler {
public:
    // Makes an overlay view, created and initialised with its popup side but not shown; null
    // when none could be made.
    using OverlayCreator = std::function<CostumeChestAllRewardsOverlayView*()>;

    // ArgumentNullException for a missing reward system or popup stack.
    CostumeChestRewardsHandler(std::shared_ptr<Rewards::IRewardSystem> rewardSystem,
                               std::shared_ptr<UI::IPopupStack> popupStack);
    // For tests and other hosts: the overlay comes from `createOverlay` instead of a popup stack.
    CostumeChestRewardsHandler(std::shared_ptr<Rewards::IRewardSystem> rewardSystem, OverlayCreator createOverlay);

    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, CostumeChestRollResults results) override;
    // A new overlay on the popup stack for the rewards; ends when it has closed. InvalidOperation-
    // Exception when the popup stack made no overlay.
    Runtime::Task<void> ShowAllRewardsOverlayAsync(Rewards::RewardList rewards, CostumeChestRollResults results);

private:
    std::shared_ptr<Rewards::IRewardSystem> m_rewardSystem;
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    OverlayCreator m_createOverlay;
};

}  // namespace Brask::Tezra::CostumeChest
