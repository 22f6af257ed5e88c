#pragma once
// Turning a reward the server granted into a deposit in the local resource
// cache, so the balances the client shows match the server without a new
// download.
//
// Each processor looks the reward id up in its repository; a reward it
// knows becomes a ResourceQuantity of the reward's resource and the granted
// quantity and is deposited into the cache (a resource the filled cache
// lacks drops the whole cache). CompositeServerRewardsProcessor asks its
// processors in order and stops at the first that knows the id; an id none
// knows changes nothing and is no error. A failed lookup fails the call and
// the processors after it are not asked.
//
// Threads: main thread, one processor after another.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/tasks/TaskHelper.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/RewardRepositories.h"
#include "server/model/resources/IPlayerResourceCache.h"
#include "server/model/resources/ResourceQuantity.h"
#include "server/model/rewards/Reward.h"
#include "server/model/rewards/RewardBase.h"
#include "server/model/rewards/RewardRepositoryContracts.h"

namespace Brask::Tezra::Online::Rewards {

namespace RewardModels = GameServer::Common::Models::Rewards;
using PlayerResourceCache = Resources::Commons::HttpRepositories::IPlayerResourceCache;
using ::Brask::Game::Commons::Resources::ResourceQuantity;

class ResourceQuantityFactory {
public:
    ResourceQuantity Create(const RewardModels::ResourceRewardBase& reward, int32_t quantity) const {
        return Create(reward.ResourceId().Value, quantity);
    }
    ResourceQuantity Create(std::string resourceId, int32_t quantity) const {
        return ResourceQuantity{std::move(resourceId), quantity};
    }
};

class IServerRewardProcessor {
public:
    virtual ~IServerRewardProcessor() = default;
    virtual bool TryProcess(const RewardModels::RewardQuantity& rewardQuantity) = 0;
    virtual Runtime::Task<bool> TryProcessAsync(RewardModels::RewardQuantity rewardQuantity) = 0;
};

// TReward is a ResourceRewardBase; the repository is the kind's catalogue.
template <class TReward>
class ServerResourceRewardProcessorBase : public IServerRewardProcessor {
public:
    using Repository = RewardModels::IReadOnlyRewardRepositoryAsync<TReward>;

    ServerResourceRewardProcessorBase(std::shared_ptr<Repository> repository,
                                      std::shared_ptr<PlayerResourceCache> cachedPlayerResourceRepository,
                                      std::shared_ptr<ResourceQuantityFactory> resourceQuantityFactory)
        : m_repository(Require(std::move(repository), "repository")),
          m_cache(Require(std::move(cachedPlayerResourceRepository), "cachedPlayerResourceRepository")),
          m_factory(Require(std::move(resourceQuantityFactory), "resourceQuantityFactory")) {}

    bool TryProcess(const RewardModels::RewardQuantity& rewardQuantity) override {
        std::shared_ptr<TReward> reward;
        if (auto blocking = std::dynamic_pointer_cast<RewardModels::IReadOnlyRewardRepository<TReward>>(m_repository)) {
            reward = blocking->Get(rewardQuantity.Id);
        } else {
            std::shared_ptr<Repository> repository = m_repository;
            const RewardModels::RewardId id = rewardQuantity.Id;
            reward = Brask::Commons::System::Threading::Tasks::TaskHelper::Sync(
                [repository, id] { return repository->GetAsync(id); });
        }
        return Deposit(reward, rewardQuantity);
    }

    Runtime::Task<bool> TryProcessAsync(RewardModels::RewardQuantity rewardQuantity) override {
        Runtime::Task<std::shared_ptr<TReward>> looking = m_repository->GetAsync(rewardQuantity.Id);
        std::shared_ptr<TReward> reward = co_await looking;
        co_return Deposit(reward, rewardQuantity);
    }

private:
    template <class T>
    static std::shared_ptr<T> Require(std::shared_ptr<T> value, const char* name) {
        if (!value) throw Runtime::ArgumentNullException(name);
        return value;
    }

    bool Deposit(const std::shared_ptr<TReward>& reward, const RewardModels::RewardQuantity& rewardQuantity) {
        if (!reward) return false;
        m_cache->DepositToCache(m_factory->Create(*reward, rewardQuantity.Quantity));
        return true;
    }

    std::shared_ptr<Repository> m_repository;
    std::shared_ptr<PlayerResourceCache> m_cache;
    std::shared_ptr<ResourceQuantityFactory> m_factory;
};

class ArenaServerRewardProcessor final : public ServerResourceRewardProcessorBase<RewardModels::ArenaReward> {
public:
    using ServerResourceRewardProcessorBase::ServerResourceRewardProcessorBase;
};
class DuplicateCostumeCoinsServerRewardProcessor final
    : public ServerResourceRewardProcessorBase<RewardModels::DuplicateCostumeCoinsReward> {
public:
    using ServerResourceRewardProcessorBase::ServerResourceRewardProcessorBase;
};
class SeasonPassPointsServerRewardProcessor final
    : public ServerResourceRewardProcessorBase<RewardModels::SeasonPassPointsReward> {
public:
    using ServerResourceRewardProcessorBase::ServerResourceRewardProcessorBase;
};
class SeasonPassServerRewardProcessor final : public ServerResourceRewardProcessorBase<RewardModels::SeasonPassReward> {
public:
    using ServerResourceRewardProcessorBase::ServerResourceRewardProcessorBase;
};

class CompositeServerRewardsProcessor {
public:
    explicit CompositeServerRewardsProcessor(std::vector<std::shared_ptr<IServerRewardProcessor>> processors)
        : m_processors(std::move(processors)) {}

    Runtime::Task<void> ProcessAsync(RewardModels::RewardQuantity rewardQuantity) {
        for (const std::shared_ptr<IServerRewardProcessor>& processor : m_processors) {
            Runtime::Task<bool> trying = processor->TryProcessAsync(rewardQuantity);
            if (co_await trying) co_return;
        }
    }

private:
    const std::vector<std::shared_ptr<IServerRewardProcessor>> m_processors;
};

// The gateway's one processor: arena, duplicate-costume coins, season-pass
// points and season pass, in that order.
inline std::shared_ptr<CompositeServerRewardsProcessor> CreateServerRewardsProcessor(
    RewardRepositoryPtr<RewardModels::ArenaReward> arenaRewards,
    RewardRepositoryPtr<RewardModels::DuplicateCostumeCoinsReward> duplicateCostumeCoinRewards,
    RewardRepositoryPtr<RewardModels::SeasonPassPointsReward> seasonPassPointRewards,
    RewardRepositoryPtr<RewardModels::SeasonPassReward> seasonPassRewards,
    const std::shared_ptr<PlayerResourceCache>& cache) {
    auto factory = std::make_shared<ResourceQuantityFactory>();
    return std::make_shared<CompositeServerRewardsProcessor>(std::vector<std::shared_ptr<IServerRewardProcessor>>{
        std::make_shared<ArenaServerRewardProcessor>(std::move(arenaRewards), cache, factory),
        std::make_shared<DuplicateCostumeCoinsServerRewardProcessor>(std::move(duplicateCostumeCoinRewards), cache,
                                                                     factory),
        std::make_shared<SeasonPassPointsServerRewardProcessor>(std::move(seasonPassPointRewards), cache, factory),
        std::make_shared<SeasonPassServerRewardProcessor>(std::move(seasonPassRewards), cache, factory)});
}

// The same over the repositories of the bundle.
inline std::shared_ptr<CompositeServerRewardsProcessor> CreateServerRewardsProcessor(
    IRewardRepositories& repositories, const std::shared_ptr<PlayerResourceCache>& cache) {
    return CreateServerRewardsProcessor(repositories.ArenaRewards(), repositories.DuplicateCostumeCoinRewards(),
                                        repositories.SeasonPassPointRewards(), repositories.SeasonPassRewards(), cache);
}

}  // namespace Brask::Tezra::Online::Rewards
