#pragma once
// The inner reward factory of the random feathers (a reward holding only its amount), which the
// reward factory's collection lists. Owned by billing, which implements it and takes the
// declaration over.
//
// Main thread only.

#include <memory>

#include "rewards/ui/IInnerRewardFactory.h"

namespace Brask::Tezra::BillingSystem {

class IBillingRewardFactories {
public:
    virtual ~IBillingRewardFactories() = default;
    virtual std::shared_ptr<Rewards::UI::IInnerRewardFactory> CreateRandomFeatherRewardFactory() = 0;
};

}  // namespace Brask::Tezra::BillingSystem
