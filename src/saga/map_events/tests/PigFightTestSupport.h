#pragma once
// Fakes shared by the pig fight's tests.

#include <memory>
#include <string>
#include <vector>

#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/RewardTestSupport.h"

namespace Brask::Tezra::Saga::PigFight::Testing {

// The fake factory, as its own provider: test rewards of the typed request a quest's reward makes.
class TypedRewards final : public Rewards::Testing::FakeRewardFactory, public Rewards::IRewardFactoryProvider {
public:
    TypedRewards() {
        build = [](const Call& call) -> Rewards::RewardPtr {
            if (call.entry != Entry::Typed) return nullptr;
            return std::make_shared<RewardTesting::TestReward>(call.type, call.amount, call.data);
        };
    }
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return {std::shared_ptr<void>(), this}; }
};

}  // namespace Brask::Tezra::Saga::PigFight::Testing
