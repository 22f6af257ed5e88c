#pragma once
// The inner reward factory of the rule-breaking bird (built from its bird identifier, template
// name and duration entries), which the reward factory's collection lists. Owned by the run deck,
// which implements it and takes the declaration over.
//
// Main thread only.

#include <memory>

#include "rewards/ui/IInnerRewardFactory.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"

namespace Brask::Tezra::Cards {

class IRuleBreakingRewardFactories {
public:
    virtual ~IRuleBreakingRewardFactories() = default;
    virtual std::shared_ptr<Rewards::UI::IInnerRewardFactory> CreateRuleBreakingBirdRewardFactory(
        std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storageController) = 0;
};

}  // namespace Brask::Tezra::Cards
