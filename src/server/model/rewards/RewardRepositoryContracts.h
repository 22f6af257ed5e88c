#pragma once
// Read contracts of the typed reward definition repositories. A definition
// that is not there reads as null. IReadOnlyRewardRepository<RewardBase> is
// the untyped view that a composite of several kinds holds; AsBaseRepository
// gives it for a typed repository.

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"
#include "server/model/rewards/RewardBase.h"
#include "server/model/rewards/RewardId.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

template <class T>
class IReadOnlyRewardRepositoryAsync {
public:
    virtual ~IReadOnlyRewardRepositoryAsync() = default;
    virtual Runtime::Task<std::shared_ptr<T>> GetAsync(RewardId rewardId) = 0;
    virtual Runtime::Task<std::vector<std::shared_ptr<T>>> GetAllAsync(Runtime::CancellationToken token) = 0;
};

template <class T>
class IReadOnlyRewardRepository {
public:
    virtual ~IReadOnlyRewardRepository() = default;
    virtual std::shared_ptr<T> Get(RewardId rewardId) = 0;
    virtual std::vector<std::shared_ptr<T>> GetAll() = 0;
    // The class that answers (for an adapter, the class it adapts).
    virtual std::type_index ImplementationType() const { return typeid(*this); }
};

namespace Detail {

template <class T>
class RewardBaseRepositoryAdapter final : public IReadOnlyRewardRepository<RewardBase> {
public:
    explicit RewardBaseRepositoryAdapter(std::shared_ptr<IReadOnlyRewardRepository<T>> inner)
        : m_inner(std::move(inner)) {}
    std::shared_ptr<RewardBase> Get(RewardId rewardId) override { return m_inner->Get(rewardId); }
    std::vector<std::shared_ptr<RewardBase>> GetAll() override {
        std::vector<std::shared_ptr<RewardBase>> all;
        for (auto& reward : m_inner->GetAll()) all.push_back(std::move(reward));
        return all;
    }
    std::type_index ImplementationType() const override { return m_inner->ImplementationType(); }

private:
    std::shared_ptr<IReadOnlyRewardRepository<T>> m_inner;
};

}  // namespace Detail

template <class T>
std::shared_ptr<IReadOnlyRewardRepository<RewardBase>> AsBaseRepository(
    std::shared_ptr<IReadOnlyRewardRepository<T>> repository) {
    if constexpr (std::is_same_v<T, RewardBase>) {
        return repository;
    } else {
        return std::make_shared<Detail::RewardBaseRepositoryAdapter<T>>(std::move(repository));
    }
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards
