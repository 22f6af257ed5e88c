#pragma once
// Hatchling food: apples the server has set aside for the player under claim
// ids. Consuming the reward claims them through the pet and then has the food
// bar count from the food before the reward to the food now.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "rewards/core/IReward.h"
#include "rewards/ports/pet/HatchlingAdapter.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Rewards::Screens {

class FoodReward final : public IReward,
                         public IRewardConsumableBySystem,
                         public IGenericRewardSpriteType,
                         public IFoodReward,
                         public std::enable_shared_from_this<FoodReward> {
public:
    // Without a food provider the food bar is not told.
    FoodReward(int32_t amount, std::vector<Runtime::Guid> claimIds,
               std::shared_ptr<Hatchling::IHatchlingAdapter> hatchlingAdapter,
               std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
               std::shared_ptr<Hatchling::IFoodProvider> foodProvider,
               std::shared_ptr<GameStates::IEventManager> eventManagerAdapter);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::Food; }
    int32_t Amount() const override { return m_amount; }
    // "Hatchling-Apple" for one, "Hatchling-Apples" for more, localised.
    std::string RewardName() const override;
    std::string RewardDescription() const override;
    std::string RewardArtId() const override { return "Food"; }
    std::string SpriteName() const override { return "Food"; }
    // "RewardType" "Food", "Amount" and "ClaimIds" (the ids joined with ",").
    RewardData ToDictionary() const override;
    std::vector<Runtime::Guid> ClaimIds() const override { return m_claimIds; }
    // Claims the food; `onConsume` gets the claim's success when it answers.
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    int32_t m_amount;
    std::vector<Runtime::Guid> m_claimIds;
    std::shared_ptr<Hatchling::IHatchlingAdapter> m_hatchlingAdapter;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    std::shared_ptr<Hatchling::IFoodProvider> m_foodProvider;
    std::shared_ptr<GameStates::IEventManager> m_eventManagerAdapter;
};

}  // namespace Brask::Tezra::Rewards::Screens
