/*
 * Builds the shards reward with the inventory handler found at that moment, and on consumption
 * passes the shards to that handler while recording the figures before and after. The reward does
 * no shard arithmetic itself; eggs and remainder come from the handler.
 */
#include "rewards/ports/tower_of_fortune/TowerOfFortuneRewardFactories.h"

#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::RezidEdUrereru {

using Rewards::RewardModels::RewardType;

JackpotEggShardsReward::JackpotEggShardsReward(int32_t amount, std::string rewardName,
                                               std::shared_ptr<IJackpotEggShardsInventoryHandler> inventoryHandler)
    : m_amount(amount), m_rewardName(std::move(rewardName)), m_inventoryHandler(std::move(inventoryHandler)) {}

RewardType JackpotEggShardsReward::RewardType() const { return RewardType::JackpotEggShards; }

Rewards::RewardData JackpotEggShardsReward::ToDictionary() const {
    Rewards::RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box(RewardType::JackpotEggShards));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(m_amount));
    return data;
}

void JackpotEggShardsReward::Consume(Rewards::RewardSourceInfoPtr rewardSourceInfo,
                                     std::function<void(Rewards::RewardPtr, bool)> onConsume) {
    // A missing handler is treated like no running event: the figures stay 0.
    if (!m_inventoryHandler || !m_inventoryHandler->IsEventRunning()) return;
    // Has to be read before ConsumeShards changes the stock. With a threshold of 10, 7 shards
    // stored and an amount of 5, the figures become previous 7, eggs 1, current 2.
    PreviousAmount = m_inventoryHandler->GetCurrentShards();
    ReceivedEggs = m_inventoryHandler->ConsumeShards(m_amount, std::move(rewardSourceInfo));
    CurrentAmount = m_inventoryHandler->GetCurrentShards();
    ShardsThreshold = m_inventoryHandler->GetShardsThreshold();
    // Runs last so the callback sees all four figures filled in. shared_from_this needs the reward
    // to be owned by a shared_ptr, as Build's make_shared ensures.
    if (onConsume) onConsume(shared_from_this(), true);
}

JackpotEggShardsRewardFactory::JackpotEggShardsRewardFactory(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter)
    : LocalizedRewardFactoryBase(RewardType::JackpotEggShards, std::move(localizationAdapter)) {}

Rewards::RewardPtr JackpotEggShardsRewardFactory::Build(int32_t amount, const Rewards::RewardData&) {
    return std::make_shared<JackpotEggShardsReward>(amount, m_localizationAdapter->Get(REWARD_NAME),
                                                    ServiceLocator<IJackpotEggShardsInventoryHandler>::Service());
}

}  // namespace Brask::Tezra::RezidEdUrereru
