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
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Cards::Testing {

class ManualServerTime final : public Commons::ServerTime::IServerTime {
public:
    Runtime::DateTime now{2026, 1, 1, 12, 0, 0, Runtime::DateTimeKind::Utc};
    Runtime::DateTime Now() const override { return now; }
    Runtime::DateTime LocalNow() const override { return now; }
    Runtime::DateTime UtcToLocal(Runtime::DateTime time) const override { return time; }
    Runtime::DateTime LocalToUtc(Runtime::DateTime time) const override { return time; }
    bool IsSyncedWithServer() const override { return true; }
    void SyncWithServer(std::function<void(bool)> callback) override {
        if (callback) callback(true);
    }
    Runtime::Task<bool> SyncWithServer() override { return Runtime::FromResult(true); }
    std::string NowAsString() const override { return {}; }
};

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
class RecordingRootRewardFactory final : public Rewards::IRewardFactory {
public:
    std::vector<Rewards::RewardData> created;
    std::vector<Rewards::RewardModels::RewardSource> sources;

    Rewards::RewardPtr CreateReward(const Rewards::RewardData& metadata,
                                    Rewards::RewardModels::RewardSource source) override {
        created.push_back(metadata);
        sources.push_back(source);
        Rewards::RewardModels::RewardType type{};
        Runtime::EnumTryParse(Rewards::ValueText(metadata.at("RewardType")), type);
        return std::make_shared<PlainReward>(type, 0);
    }
    Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardType, int32_t, Rewards::RewardModels::RewardSource,
                                    const Rewards::RewardData*) override {
        throw Runtime::NotImplementedException();
    }
    Rewards::RewardPtr CreateRewardAndApplyReplacements(Rewards::RewardModels::RewardType, int32_t,
                                                        Rewards::RewardModels::RewardSource,
                                                        const Rewards::RewardData*) override {
        throw Runtime::NotImplementedException();
    }
    Rewards::RewardPtr CreateRewardIgnoringEventCurrencyReplacements(Rewards::RewardModels::RewardType, int32_t,
                                                                     Rewards::RewardModels::RewardSource,
                                                                     const Rewards::RewardData*) override {
        throw Runtime::NotImplementedException();
    }
    Rewards::RewardPtr CreateRewardIgnoringReplacements(Rewards::RewardModels::RewardType, int32_t,
                                                        Rewards::RewardModels::RewardSource,
                                                        Rewards::RewardData*) override {
        throw Runtime::NotImplementedException();
    }
    Rewards::RewardList CreateRewards(const std::vector<Rewards::RewardData>&,
                                      Rewards::RewardModels::RewardSource) override {
        throw Runtime::NotImplementedException();
    }
    bool TryCreateReward(const std::string&, int32_t, Rewards::RewardModels::RewardSource, const Rewards::RewardData*,
                         Rewards::RewardPtr&) override {
        throw Runtime::NotImplementedException();
    }
    void AddRewardMultipliers(std::shared_ptr<Rewards::IRewardMultiplierProvider>) override {}
    void RemoveRewardMultipliers(const std::shared_ptr<Rewards::IRewardMultiplierProvider>&) override {}
    Rewards::RewardPtr MergeRewards(const Rewards::RewardPtr&, const Rewards::RewardPtr&,
                                    Rewards::RewardModels::RewardSource, bool) override {
        throw Runtime::NotImplementedException();
    }
    Rewards::RewardPtr SubtractFromReward(const Rewards::RewardPtr&, int32_t, Rewards::RewardModels::RewardSource,
                                          bool) override {
        throw Runtime::NotImplementedException();
    }
};

class FixedMultiplier final : public Rewards::IRewardMultiplierProvider {
public:
    explicit FixedMultiplier(int32_t value) : m_value(value) {}
    int32_t GetMultiplier(GameServer::Common::Models::Rewards::RewardType) override { return m_value; }

private:
    int32_t m_value;
};

}  // namespace Brask::Tezra::Cards::Testing
