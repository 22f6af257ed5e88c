#pragma once
// The reward definitions this client ships, the offline data behind the gateway's reward
// repositories: the built-in catalogues for the built-in kinds, empty repositories for the kinds
// that only a download gives.

#include <memory>

#include "server/client/gateway/RewardRepositories.h"

namespace Brask::Tezra::Rewards::Blueprints {

std::shared_ptr<Online::IRewardRepositories> MakeBuiltInRewardRepositories();

}  // namespace Brask::Tezra::Rewards::Blueprints
