#pragma once
// Pieces of the mapper and registration tests: the fake reward factory set to build test
// rewards, a provider of a factory, an in-memory reward definition repository and definition
// builders.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rewards/core/RewardServiceProviders.h"
#include "rewards/testing/FakeRewardFactory.h"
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

// Builds TestRewards (identified ones when the data names an "Identifier", costume ones for
// Costume) of the type, amount and metadata asked; a description builds an Undefined one.
inline std::shared_ptr<Rewards::Testing::FakeRewardFactory> RecordingRewardFactory() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> RewardPtr {
        using Entry = Rewards::Testing::FakeRewardFactory::Entry;
        if (call.entry == Entry::TryCreate) return nullptr;
        if (call.entry == Entry::Data) return std::make_shared<TestReward>(Kind::Undefined, 0, RewardData());
        if (call.type == Kind::Costume || call.type == Kind::CostumeEvolution)
            return std::make_shared<CostumeTestReward>(call.type, call.amount, call.data);
        if (call.data.contains("Identifier"))
            return std::make_shared<IdentifiedReward>(call.type, call.amount, call.data);
        return std::make_shared<TestReward>(call.type, call.amount, call.data);
    };
    factory->buildList = [](const std::vector<RewardData>&, RewardSource) { return Rewards::RewardList(); };
    return factory;
}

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
