#pragma once
// The popup in which the player confirms a shop purchase: the reward's art, the price and
// whether the player can afford it.
//
// Main thread only.

#include <memory>

#include "rewards/core/IReward.h"
#include "server/model/rewards/RewardSource.h"
#include "runtime/tasks/Task.h"
#include "server/ports/store/ShopRecords.h"

namespace Brask::Tezra::UI {
class IPopupStack;
}
namespace Brask::Tezra::Rewards::UI {
class IRewardContainerFactory;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}

namespace Brask::Tezra::Shop {

class IShopConfirmationPopupFactory {
public:
    virtual ~IShopConfirmationPopupFactory() = default;
    // True when the player confirmed the purchase.
    virtual Runtime::Task<bool> ConfirmAsync(ShopItem shopItem, bool canAfford) = 0;
};

class ShopConfirmationPopupFactory final : public IShopConfirmationPopupFactory {
public:
    // `rewardSource`: what the item's reward is mapped with for the popup.
    ShopConfirmationPopupFactory(
        std::shared_ptr<UI::IPopupStack> popupStack,
        std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
        std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
        Rewards::RewardModels::RewardSource rewardSource = Rewards::RewardModels::RewardSource::Empty);

    // One new ShopConfirmationPopupView on the popup stack per call, with a presenter over it that
    // lives until it answered. Faulted (nothing bought) without a popup stack, when the popup
    // cannot be made, or when the presenter refuses the item (the popup is then destroyed).
    Runtime::Task<bool> ConfirmAsync(ShopItem shopItem, bool canAfford) override;

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> m_rewardContainerFactory;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
    Rewards::RewardModels::RewardSource m_rewardSource;
};

}  // namespace Brask::Tezra::Shop
