#pragma once
// The arena coin boosts: the fixed set of multipliers and durations, their
// reward ids, and the read-only reward and resource catalogues the reward
// system reads them from.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rewards/resources/IResourceRepository.h"
#include "runtime/tasks/Task.h"
#include "server/model/blueprints/BlueprintRepositoryContracts.h"
#include "server/model/blueprints/ReadOnlyBlueprintRepositoryAsyncBase.h"
#include "server/model/rewards/BlueprintRewards.h"
#include "server/model/rewards/RewardId.h"
#include "server/model/rewards/RewardRepositoryContracts.h"

namespace Brask::Tezra::Competitive::Arena {

struct ArenaCoinBoostParameters {
    static const std::vector<int32_t> Multipliers;
    static const std::vector<int32_t> DurationMinutes;
    // (multiplier, minutes), multipliers outermost.
    static std::vector<std::pair<int32_t, int32_t>> GetAllCombinations();
    // "ArenaCoinBoost-{multiplier}-{minutes}".
    static std::string IdentifierText(int32_t multiplier, int32_t durationMinutes);
};

using ArenaCoinBoostRewardModel = GameServer::Common::Models::Rewards::ArenaCoinBoostReward;

class IReadOnlyArenaCoinBoostRewardRepository
    : public GameServer::Common::Models::Rewards::IReadOnlyRewardRepository<ArenaCoinBoostRewardModel>,
      public GameServer::Common::Models::Rewards::IReadOnlyRewardRepositoryAsync<ArenaCoinBoostRewardModel> {};

// The downloaded repository of the same rewards; nothing in the client builds one.
class IArenaCoinBoostRewardClientRepository
    : public virtual GameServer::Common::Blueprints::IClientBlueprintRepository<
          ArenaCoinBoostRewardModel, GameServer::Common::Models::Rewards::RewardId> {};

class ReadOnlyArenaCoinBoostRewardRepository final : public IReadOnlyArenaCoinBoostRewardRepository {
public:
    static GameServer::Common::Models::Rewards::RewardId GetRewardId(int32_t multiplier, int32_t durationMinutes);

    // The first definition with the id, or null.
    std::shared_ptr<ArenaCoinBoostRewardModel> Get(GameServer::Common::Models::Rewards::RewardId rewardId) override;
    // New definitions of every combination, in combination order.
    std::vector<std::shared_ptr<ArenaCoinBoostRewardModel>> GetAll() override;
    Runtime::Task<std::shared_ptr<ArenaCoinBoostRewardModel>> GetAsync(
        GameServer::Common::Models::Rewards::RewardId rewardId) override;
    Runtime::Task<std::vector<std::shared_ptr<ArenaCoinBoostRewardModel>>> GetAllAsync(
        Runtime::CancellationToken token) override;
};

// A resource per boost, keyed by its identifier text; built once per process.
class ReadOnlyArenaCoinBoostResourceRepository final
    : public GameServer::Common::Blueprints::ReadOnlyBlueprintRepositoryAsyncBase<
          Brask::Game::Commons::Resources::Resource, std::string>,
      public virtual Brask::Game::Commons::Resources::IReadOnlyResourceRepository {
public:
    using Resource = Brask::Game::Commons::Resources::Resource;

    static const std::vector<std::pair<std::string, std::shared_ptr<const Resource>>>& Resources();

    Runtime::Task<std::vector<std::shared_ptr<Resource>>> GetAllAsync(
        Runtime::CancellationToken cancellationToken) override;
};

}  // namespace Brask::Tezra::Competitive::Arena
