/*
 * Builds the player-resource objects around one shared cache, and separately gives the reward
 * adapter kept by the constructor its working repository. Both paths wrap a player-resource
 * repository in a new RewardHttpRepository, but only BindRewardHttpRepository touches the adapter,
 * so creating the resources does not initialize it.
 */
#include "rewards/conversion/GatewayResourceServices.h"

#include "rewards/conversion/RewardHttpRepository.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "rewards/blueprints/BuiltInRewardCatalogues.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards {

namespace HttpRepositories = Resources::Commons::HttpRepositories;

GatewayResourceServices::GatewayResourceServices(std::shared_ptr<IRewardHttpRepository> rewardHttpRepository)
    : m_adapter(std::dynamic_pointer_cast<RewardHttpRepositoryAdapter>(rewardHttpRepository)) {}

HttpRepositories::GatewayPlayerResources GatewayResourceServices::CreatePlayerResources(
    std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient) {
    if (!httpClient) throw Runtime::ArgumentNullException("httpClient");
    // This one instance fills both Cache and PlayerResources and also goes to the setter and the
    // reward repository. A second instance for any of them would split the cached state.
    auto cache = std::make_shared<HttpRepositories::CachedPlayerResourceRepository>(httpClient);
    HttpRepositories::GatewayPlayerResources resources;
    resources.Cache = cache;
    resources.PlayerResources = cache;
    resources.PlayerResourceSetter = std::make_shared<HttpRepositories::PlayerResourceHttpSetter>(httpClient, cache);
    resources.Reward = std::make_shared<RewardHttpRepository>(cache);
    return resources;
}

std::shared_ptr<Online::IRewardRepositories> GatewayResourceServices::CreateBuiltInRewardCatalogues() {
    return Blueprints::MakeBuiltInRewardRepositories();
}

void GatewayResourceServices::BindRewardHttpRepository(
    std::shared_ptr<HttpRepositories::IReadOnlyPlayerResourceHttpRepository> playerResources) {
    // Checked before the adapter, so a null repository throws even when there is no adapter to
    // initialize.
    if (!playerResources) throw Runtime::ArgumentNullException("playerResources");
    if (m_adapter) m_adapter->Initialize(std::make_shared<RewardHttpRepository>(std::move(playerResources)));
}

}  // namespace Brask::Tezra::Rewards
