#pragma once
// An inner reward factory of one reward type whose rewards depend only on the
// amount and the data: no multiplier, source or root factory applies. It
// holds the localisation adapter the rewards' texts come from.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "rewards/ui/IInnerRewardFactory.h"

namespace Brask::Tezra::Rewards::UI {

class LocalizedRewardFactoryBase : public IInnerRewardFactory {
public:
    std::vector<RewardModels::RewardType> RewardTypes() final { return {m_rewardType}; }
    RewardPtr Create(RewardModels::RewardType, int32_t amount, const RewardData& data, RewardModels::RewardSource,
                     IRewardMultiplierProvider&, IRewardFactory&) final {
        return Build(amount, data);
    }

protected:
    LocalizedRewardFactoryBase(RewardModels::RewardType rewardType,
                               std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter)
        : m_localizationAdapter(std::move(localizationAdapter)), m_rewardType(rewardType) {}
    virtual RewardPtr Build(int32_t amount, const RewardData& data) = 0;

    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;

private:
    RewardModels::RewardType m_rewardType;
};

}  // namespace Brask::Tezra::Rewards::UI
