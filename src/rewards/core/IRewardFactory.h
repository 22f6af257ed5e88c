#pragma once
// The one entry point that builds rewards from reward data (see
// RewardData.h) or from a type and an amount. Every failure is an exception
// that reaches the caller. An inner factory may build no reward at all: the
// result is then null.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rewards/core/IReward.h"
#include "rewards/core/IRewardMultiplierProvider.h"

namespace Brask::Tezra::Rewards {

class IRewardFactory {
public:
    virtual ~IRewardFactory() = default;

    // With the live-event replacements and the added multipliers.
    virtual RewardPtr CreateReward(const RewardData& metadata, RewardModels::RewardSource source) = 0;
    // A copy of `metadata` (when given) with "RewardType" and "Amount" set
    // from the arguments, then as above; `metadata` is never changed.
    virtual RewardPtr CreateReward(RewardModels::RewardType type, int32_t amount, RewardModels::RewardSource source,
                                   const RewardData* metadata = nullptr) = 0;
    // As above, then the reward's own replacement where it has one.
    virtual RewardPtr CreateRewardAndApplyReplacements(RewardModels::RewardType type, int32_t amount,
                                                       RewardModels::RewardSource source,
                                                       const RewardData* metadata = nullptr) = 0;
    // Straight to the inner factory, unvalidated, with the data as given.
    virtual RewardPtr CreateRewardIgnoringEventCurrencyReplacements(RewardModels::RewardType type, int32_t amount,
                                                                    RewardModels::RewardSource source,
                                                                    const RewardData* metadata = nullptr) = 0;
    // Adds "IgnoreReplacements" = true to `metadata` (the caller's map; one
    // that already holds the key raises ArgumentException), then straight to
    // the inner factory.
    virtual RewardPtr CreateRewardIgnoringReplacements(RewardModels::RewardType type, int32_t amount,
                                                       RewardModels::RewardSource source,
                                                       RewardData* metadata = nullptr) = 0;
    virtual RewardList CreateRewards(const std::vector<RewardData>& data, RewardModels::RewardSource source) = 0;
    // False and null for a text that names no reward type.
    virtual bool TryCreateReward(const std::string& rewardTypeString, int32_t amount, RewardModels::RewardSource source,
                                 const RewardData* data, RewardPtr& reward) = 0;
    // The provider is shared, not owned: add, create a batch, remove again.
    virtual void AddRewardMultipliers(std::shared_ptr<IRewardMultiplierProvider> rewardMultiplierProvider) = 0;
    virtual void RemoveRewardMultipliers(
        const std::shared_ptr<IRewardMultiplierProvider>& rewardMultiplierProvider) = 0;
    // Two rewards of one type into one; no multiplier applies.
    virtual RewardPtr MergeRewards(const RewardPtr& left, const RewardPtr& right, RewardModels::RewardSource source,
                                   bool excludeEventRewards) = 0;
    // No lower bound: the result may be zero or negative.
    virtual RewardPtr SubtractFromReward(const RewardPtr& reward, int32_t amount, RewardModels::RewardSource source,
                                         bool excludeEventRewards) = 0;
};

}  // namespace Brask::Tezra::Rewards
