/*
 * Turns the configured treasure of an event into a reward object, divided among the player and the
 * competitors still in the field. CreateTreasureShare looks up the description by trigger level,
 * reads its parts, divides the amount and hands the result to the factory. TryGetReward takes the
 * same path with no competitors for the saved event's activation level. Nothing is kept between
 * calls, so a change in the saved data or the configuration shows at the next call.
 */
#include "saga/map_events/treasure_trove/PigsTreasureTroveRewardProvider.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "engine/Debug.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/PigsTreasureTroveConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardServiceProviders.h"

namespace Brask::Tezra::Saga::TreasureTrove {

Rewards::RewardPtr CreateTreasureShare(const PigsTreasureTroveConfiguration& configuration, int32_t triggerLevel,
                                       int32_t competitorsLeft,
                                       Rewards::IRewardFactoryProvider& rewardFactoryProvider) {
    const PigsTreasureTroveReward* description = configuration.GetEventReward(triggerLevel);
    if (description == nullptr) {
        Engine::Debug::LogError("[PigsTreasureTrove] Trigger level " + std::to_string(triggerLevel) +
                                " has no treasure; none is given.");
        return nullptr;
    }
    std::optional<PigsTreasureTroveRewardParts> parts =
        PigsTreasureTroveConfiguration::ReadRewardParts(*description, "PigsTreasureTrove");
    if (!parts) return nullptr;
    std::shared_ptr<Rewards::IRewardFactory> factory = rewardFactoryProvider.Get();
    if (!factory) {
        Engine::Debug::LogError("[PigsTreasureTrove] There is no reward factory; the treasure is not built.");
        return nullptr;
    }
    // A tampered count must neither divide by zero nor overflow.
    const int64_t sharers = std::max<int64_t>(competitorsLeft, 0) + 1;
    // The remainder is dropped: an amount of 100 with 2 competitors left is 100 / 3 = 33, and an
    // amount below the number of sharers gives 0, for which a reward is still requested.
    const auto share = static_cast<int32_t>(parts->Amount / sharers);
    const Rewards::RewardData metadata = Rewards::ToRewardData(*description);
    // The metadata describes the undivided treasure, so the share is passed separately. The
    // pointer is to a local and is valid only until this function returns.
    return factory->CreateReward(parts->Type, share, Rewards::RewardModels::RewardSource::TreasureTrove, &metadata);
}

PigsTreasureTroveRewardProvider::PigsTreasureTroveRewardProvider(
    std::shared_ptr<ConfigurationProvider> configurationProvider, std::shared_ptr<DataProvider> dataProvider,
    std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactoryProvider)
    : m_configurationProvider(std::move(configurationProvider)),
      m_dataProvider(std::move(dataProvider)),
      m_rewardFactoryProvider(std::move(rewardFactoryProvider)) {}

bool PigsTreasureTroveRewardProvider::TryGetReward(Rewards::RewardPtr& reward) {
    reward = nullptr;
    std::shared_ptr<PigsTreasureTroveData> data = m_dataProvider ? m_dataProvider->Value() : nullptr;
    if (!data || !m_configurationProvider || !m_rewardFactoryProvider) return false;
    const PigsTreasureTroveConfiguration configuration = m_configurationProvider->GetConfiguration();
    const PigsTreasureTroveReward* description = configuration.GetEventReward(data->EventActivationLevel);
    // An event level without a treasure ends here quietly, before CreateTreasureShare would log it
    // as an error.
    if (description == nullptr || description->empty()) return false;
    reward = CreateTreasureShare(configuration, data->EventActivationLevel, 0, *m_rewardFactoryProvider);
    return reward != nullptr;
}

}  // namespace Brask::Tezra::Saga::TreasureTrove
