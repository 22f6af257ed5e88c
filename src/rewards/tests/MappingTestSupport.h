#pragma once
// Pieces of the mapper and registration tests: a reward factory that records
// which entry point built what, a provider of it, an in-memory reward
// definition repository and definition builders.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rewards/core/RewardServiceProviders.h"
#include "rewards/tests/RewardTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/RewardRepositoryContracts.h"

namespace RewardTesting {

// A costume reward whose part is the data's "CostumePartId".
class CostumeTestReward final : public TestReward, public Rewards::ICostumeReward {
public:
    using TestReward::TestReward;
    Brask::Tezra::Costumes::CostumePartId CostumePartId() const override {
        return ::Brask::Tezra::Flock::CostumePartIdDictionary::FromDictionary(
            Rewards::Unbox<RewardData>(BuiltFrom().at("CostumePartId")));
    }
    RewardPtr ReplacementReward() const override { return nullptr; }
};

// Builds TestRewards (identified ones when the data names an "Identifier",
// costume ones for Costume) and records each call with its entry point.
class RecordingRewardFactory final : public Rewards::IRewardFactory {
public:
    enum class Entry { Full, IgnoringEventCurrencyReplacements, IgnoringReplacements, Other };
    struct Call {
        Entry entry;
        RewardType type;
        int32_t amount;
        RewardData data;
    };

    RewardPtr CreateReward(const RewardData&, RewardSource) override {
        return Record(Entry::Other, Kind::Undefined, 0, nullptr);
    }
    RewardPtr CreateReward(RewardType type, int32_t amount, RewardSource, const RewardData* metadata) override {
        return Record(Entry::Full, type, amount, metadata);
    }
    RewardPtr CreateRewardAndApplyReplacements(RewardType type, int32_t amount, RewardSource,
                                               const RewardData* metadata) override {
        return Record(Entry::Other, type, amount, metadata);
    }
    RewardPtr CreateRewardIgnoringEventCurrencyReplacements(RewardType type, int32_t amount, RewardSource,
                                                            const RewardData* metadata) override {
        return Record(Entry::IgnoringEventCurrencyReplacements, type, amount, metadata);
    }
    RewardPtr CreateRewardIgnoringReplacements(RewardType type, int32_t amount, RewardSource,
                                               RewardData* metadata) override {
        return Record(Entry::IgnoringReplacements, type, amount, metadata);
    }
    Rewards::RewardList CreateRewards(const std::vector<RewardData>&, RewardSource) override { return {}; }
    bool TryCreateReward(const std::string&, int32_t, RewardSource, const RewardData*, RewardPtr&) override {
        return false;
    }
    void AddRewardMultipliers(std::shared_ptr<Rewards::IRewardMultiplierProvider>) override {}
    void RemoveRewardMultipliers(const std::shared_ptr<Rewards::IRewardMultiplierProvider>&) override {}
    RewardPtr MergeRewards(const RewardPtr&, const RewardPtr&, RewardSource, bool) override { return nullptr; }
    RewardPtr SubtractFromReward(const RewardPtr&, int32_t, RewardSource, bool) override { return nullptr; }

    std::vector<Call> calls;

private:
    RewardPtr Record(Entry entry, RewardType type, int32_t amount, const RewardData* metadata) {
        RewardData data = metadata ? *metadata : RewardData();
        calls.push_back({entry, type, amount, data});
        if (type == Kind::Costume || type == Kind::CostumeEvolution)
            return std::make_shared<CostumeTestReward>(type, amount, data);
        if (data.contains("Identifier")) return std::make_shared<IdentifiedReward>(type, amount, data);
        return std::make_shared<TestReward>(type, amount, data);
    }
};

// The task's value, or its failure as thrown (not wrapped).
template <class T>
T Awaited(const Runtime::Task<T>& task) {
    try {
        return task.Result();
    } catch (const Runtime::AggregateException& error) {
        if (error.InnerExceptions().empty()) throw;
        std::rethrow_exception(error.InnerExceptions().front());
    }
}

// The messages of the captured error lines, in order.
inline std::vector<std::string> ErrorsOf(const LogCapture& log) {
    std::vector<std::string> errors;
    for (const auto& entry : log.Entries())
        if (entry.type == Engine::LogType::Error) errors.push_back(entry.message);
    return errors;
}

class FactoryProvider final : public Rewards::IRewardFactoryProvider {
public:
    explicit FactoryProvider(std::shared_ptr<Rewards::IRewardFactory> factory) : m_factory(std::move(factory)) {}
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return m_factory; }

private:
    std::shared_ptr<Rewards::IRewardFactory> m_factory;
};

// Definitions held in memory; a set failure faults GetAllAsync.
template <class T>
class MemoryRewardRepository final : public Models::Rewards::IReadOnlyRewardRepositoryAsync<T> {
public:
    Runtime::Task<std::shared_ptr<T>> GetAsync(Models::Rewards::RewardId id) override {
        ++getCalls;
        for (const auto& record : records)
            if (record->Id() == id) return Runtime::FromResult(record);
        return Runtime::FromResult(std::shared_ptr<T>());
    }
    Runtime::Task<std::vector<std::shared_ptr<T>>> GetAllAsync(Runtime::CancellationToken) override {
        ++getAllCalls;
        if (failure) return Runtime::FromException<std::vector<std::shared_ptr<T>>>(failure);
        return Runtime::FromResult(records);
    }

    std::vector<std::shared_ptr<T>> records;
    std::exception_ptr failure;
    int getCalls = 0;
    int getAllCalls = 0;
};

// A definition of T with the id of `verboseId`, set up by `fill`.
template <class T, class F>
std::shared_ptr<T> Definition(const std::string& verboseId, F fill) {
    auto record = std::make_shared<T>();
    record->SetId(Models::Rewards::RewardId(verboseId));
    fill(*record);
    return record;
}

}  // namespace RewardTesting
