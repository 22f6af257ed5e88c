#pragma once
// The inner reward factory of the sparkles rewards (built from "BirdId" and "PackName"), which
// the reward factory's collection lists. Owned by the flock subsystem, which implements it and
// takes the declaration over.
//
// Main thread only.

#include <memory>

#include "rewards/ui/IInnerRewardFactory.h"

namespace Brask::Tezra::Flock {

class ISparklesRewardFactories {
public:
    virtual ~ISparklesRewardFactories() = default;
    virtual std::shared_ptr<Rewards::UI::IInnerRewardFactory> CreateSparklesRewardFactory() = 0;
};

}  // namespace Brask::Tezra::Flock
