#pragma once
// The inner reward factory of the jackpot egg shards, which the reward factory's collection
// lists. Owned by the Tower of Fortune, which implements it and takes the declaration over.
//
// Main thread only.

#include <memory>

#include "rewards/ui/IInnerRewardFactory.h"

namespace Brask::Tezra::RezidEdUrereru {

class ITowerOfFortuneRewardFactories {
public:
    virtual ~ITowerOfFortuneRewardFactories() = default;
    virtual std::shared_ptr<Rewards::UI::IInnerRewardFactory> CreateJackpotEggShardsRewardFactory() = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru
