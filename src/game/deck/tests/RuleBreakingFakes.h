#pragma once
// Fakes shared by the rule-breaking card tests: a settable server clock, configuration providers over
// a value, and a root reward factory that records what it is asked to build.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardData.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Cards::Testing {

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// A reward that only names its type and amount.
class PlainReward final : public Rewards::IReward {
public:
    PlainReward(Rewards::RewardModels::RewardType type, int32_t amount) : m_type(type), m_amount(amount) {}
    Rewards::RewardModels::RewardType RewardType() const override { return m_type; }
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override { return {}; }
    std::string RewardDescription() const override { return {}; }
    std::string RewardArtId() const override { return {}; }
    Rewards::RewardData ToDictionary() const override { return {}; }

private:
    Rewards::RewardModels::RewardType m_type;
    int32_t m_amount;
};

// Records the data of CreateReward(data, source) and answers a plain reward of the recorded type.
inline Rewards::Testing::FakeRewardFactory RecordingRootRewardFactory() {
    Rewards::Testing::FakeRewardFactory factory;
    factory.build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> Rewards::RewardPtr {
        if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Data) throw Runtime::NotImplementedException();
        return std::make_shared<PlainReward>(call.type, 0);
    };
    return factory;
}

class FixedMultiplier final : public Rewards::IRewardMultiplierProvider {
public:
    explicit FixedMultiplier(int32_t value) : m_value(value) {}
    int32_t GetMultiplier(GameServer::Common::Models::Rewards::RewardType) override { return m_value; }

private:
    int32_t m_value;
};

}  // namespace Brask::Tezra::Cards::Testing
