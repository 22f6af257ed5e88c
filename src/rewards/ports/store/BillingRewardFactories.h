#pragma once
// The random feathers reward (feathers for birds chosen when they are granted; only the amount is
// known here) and its inner reward factory. Owned by billing, which takes these classes over.
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "rewards/core/IReward.h"
#include "rewards/ui/IInnerRewardFactory.h"

namespace Brask::Tezra::BillingSystem {

// Shown by type, amount and art id only: its name, description, data form and consumption are
// not available (each raises NotImplementedException); billing grants the feathers itself.
class RandomFeatherReward final : public Rewards::IReward, public Rewards::IRewardConsumableBySystem {
public:
    explicit RandomFeatherReward(int32_t amount) : m_amount(amount) {}

    Rewards::RewardModels::RewardType RewardType() const override;
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override;
    std::string RewardDescription() const override;
    std::string RewardArtId() const override { return "RandomFeathers"; }
    Rewards::RewardData ToDictionary() const override;
    void Consume(Rewards::RewardSourceInfoPtr rewardSourceInfo,
                 std::function<void(Rewards::RewardPtr, bool)> onConsume) override;

private:
    int32_t m_amount;
};

// The amount only: no multiplier, no source.
class RandomFeatherRewardFactory final : public Rewards::UI::IInnerRewardFactory {
public:
    std::vector<Rewards::RewardModels::RewardType> RewardTypes() override;
    Rewards::RewardPtr Create(Rewards::RewardModels::RewardType rewardType, int32_t amount,
                              const Rewards::RewardData& data, Rewards::RewardModels::RewardSource rewardSource,
                              Rewards::IRewardMultiplierProvider& rewardMultiplierProvider,
                              Rewards::IRewardFactory& rootRewardFactory) override;
};

}  // namespace Brask::Tezra::BillingSystem
