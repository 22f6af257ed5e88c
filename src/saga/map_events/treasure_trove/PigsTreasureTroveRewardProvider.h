#pragma once
// The treasure of the pigs' treasure trove event as a reward object: the whole treasure of the
// trigger level of the saved event, for the event's screens. What an ended event grants is a share
// of it (see PigsTreasureTroveController).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>

#include "rewards/core/IReward.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Rewards {
class IRewardFactoryProvider;
}

namespace Brask::Tezra::Saga {
struct PigsTreasureTroveConfiguration;
class PigsTreasureTroveData;
}  // namespace Brask::Tezra::Saga

namespace Brask::Tezra::Saga::TreasureTrove {

// The player's share of the treasure of `triggerLevel` when `competitorsLeft` share it too: its
// "Amount" divided by `competitorsLeft` + 1 (integer division; a count below 0 counts as 0), with
// the description as the reward's metadata. Null, with an error line, when the configuration has no
// treasure there or describes it unusably; null too when the factory builds none.
Rewards::RewardPtr CreateTreasureShare(const PigsTreasureTroveConfiguration& configuration, int32_t triggerLevel,
                                       int32_t competitorsLeft, Rewards::IRewardFactoryProvider& rewardFactoryProvider);

class PigsTreasureTroveRewardProvider {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<PigsTreasureTroveConfiguration>;
    using DataProvider = Commons::Persistence::IPersistentDataProvider<PigsTreasureTroveData>;
    using Dependencies = std::tuple<std::shared_ptr<ConfigurationProvider>, std::shared_ptr<DataProvider>,
                                    std::shared_ptr<Rewards::IRewardFactoryProvider>>;

    PigsTreasureTroveRewardProvider(std::shared_ptr<ConfigurationProvider> configurationProvider,
                                    std::shared_ptr<DataProvider> dataProvider,
                                    std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactoryProvider);

    // The whole treasure of the saved event's trigger level; false and null without one (a treasure
    // the configuration describes unusably is reported and left out).
    bool TryGetReward(Rewards::RewardPtr& reward);

private:
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<DataProvider> m_dataProvider;
    std::shared_ptr<Rewards::IRewardFactoryProvider> m_rewardFactoryProvider;
};

}  // namespace Brask::Tezra::Saga::TreasureTrove
