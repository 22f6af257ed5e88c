/*
 * Fills the purchase confirmation popup for a food product. The factory copies the product into a
 * strategy along with the shared reward factory and localisation adapter, and ExecuteAsync then
 * writes layout, title, icon, reward and price into the view in one pass.
 */
#include "pet/hatchling/HatchlingConfirmationStrategies.h"

#include "engine/ui/widgets/Label.h"
#include "rewards/core/IRewardFactory.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Hatchling {

FoodStrategy::FoodStrategy(Purchasing::PaymentProduct product, std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                           std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter)
    : m_product(std::move(product)),
      m_rewardFactory(std::move(rewardFactory)),
      m_localizationAdapter(std::move(localizationAdapter)) {}

// View has to be set before this runs, as it is used unchecked. Nothing is awaited, so the popup
// is filled when the call returns.
Runtime::Task<void> FoodStrategy::ExecuteAsync() {
    View->SetRewardListLayout(0);
    // Without a localisation adapter the title shows the raw key.
    if (auto* title = View->Title())
        title->SetText(m_localizationAdapter ? m_localizationAdapter->Get(FOOD_KEY) : std::string(FOOD_KEY));
    View->SetIcon(m_product.ArtId, 2);
    // Without a reward factory the grid stays empty, but the price is still shown.
    if (m_rewardFactory)
        View->AddRewardInGrid(
            m_rewardFactory->CreateReward(GameServer::Common::Models::Rewards::RewardType::Food, m_product.Food,
                                          GameServer::Common::Models::Rewards::RewardSource::FeedHatchling),
            Rewards::Size::Medium, Rewards::RewardContainerType::WithArtAndSideNumberThick);
    View->SetPriceText(m_product.Price());
    return Runtime::CompletedTask();
}

std::shared_ptr<Purchasing::IConfirmationStrategy> ConfirmationFoodStrategyFactory::Create(
    const Purchasing::PaymentProduct& paymentProduct) const {
    return std::make_shared<FoodStrategy>(paymentProduct, RewardFactory(), LocalizationAdapter());
}

}  // namespace Brask::Tezra::Hatchling
