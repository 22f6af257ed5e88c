#pragma once
// Fakes shared by the pig fight's tests.

#include <memory>
#include <string>
#include <vector>

#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/tests/RewardTestSupport.h"

namespace Brask::Tezra::Saga::PigFight::Testing {

// Records the typed request the quest's reward makes.
class TypedRewards final : public Rewards::IRewardFactory, public Rewards::IRewardFactoryProvider {
public:
    using RewardPtr = Rewards::RewardPtr;
    using Source = Rewards::RewardModels::RewardSource;
    using Type = Rewards::RewardModels::RewardType;

    std::shared_ptr<Rewards::IRewardFactory> Get() override { return {std::shared_ptr<void>(), this}; }
    RewardPtr CreateReward(const Rewards::RewardData&, Source) override { return nullptr; }
    RewardPtr CreateReward(Type type, int32_t amount, Source source, const Rewards::RewardData* data) override {
        sources.push_back(source);
        return std::make_shared<RewardTesting::TestReward>(type, amount, data ? *data : Rewards::RewardData());
    }
    RewardPtr CreateRewardAndApplyReplacements(Type, int32_t, Source, const Rewards::RewardData*) override {
        return nullptr;
    }
    RewardPtr CreateRewardIgnoringEventCurrencyReplacements(Type, int32_t, Source,
                                                            const Rewards::RewardData*) override {
        return nullptr;
    }
    RewardPtr CreateRewardIgnoringReplacements(Type, int32_t, Source, Rewards::RewardData*) override { return nullptr; }
    Rewards::RewardList CreateRewards(const std::vector<Rewards::RewardData>&, Source) override { return {}; }
    bool TryCreateReward(const std::string&, int32_t, Source, const Rewards::RewardData*, RewardPtr&) override {
        return false;
    }
    void AddRewardMultipliers(std::shared_ptr<Rewards::IRewardMultiplierProvider>) override {}
    void RemoveRewardMultipliers(const std::shared_ptr<Rewards::IRewardMultiplierProvider>&) override {}
    RewardPtr MergeRewards(const RewardPtr&, const RewardPtr&, Source, bool) override { return nullptr; }
    RewardPtr SubtractFromReward(const RewardPtr&, int32_t, Source, bool) override { return nullptr; }

    std::vector<Source> sources;
};

}  // namespace Brask::Tezra::Saga::PigFight::Testing
