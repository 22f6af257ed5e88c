#pragma once
// The gateway's player-resource services as this subsystem builds them (see
// server/ports/rewards/GatewayResourceServices.h): the cached player-resource repository with its
// setter and reward repository, the built-in reward catalogues, and the reward repository
// adapter's hand-over. Main thread only.

#include <memory>
#include <tuple>

#include "rewards/conversion/RewardConversion.h"
#include "server/ports/rewards/GatewayResourceServices.h"

namespace Brask::Tezra::Rewards {

class GatewayResourceServices final : public Resources::Commons::HttpRepositories::IGatewayResourceServices {
public:
    using Interfaces = std::tuple<Resources::Commons::HttpRepositories::IGatewayResourceServices>;
    using Dependencies = std::tuple<std::shared_ptr<IRewardHttpRepository>>;

    // `rewardHttpRepository` is the container's reward repository; the hand-over reaches it only
    // when it is a RewardHttpRepositoryAdapter (none: nothing to hand over to).
    explicit GatewayResourceServices(std::shared_ptr<IRewardHttpRepository> rewardHttpRepository = nullptr);

    Resources::Commons::HttpRepositories::GatewayPlayerResources CreatePlayerResources(
        std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient) override;
    std::shared_ptr<Online::IRewardRepositories> CreateBuiltInRewardCatalogues() override;
    // ArgumentNullException "playerResources" for none.
    void BindRewardHttpRepository(
        std::shared_ptr<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository> playerResources)
        override;

private:
    std::shared_ptr<RewardHttpRepositoryAdapter> m_adapter;
};

}  // namespace Brask::Tezra::Rewards
