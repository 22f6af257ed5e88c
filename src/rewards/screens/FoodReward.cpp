/*
 * Claims set-aside food asynchronously and, once the answer arrives, informs the caller and then
 * the food display. The reward holds the claim ids and amount between the request and the answer,
 * so its owner has to keep it alive until then.
 */
#include "rewards/screens/FoodReward.h"

#include "rewards/ports/profile/InfoBarEvents.h"

namespace Brask::Tezra::Rewards::Screens {

FoodReward::FoodReward(int32_t amount, std::vector<Runtime::Guid> claimIds,
                       std::shared_ptr<Hatchling::IHatchlingAdapter> hatchlingAdapter,
                       std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
                       std::shared_ptr<Hatchling::IFoodProvider> foodProvider,
                       std::shared_ptr<GameStates::IEventManager> eventManagerAdapter)
    : m_amount(amount),
      m_claimIds(std::move(claimIds)),
      m_hatchlingAdapter(std::move(hatchlingAdapter)),
      m_localizationAdapter(std::move(localizationAdapter)),
      m_foodProvider(std::move(foodProvider)),
      m_eventManagerAdapter(std::move(eventManagerAdapter)) {}

std::string FoodReward::RewardName() const {
    return m_localizationAdapter->Get(m_amount == 1 ? "Hatchling-Apple" : "Hatchling-Apples");
}

std::string FoodReward::RewardDescription() const { return m_localizationAdapter->Get("HatchlingFood-Description"); }

RewardData FoodReward::ToDictionary() const {
    std::string ids;
    // The comma goes before each id but the first; without claim ids the entry is an empty string.
    for (size_t i = 0; i < m_claimIds.size(); ++i) ids += (i == 0 ? "" : ",") + m_claimIds[i].ToString();
    RewardData data;
    data.insert_or_assign(RewardDataKeys::RewardType, Box(std::string("Food")));
    data.insert_or_assign(RewardDataKeys::Amount, Box(m_amount));
    data.insert_or_assign(RewardDataKeys::ClaimIds, Box(std::move(ids)));
    return data;
}

void FoodReward::Consume(RewardSourceInfoPtr, std::function<void(RewardPtr, bool)> onConsume) {
    // A weak reference keeps a pending claim from prolonging the reward's life. It is empty if no
    // shared_ptr owns the reward, and the answer is then ignored.
    std::weak_ptr<FoodReward> weak = weak_from_this();
    m_hatchlingAdapter->ClaimFoodsAsync(m_claimIds, [weak, onConsume = std::move(onConsume)](bool success) {
        std::shared_ptr<FoodReward> self = weak.lock();
        // With the reward gone, neither the callback nor the food event follows.
        if (!self) return;
        if (onConsume) onConsume(self, success);
        if (self->m_foodProvider && self->m_eventManagerAdapter) {
            const int32_t food = self->m_foodProvider->GetCurrentFood();
            // The starting value is worked back from the current food: with 12 now and an amount
            // of 5, the display runs from 7 to 12.
            self->m_eventManagerAdapter->Send(Profile::UpdateFoodVisually{food - self->m_amount, food});
        }
    });
}

}  // namespace Brask::Tezra::Rewards::Screens
