#pragma once
// The named contracts of the sparkle trails' two downloaded repositories: the
// sparkle definitions (keyed by the sparkle's identifier) and the rewards
// that grant a sparkle to a bird (keyed by reward id). The gateway's
// blueprint clients build both (server/client/blueprints/BlueprintClients.h);
// features that only read take the read contracts. Owned by the resources
// and rewards subsystem.

#include <string>

#include "server/model/blueprints/BlueprintRepositoryContracts.h"
#include "server/model/rewards/BlueprintRewards.h"
#include "server/model/rewards/RewardBase.h"
#include "server/ports/rewards/SparkleBlueprint.h"

namespace Brask::Tezra::Sparkles {

class IReadOnlySparkleRepository
    : public virtual GameServer::Common::Blueprints::IReadOnlyBlueprintRepositoryAsync<SparkleBlueprint, std::string> {
};

class ISparklesBlueprintClient
    : public virtual IReadOnlySparkleRepository,
      public virtual GameServer::Common::Blueprints::IClientBlueprintRepository<SparkleBlueprint, std::string> {};

}  // namespace Brask::Tezra::Sparkles

namespace Brask::Tezra::Sparkles::Rewards {

// The class behind it also reads as the reward repository of SparkleReward.
class IReadOnlySparkleRewardBlueprintRepository
    : public virtual GameServer::Common::Blueprints::IReadOnlyBlueprintRepositoryAsync<
          SparkleReward, GameServer::Common::Models::Rewards::RewardId> {};

class ISparkleRewardBlueprintClientRepository
    : public virtual IReadOnlySparkleRewardBlueprintRepository,
      public virtual GameServer::Common::Blueprints::IClientBlueprintRepository<
          SparkleReward, GameServer::Common::Models::Rewards::RewardId> {};

}  // namespace Brask::Tezra::Sparkles::Rewards
