#pragma once
// The composition behind IApiGatewayClient: one gateway HTTP client, one client per game-server
// service over it, the blueprint clients, the player-resource repositories and the server reward
// processor. Every client that changes player resources holds the one cache that
// Repositories().CachedPlayerResources() gives, so a change any service answers is seen by all;
// the arena shop and the shop client share one reward processor (arena, duplicate-costume coins,
// season-pass points, season pass, in that order). The clan chat client is built over the
// gateway's MessagePack client.
//
// The player-resource repositories and the built-in reward catalogues are made by the resources
// and rewards subsystem (IGatewayResourceServices), which sits above this layer.
//
// Construction sends nothing and touches no file: every client is inert until a feature calls
// it. One composition per base address, for the life of the application.
//
// TokenlessApiGatewayClient: the HTTP client it is given and a banning client over it; nothing
// in the game makes one.
//
// Main thread.

#include <memory>
#include <string>

#include "server/client/gateway/GatewayClientSupport.h"
#include "server/client/gateway/IApiGatewayClient.h"
#include "server/ports/rewards/GatewayResourceServices.h"

namespace Brask::Commons::System::Serialization::Json {
class IJsonSerializer;
}
namespace Brask::Tezra::GameServer::Common::Blueprints {
class IBlueprintDecryptor;
class IEncryptedJsonRepositoryFileHandler;
class IBlueprintLastUpdateTimesProvider;
}  // namespace Brask::Tezra::GameServer::Common::Blueprints
namespace Brask::Tezra::Gateway::Clients {
class BanningClient;
}

namespace Brask::Tezra::Online {

struct ApiGatewayConfiguration;

class IApiGatewayRepositories {
public:
    using ReadOnlyResources = Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository;
    using ResourceSetter = Resources::Commons::HttpRepositories::IPlayerResourceHttpSetter;

    virtual ~IApiGatewayRepositories() = default;
    // The shared cache, read only.
    virtual std::shared_ptr<ReadOnlyResources> PlayerResources() = 0;
    virtual std::shared_ptr<ResourceSetter> PlayerResourceSetter() = 0;
    virtual std::shared_ptr<Rewards::IRewardHttpRepository> Reward() = 0;
};

class ApiGatewayRepositories final : public IApiGatewayRepositories {
public:
    // ArgumentNullException "httpClient" / "resourceServices" for none.
    ApiGatewayRepositories(Gateway::Clients::HttpClientPtr httpClient,
                           Resources::Commons::HttpRepositories::IGatewayResourceServices& resourceServices);

    std::shared_ptr<ReadOnlyResources> PlayerResources() override { return m_resources.PlayerResources; }
    std::shared_ptr<ResourceSetter> PlayerResourceSetter() override { return m_resources.PlayerResourceSetter; }
    std::shared_ptr<Rewards::IRewardHttpRepository> Reward() override { return m_resources.Reward; }
    // The shared cache as the feature clients hold it.
    std::shared_ptr<Resources::Commons::HttpRepositories::IPlayerResourceCache> CachedPlayerResources() const {
        return m_resources.Cache;
    }

private:
    Resources::Commons::HttpRepositories::GatewayPlayerResources m_resources;
};

class ApiGatewayClient final : public IApiGatewayClient {
public:
    using SerializerPtr = std::shared_ptr<Brask::Commons::System::Serialization::Json::IJsonSerializer>;

    // ArgumentNullException for a null service.
    ApiGatewayClient(
        Gateway::Clients::HttpClientPtr httpClient, SerializerPtr jsonSerializer, std::string repositoryPath,
        std::shared_ptr<ApiGatewayConfiguration> configuration,
        std::shared_ptr<GameServer::Common::Blueprints::IBlueprintDecryptor> decryptor,
        std::shared_ptr<GameServer::Common::Blueprints::IEncryptedJsonRepositoryFileHandler> encryptedFileHandler,
        std::shared_ptr<Resources::Commons::HttpRepositories::IGatewayResourceServices> resourceServices);

    const Gateway::Clients::HttpClientPtr& HttpClient() const { return m_httpClient; }
    const std::shared_ptr<ApiGatewayConfiguration>& Configuration() const { return m_configuration; }
    const std::shared_ptr<ApiGatewayRepositories>& GatewayRepositories() const { return m_repositories; }

    Ptr<IBlueprintClients> Blueprints() override { return m_blueprints; }
    Ptr<Gateway::Clients::IReportingClient> ReportingClient() override { return m_reportingClient; }
    Ptr<Gateway::Clients::IPlayerSessionClient> PlayerSessionClient() override { return m_playerSessionClient; }
    void SetPlayerSessionClient(Ptr<Gateway::Clients::IPlayerSessionClient> client) override {
        m_playerSessionClient = std::move(client);
    }
    Ptr<Gateway::Clients::IArenaCoinBoostClient> ArenaCoinBoostClient() override { return m_arenaCoinBoostClient; }
    Ptr<Gateway::Clients::IArenaStreakClient> ArenaStreakClient() override { return m_arenaStreakClient; }
    Ptr<Gateway::Clients::IArenaShopClient> ArenaShopClient() override { return m_arenaShopClient; }
    Ptr<Gateway::Clients::IBillingClient> BillingClient() override { return m_billingClient; }
    Ptr<IApiGatewayRepositories> Repositories() override { return m_repositories; }
    Ptr<Gateway::Clients::IClanEventsBattleClient> ClanEventsBattleClient() override {
        return m_clanEventsBattleClient;
    }
    Ptr<Gateway::Clients::Tournament::IAqbClient> AqbClient() override { return m_aqbClient; }
    Ptr<Gateway::Clients::Tournament::IAqbShopClient> AqbShopClient() override { return m_aqbShopClient; }
    Ptr<Gateway::Clients::IProductsClient> ProductsClient() override { return m_productsClient; }
    Ptr<Gateway::Clients::IEventsClient> EventsClient() override { return m_eventsClient; }
    Ptr<Gateway::Clients::ICostumeChestEventClient> CostumeChestEventClient() override {
        return m_costumeChestEventClient;
    }
    Ptr<Gateway::Clients::IShopClient> ShopClient() override { return m_shopClient; }
    Ptr<Gateway::Clients::IMailboxClient> MailboxClient() override { return m_mailboxClient; }
    Ptr<IAesEncryptionClient> AesEncryptionClient() override { return m_aesEncryptionClient; }
    Ptr<Gateway::Clients::IClanClimbEventClient> ClanClimbEventClient() override { return m_clanClimbEventClient; }
    Ptr<Gateway::Clients::IClanClient> ClanClient() override { return m_clanClient; }
    Ptr<IVersionCompatibilityClient> VersionCompatibilityClient() override { return m_versionCompatibilityClient; }
    Ptr<Gateway::Clients::IJetpackRunClient> JetpackRunClient() override { return m_jetpackRunClient; }
    void SetJetpackRunClient(Ptr<Gateway::Clients::IJetpackRunClient> client) override {
        m_jetpackRunClient = std::move(client);
    }
    Ptr<Gateway::Clients::IMessagePackHttpClient> MessagePackHttpClient() override { return m_messagePackHttpClient; }
    Ptr<Gateway::Clients::IClanChatClient> ClanChatClient() override { return m_clanChatClient; }

private:
    std::shared_ptr<GameServer::Common::Blueprints::IBlueprintLastUpdateTimesProvider> m_lastUpdateTimesProvider;
    Gateway::Clients::HttpClientPtr m_httpClient;
    std::shared_ptr<ApiGatewayConfiguration> m_configuration;
    Ptr<IBlueprintClients> m_blueprints;
    Ptr<Gateway::Clients::IReportingClient> m_reportingClient;
    Ptr<Gateway::Clients::IPlayerSessionClient> m_playerSessionClient;
    Ptr<Gateway::Clients::IArenaCoinBoostClient> m_arenaCoinBoostClient;
    Ptr<Gateway::Clients::IArenaStreakClient> m_arenaStreakClient;
    Ptr<Gateway::Clients::IArenaShopClient> m_arenaShopClient;
    Ptr<Gateway::Clients::IBillingClient> m_billingClient;
    std::shared_ptr<ApiGatewayRepositories> m_repositories;
    Ptr<Gateway::Clients::IClanClient> m_clanClient;
    Ptr<Gateway::Clients::IClanEventsBattleClient> m_clanEventsBattleClient;
    Ptr<Gateway::Clients::IClanClimbEventClient> m_clanClimbEventClient;
    Ptr<Gateway::Clients::Tournament::IAqbClient> m_aqbClient;
    Ptr<Gateway::Clients::Tournament::IAqbShopClient> m_aqbShopClient;
    Ptr<Gateway::Clients::IProductsClient> m_productsClient;
    Ptr<Gateway::Clients::IEventsClient> m_eventsClient;
    Ptr<Gateway::Clients::ICostumeChestEventClient> m_costumeChestEventClient;
    Ptr<Gateway::Clients::IShopClient> m_shopClient;
    Ptr<Gateway::Clients::IMailboxClient> m_mailboxClient;
    Ptr<IAesEncryptionClient> m_aesEncryptionClient;
    Ptr<IVersionCompatibilityClient> m_versionCompatibilityClient;
    Ptr<Gateway::Clients::IJetpackRunClient> m_jetpackRunClient;
    Ptr<Gateway::Clients::IMessagePackHttpClient> m_messagePackHttpClient;
    Ptr<Gateway::Clients::IClanChatClient> m_clanChatClient;
};

class TokenlessApiGatewayClient final {
public:
    // ArgumentNullException "httpClient" for none.
    explicit TokenlessApiGatewayClient(Gateway::Clients::HttpClientPtr httpClient);

    const Gateway::Clients::HttpClientPtr& HttpClient() const { return m_httpClient; }
    const std::shared_ptr<Gateway::Clients::BanningClient>& BanningClient() const { return m_banningClient; }

private:
    Gateway::Clients::HttpClientPtr m_httpClient;
    std::shared_ptr<Gateway::Clients::BanningClient> m_banningClient;
};

}  // namespace Brask::Tezra::Online
