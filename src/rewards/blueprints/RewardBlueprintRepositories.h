#pragma once
// The container's reward definition repositories, one per record kind. Each
// reads the gateway's repository of its kind (found in the fixed table of
// IRewardRepositories, once per kind) at every use; while the game is offline
// single reads answer a placeholder record with the id of "offline-reward"
// and GetAll answers nothing. GetAllAsync always asks the gateway. Failures
// of the gateway repositories reach the caller unchanged.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "backend/vantor/ISessionManager.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/RewardRepositories.h"

namespace Brask::Tezra::Rewards::Blueprints {

namespace Gateway = Online;
namespace RewardModels = GameServer::Common::Models::Rewards;

// One entry of IRewardRepositories' table, with its reading type-erased.
struct RewardRepositoryPropertyInfo {
    std::string Name;
    std::type_index Record;
    std::function<std::shared_ptr<void>(Gateway::IRewardRepositories&)> Read;
};

class RewardBlueprintRepositoryProvider {
public:
    explicit RewardBlueprintRepositoryProvider(
        std::shared_ptr<Gateway::IApiGatewayClientProvider<Gateway::IBlueprintClients>> apiGatewayClientProvider)
        : m_apiGatewayClientProvider(std::move(apiGatewayClientProvider)) {}

    // The gateway repository of T (null when the gateway has none).
    template <class T>
    std::shared_ptr<RewardModels::IReadOnlyRewardRepositoryAsync<T>> GetRepository() {
        const RewardRepositoryPropertyInfo& property = GetPropertyInfo<T>();
        std::shared_ptr<Gateway::IRewardRepositories> repositories =
            m_apiGatewayClientProvider->GetClient()->RewardRepositories();
        return std::static_pointer_cast<RewardModels::IReadOnlyRewardRepositoryAsync<T>>(property.Read(*repositories));
    }

    // The first entry serving T, searched once per T for the whole program;
    // InvalidOperationException when no entry serves T.
    template <class T>
    static const RewardRepositoryPropertyInfo& GetPropertyInfo() {
        return GetPropertyInfo(typeid(T), Runtime::TypeOf<RewardModels::IReadOnlyRewardRepositoryAsync<T>>().Name());
    }

    // How often the table was searched (a kind's first use searches it).
    static size_t PropertySearchCount();

private:
    static const RewardRepositoryPropertyInfo& GetPropertyInfo(std::type_index record, const std::string& typeName);

    std::shared_ptr<Gateway::IApiGatewayClientProvider<Gateway::IBlueprintClients>> m_apiGatewayClientProvider;
};

// The table of IRewardRepositories in declaration order.
const std::vector<RewardRepositoryPropertyInfo>& RewardRepositoryPropertyInfos();

template <class T>
class OfflineRewardRepositoryAsync final : public RewardModels::IReadOnlyRewardRepositoryAsync<T>,
                                           public RewardModels::IReadOnlyRewardRepository<T> {
public:
    static constexpr const char* OFFLINE_REWARD_ID = "offline-reward";

    using Interfaces = std::tuple<RewardModels::IReadOnlyRewardRepositoryAsync<T>>;

    OfflineRewardRepositoryAsync(std::shared_ptr<RewardBlueprintRepositoryProvider> repositoryProvider,
                                 std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker)
        : m_repositoryProvider(std::move(repositoryProvider)), m_offlineModeChecker(std::move(offlineModeChecker)) {}

    std::shared_ptr<RewardModels::IReadOnlyRewardRepositoryAsync<T>> RemoteRepository() {
        return m_repositoryProvider->template GetRepository<T>();
    }

    Runtime::Task<std::shared_ptr<T>> GetAsync(RewardModels::RewardId rewardId) override {
        if (m_offlineModeChecker->IsOfflineMode()) return Runtime::FromResult(CreateOfflineReward());
        return Remote()->GetAsync(rewardId);
    }
    Runtime::Task<std::vector<std::shared_ptr<T>>> GetAllAsync(Runtime::CancellationToken token) override {
        return Remote()->GetAllAsync(token);
    }
    // The blocking reads wait for the gateway's task forms.
    std::shared_ptr<T> Get(RewardModels::RewardId rewardId) override {
        if (m_offlineModeChecker->IsOfflineMode()) return CreateOfflineReward();
        return WaitFor(Remote()->GetAsync(rewardId));
    }
    std::vector<std::shared_ptr<T>> GetAll() override {
        if (m_offlineModeChecker->IsOfflineMode()) return {};
        return WaitFor(Remote()->GetAllAsync(Runtime::CancellationToken()));
    }

    std::shared_ptr<T> CreateOfflineReward() const {
        auto reward = std::make_shared<T>();
        reward->SetId(RewardModels::RewardId(std::string(OFFLINE_REWARD_ID)));
        return reward;
    }

private:
    // The task's value; its failure as the gateway raised it.
    template <class R>
    static R WaitFor(const Runtime::Task<R>& task) {
        try {
            return task.Result();
        } catch (const Runtime::AggregateException& error) {
            if (error.InnerExceptions().empty()) throw;
            std::rethrow_exception(error.InnerExceptions().front());
        }
    }

    std::shared_ptr<RewardModels::IReadOnlyRewardRepositoryAsync<T>> Remote() {
        auto remote = RemoteRepository();
        if (!remote)
            throw Runtime::NullReferenceException("The gateway has no repository of " + Runtime::TypeOf<T>().Name());
        return remote;
    }

    std::shared_ptr<RewardBlueprintRepositoryProvider> m_repositoryProvider;
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_offlineModeChecker;
};

// One OfflineRewardRepositoryAsync singleton per kind of IRewardRepositories,
// offered as IReadOnlyRewardRepositoryAsync of the kind, each with a new
// provider over the container's gateway client provider.
void RegisterRewardBlueprintRepositories(Runtime::DI::IContainerBuilder& builder);

}  // namespace Brask::Tezra::Rewards::Blueprints
