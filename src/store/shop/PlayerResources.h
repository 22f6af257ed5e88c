#pragma once
// The player's resources on the game server as the features read and write them, without ever
// failing for lack of a connection:
//
// OfflinePlayerResourceRepository: the gateway's resource repository, asked at every call; offline
//   (the session's IsOfflineMode) or on any error a read answers a local resource of amount 0 (or
//   an empty list), so an unreachable server reads as 0 of everything.
// OfflinePlayerResourceHttpSetter: the gateway's resource setter when online (its errors reach the
//   caller); offline it sends nothing and answers local resources with the requested amounts.
// WalletResourcesMapper: the six wallet currencies of a player document as resource quantities.
// PlayerResourcesUploader: the player document's cloud sync hands it the synced document; unless
//   UpdateFromPlayerState is off it sends every mapper's quantities in one set-range request.
//   Failures are logged and swallowed: the sync's result never depends on them.
// ArenaCoinsController: the "ArenaCoins" resource's amount.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/store/shop/config/PlayerResourceConfiguration.h"
#include "player/storage/StorageNeighbours.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Online {
template <class TClient>
class IApiGatewayClientProvider;
class IApiGatewayRepositories;
}  // namespace Brask::Tezra::Online
namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
class ISessionManager;
}  // namespace Brask::Tezra::Backend::Vantor

namespace Brask::Tezra::PlayerResources {

using Resources::Commons::HttpRepositories::IPlayerResourceHttpSetter;
using Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository;
using Resources::Commons::HttpRepositories::PlayerResource;
using Resources::Commons::HttpRepositories::PlayerResourceList;
using Resources::Commons::HttpRepositories::PlayerResourcePtr;
using Resources::Commons::HttpRepositories::ResourceQuantity;
using GatewayRepositoriesProvider = Online::IApiGatewayClientProvider<Online::IApiGatewayRepositories>;

// 0 for no resource; otherwise the low 32 bits of the amount, read as a signed number
// (4294967301 reads 5).
int32_t GetAmountOrDefault(const PlayerResource* resource);
inline int32_t GetAmountOrDefault(const PlayerResourcePtr& resource) { return GetAmountOrDefault(resource.get()); }

// A new resource with only its id and amount set.
PlayerResourcePtr MakeLocalResource(const std::string& resourceId, int64_t amount);

class OfflinePlayerResourceRepository final : public IReadOnlyPlayerResourceHttpRepository {
public:
    using Interfaces = std::tuple<IReadOnlyPlayerResourceHttpRepository>;
    using Dependencies =
        std::tuple<std::shared_ptr<GatewayRepositoriesProvider>, std::shared_ptr<Backend::Vantor::ISessionManager>>;

    // ArgumentNullException for a missing collaborator.
    OfflinePlayerResourceRepository(std::shared_ptr<GatewayRepositoriesProvider> gatewayClientProvider,
                                    std::shared_ptr<Backend::Vantor::ISessionManager> sessionManager);

    // The online answer, which is none for an id the server does not hold.
    PlayerResourcePtr Get(const std::string& resourceId) override;
    Runtime::Task<PlayerResourcePtr> GetAsync(std::string resourceId) override;
    PlayerResourceList GetAll() override;
    Runtime::Task<PlayerResourceList> GetAllAsync() override;

private:
    bool IsOffline() const;
    std::shared_ptr<IReadOnlyPlayerResourceHttpRepository> Online() const;

    std::shared_ptr<GatewayRepositoriesProvider> m_gatewayClientProvider;
    std::shared_ptr<Backend::Vantor::ISessionManager> m_sessionManager;
};

}  // namespace Brask::Tezra::PlayerResources

namespace Brask::Tezra::PlayerResources::Inventories {

class OfflinePlayerResourceHttpSetter final : public IPlayerResourceHttpSetter {
public:
    using Interfaces = std::tuple<IPlayerResourceHttpSetter>;
    using Dependencies =
        std::tuple<std::shared_ptr<GatewayRepositoriesProvider>, std::shared_ptr<Backend::Vantor::IOfflineModeChecker>>;

    // ArgumentNullException for a missing collaborator.
    OfflinePlayerResourceHttpSetter(std::shared_ptr<GatewayRepositoriesProvider> gatewayClientProvider,
                                    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker);

    PlayerResourcePtr Set(const ResourceQuantity& resourceQuantity) override;
    Runtime::Task<PlayerResourcePtr> SetAsync(ResourceQuantity resourceQuantity) override;
    // One resource per quantity, in order.
    PlayerResourceList SetRange(const std::vector<ResourceQuantity>& resourceQuantities) override;
    Runtime::Task<PlayerResourceList> SetRangeAsync(std::vector<ResourceQuantity> resourceQuantities) override;

private:
    std::shared_ptr<IPlayerResourceHttpSetter> Online() const;

    std::shared_ptr<GatewayRepositoriesProvider> m_gatewayClientProvider;
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_offlineModeChecker;
};

class IPlayerDataResourcesMapper {
public:
    virtual ~IPlayerDataResourcesMapper() = default;
    virtual std::vector<ResourceQuantity> Get(const Player::Storage::PlayerDataAdapter& playerData) = 0;
};

// "HardCurrency" (all gems, paid ones included), "BlackPearl", "FreeBirdToken", "TOFEntryTicket",
// "TOFExpressTicket", "ArenaTicket", in this order, from the document's wallet.
class WalletResourcesMapper final : public IPlayerDataResourcesMapper {
public:
    using Interfaces = std::tuple<IPlayerDataResourcesMapper>;
    std::vector<ResourceQuantity> Get(const Player::Storage::PlayerDataAdapter& playerData) override;
};

class PlayerResourcesUploader final : public Player::Storage::IPlayerResourcesUploader {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Shop::PlayerResourceConfiguration>;
    using Interfaces = std::tuple<Player::Storage::IPlayerResourcesUploader>;
    using Dependencies = std::tuple<std::vector<std::shared_ptr<IPlayerDataResourcesMapper>>,
                                    std::shared_ptr<IPlayerResourceHttpSetter>, std::shared_ptr<ConfigurationProvider>>;

    // ArgumentNullException for a missing setter or configuration.
    PlayerResourcesUploader(std::vector<std::shared_ptr<IPlayerDataResourcesMapper>> mappers,
                            std::shared_ptr<IPlayerResourceHttpSetter> playerResourceHttpSetter,
                            std::shared_ptr<ConfigurationProvider> configurationProvider);

    // Never fails.
    Runtime::Task<void> UploadAsync(std::shared_ptr<Player::Storage::PlayerDataAdapter> playerData) override;

private:
    std::vector<std::shared_ptr<IPlayerDataResourcesMapper>> m_mappers;
    std::shared_ptr<IPlayerResourceHttpSetter> m_setter;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
};

}  // namespace Brask::Tezra::PlayerResources::Inventories

namespace Brask::Tezra::PlayerResources::ArenaCoins {

class IReadOnlyArenaCoinsController {
public:
    virtual ~IReadOnlyArenaCoinsController() = default;
    virtual Runtime::Task<int32_t> GetAsync() = 0;
    virtual int32_t Get() = 0;
    virtual void InvalidateCache() = 0;
};

class ArenaCoinsController final : public IReadOnlyArenaCoinsController {
public:
    using Interfaces = std::tuple<IReadOnlyArenaCoinsController>;
    using Dependencies = std::tuple<std::shared_ptr<IReadOnlyPlayerResourceHttpRepository>>;

    // ArgumentNullException "playerResourceRepository" for none.
    explicit ArenaCoinsController(std::shared_ptr<IReadOnlyPlayerResourceHttpRepository> playerResourceRepository);

    Runtime::Task<int32_t> GetAsync() override;
    int32_t Get() override;
    // Drops the repository's cache when it keeps one; otherwise nothing.
    void InvalidateCache() override;

private:
    std::shared_ptr<IReadOnlyPlayerResourceHttpRepository> m_repository;
};

}  // namespace Brask::Tezra::PlayerResources::ArenaCoins
