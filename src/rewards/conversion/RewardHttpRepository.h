#pragma once
// The player's resources on the game server read as rewards: the resource
// of a reward is named by its type and data ("Spell-Blizzard"), and a
// resource whose id names no reward type is no reward (left out of the
// lists). The reads go to the player-resource repository given, which for
// the gateway is its one resource cache (loaded from the server when empty).
//
// Threads: the task forms on the main thread; the blocking forms run their
// task form on the worker pool and block the caller until it ends, passing
// on its failure.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rewards/conversion/RewardConversion.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "rewards/resources/commons/rewards/ResourceRewardFactory.h"

namespace Brask::Tezra::Rewards {

class RewardHttpRepository final : public IRewardHttpRepository {
public:
    // ArgumentNullException "playerResourceHttpRepository" for none.
    explicit RewardHttpRepository(
        std::shared_ptr<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository>
            playerResourceHttpRepository);

    std::optional<ServerReward> Get(RewardModels::RewardType rewardType,
                                    const std::vector<std::string>& rewardData) override;
    // ArgumentException "resourceId" when the reward names no resource.
    Runtime::Task<std::optional<ServerReward>> GetAsync(RewardModels::RewardType rewardType,
                                                        std::vector<std::string> rewardData) override;
    std::vector<ServerReward> GetAll() override;
    Runtime::Task<std::vector<ServerReward>> GetAllAsync() override;
    std::vector<ServerReward> GetAllOfRewardType(RewardModels::RewardType rewardType) override;
    Runtime::Task<std::vector<ServerReward>> GetAllOfRewardTypeAsync(RewardModels::RewardType rewardType) override;

private:
    std::shared_ptr<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository> m_resources;
    // Made without a validator: it never rejects a reward.
    std::shared_ptr<Resources::Commons::Rewards::ResourceRewardFactory> m_factory;
};

}  // namespace Brask::Tezra::Rewards
