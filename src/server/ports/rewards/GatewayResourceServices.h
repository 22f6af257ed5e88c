#pragma once
// What the gateway client needs of the resources and rewards subsystem, which sits above the
// gateway and builds these services: the player-resource repositories over one gateway HTTP
// client, the built-in reward catalogues the blueprint clients serve beside the downloaded
// kinds, and the hand-over of the gateway's player resources to the container's reward
// repository adapter. The resources and rewards subsystem implements it
// (rewards/conversion/GatewayResourceServices.h); the composition root binds it.

#include <memory>

namespace Brask::Commons::System::Net::Http {
class IHttpClient;
}
namespace Brask::Tezra::Online {
class IRewardRepositories;
}
namespace Brask::Tezra::Rewards {
class IRewardHttpRepository;
}

namespace Brask::Tezra::Resources::Commons::HttpRepositories {

class IPlayerResourceCache;
class IReadOnlyPlayerResourceHttpRepository;
class IPlayerResourceHttpSetter;

// The player-resource services of one gateway client. Cache and PlayerResources are one object
// (the gateway's one cache of the player's balances), typed as each reader takes it; the setter
// and the reward repository work over that cache.
struct GatewayPlayerResources {
    std::shared_ptr<IPlayerResourceCache> Cache;
    std::shared_ptr<IReadOnlyPlayerResourceHttpRepository> PlayerResources;
    std::shared_ptr<IPlayerResourceHttpSetter> PlayerResourceSetter;
    std::shared_ptr<Rewards::IRewardHttpRepository> Reward;
};

class IGatewayResourceServices {
public:
    virtual ~IGatewayResourceServices() = default;
    // A new cache, setter and reward repository over `httpClient`; nothing is requested yet.
    virtual GatewayPlayerResources CreatePlayerResources(
        std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient) = 0;
    // The built-in reward catalogues (their downloaded kinds are not read).
    virtual std::shared_ptr<Online::IRewardRepositories> CreateBuiltInRewardCatalogues() = 0;
    // Puts a reward repository over `playerResources` behind the reward repository adapter.
    virtual void BindRewardHttpRepository(std::shared_ptr<IReadOnlyPlayerResourceHttpRepository> playerResources) = 0;
};

}  // namespace Brask::Tezra::Resources::Commons::HttpRepositories
