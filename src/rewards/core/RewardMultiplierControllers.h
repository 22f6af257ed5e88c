#pragma once
// The reward multiplier providers: the neutral one, a per-type table that a
// feature fills, and the product of the providers added to the reward
// factory.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "rewards/core/IRewardMultiplierProvider.h"

namespace Brask::Tezra::Rewards {

class DefaultRewardMultiplierController final : public IRewardMultiplierProvider {
public:
    int32_t GetMultiplier(GameServer::Common::Models::Rewards::RewardType) override { return 1; }
};

class RewardMultiplierController final : public IRewardMultiplierProvider {
public:
    using RewardType = GameServer::Common::Models::Rewards::RewardType;

    // The table's factor, 1 for a type without one.
    int32_t GetMultiplier(RewardType rewardType) override;
    bool TryGetMultiplier(RewardType rewardType, int32_t& multiplier) const;
    // Replaces the whole table: each listed type gets `multiplier`. A type
    // listed twice raises ArgumentException (the types before it are set).
    void SetMultipliers(const std::vector<RewardType>& rewardTypes, int32_t multiplier);
    // A type without a factor is ignored.
    void RemoveMultiplier(RewardType rewardType);
    // The factor of the last SetMultipliers (0 before any).
    int32_t Multiplier() const { return m_multiplier; }

private:
    int32_t m_multiplier = 0;
    std::unordered_map<RewardType, int32_t> m_multipliers;
};

// The product of the added providers' factors, 1 when none is added. A
// product beyond the 32-bit range is kept at the limit and logged.
class AggregateRewardMultiplierController final : public IRewardMultiplierProvider {
public:
    int32_t GetMultiplier(GameServer::Common::Models::Rewards::RewardType rewardType) override;
    // ArgumentNullException for a null provider.
    void Add(std::shared_ptr<IRewardMultiplierProvider> provider);
    // Removes the first occurrence; logs "Reward multiplier not found on
    // remove" when the provider is not there.
    void Remove(const std::shared_ptr<IRewardMultiplierProvider>& provider);

private:
    std::vector<std::shared_ptr<IRewardMultiplierProvider>> m_providers;
};

// The 64-bit result as a reward amount: kept at the 32-bit limits, logged
// with what was being computed when it is out of range.
int32_t SaturateRewardAmount(int64_t value, const char* operation);

}  // namespace Brask::Tezra::Rewards
