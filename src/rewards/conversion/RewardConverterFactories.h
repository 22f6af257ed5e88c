#pragma once
// Assemble the read-only reward repository, the reward converter and the
// backend reward converter from the services registered in the service
// locator; every call builds new objects.
//
// Main thread only.

#include <memory>

#include "rewards/conversion/RewardConversion.h"
#include "rewards/ports/events/ExcludeEventConfiguration.h"

namespace Brask::Tezra::Rewards {

class RewardConverterFactory {
public:
    RewardConverterFactory() = delete;
    // Over the registered reward factory (InvalidOperationException when
    // there is none) and a new configuration converter.
    static std::shared_ptr<IRewardConverter> Create();
};

class ReadOnlyRewardRepositoryFactory {
public:
    ReadOnlyRewardRepositoryFactory() = delete;
    // Over the registered reward repository of the game server
    // (InvalidOperationException when there is none) and a new converter.
    static std::shared_ptr<IReadOnlyRewardRepository> Create();
};

class IBackendRewardConverter {
public:
    virtual ~IBackendRewardConverter() = default;
    virtual RewardPtr Convert(const ServerReward& reward, RewardModels::RewardSource rewardSource,
                              const Events::ExcludeEventConfiguration& excludeEventConfiguration) = 0;
};

// The server reward's data read with the given exclusions, then built by the
// registered reward factory.
class BackendRewardConverter final : public IBackendRewardConverter {
public:
    RewardPtr Convert(const ServerReward& reward, RewardModels::RewardSource rewardSource,
                      const Events::ExcludeEventConfiguration& excludeEventConfiguration) override;
};

}  // namespace Brask::Tezra::Rewards
