#pragma once
// A section of the master configuration (key "RewardVisualConfiguration"):
// the reward sources whose core bird keys show with their cage. Built in:
// Bundle.

#include <vector>

#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Rewards {

struct RewardVisualConfiguration {
    std::vector<GameServer::Common::Models::Rewards::RewardSource> CoreBirdKeyWithCageSources{
        GameServer::Common::Models::Rewards::RewardSource::Bundle};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CoreBirdKeyWithCageSources", s.CoreBirdKeyWithCageSources);
    }
};

}  // namespace Brask::Tezra::Rewards
