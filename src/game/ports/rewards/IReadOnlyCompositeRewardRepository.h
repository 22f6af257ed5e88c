#pragma once
// What the run-settings validators use of the rewards subsystem's reward
// repository: the lookup of a reward definition by id. The rewards subsystem
// implements it.

#include <memory>

#include "server/model/rewards/RewardId.h"

namespace Brask::Tezra::Rewards {

struct RewardDefinition;

class IReadOnlyCompositeRewardRepository {
public:
    virtual ~IReadOnlyCompositeRewardRepository() = default;
    // KeyNotFoundException for an id the repository does not know.
    virtual std::shared_ptr<const RewardDefinition> Get(
        const GameServer::Common::Models::Rewards::RewardId& id) const = 0;
};

}  // namespace Brask::Tezra::Rewards
