#pragma once
// A builder of the rewards of some reward types, registered in the reward
// factory. RewardTypes is read once, at registration. Create gets the
// validated type, the raw amount, the data as the factory received it, the
// multiplier provider to apply and the root factory for any further reward
// (fallbacks, replacements); it may answer null where its kind says so.

#include <cstdint>
#include <memory>
#include <vector>

#include "rewards/core/IRewardFactory.h"

namespace Brask::Tezra::Rewards::UI {

class IInnerRewardFactory {
public:
    virtual ~IInnerRewardFactory() = default;
    virtual std::vector<RewardModels::RewardType> RewardTypes() = 0;
    virtual RewardPtr Create(RewardModels::RewardType rewardType, int32_t amount, const RewardData& data,
                             RewardModels::RewardSource rewardSource,
                             IRewardMultiplierProvider& rewardMultiplierProvider,
                             IRewardFactory& rootRewardFactory) = 0;
};

}  // namespace Brask::Tezra::Rewards::UI
