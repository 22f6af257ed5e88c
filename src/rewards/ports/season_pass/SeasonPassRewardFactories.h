#pragma once
// The inner reward factories of the season pass's ticket and points rewards, which the reward
// factory's collection lists. Owned by the season pass, which implements it and takes the
// declaration over.
//
// Main thread only.

#include <memory>

#include "rewards/ui/IInnerRewardFactory.h"

namespace Brask::Tezra::SeasonPass {

class ISeasonPassRewardFactories {
public:
    virtual ~ISeasonPassRewardFactories() = default;
    virtual std::shared_ptr<Rewards::UI::IInnerRewardFactory> CreateSeasonPassTicketRewardFactory() = 0;
    virtual std::shared_ptr<Rewards::UI::IInnerRewardFactory> CreateSeasonPassPointsRewardFactory() = 0;
};

}  // namespace Brask::Tezra::SeasonPass
