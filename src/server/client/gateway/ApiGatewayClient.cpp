/*
 * Wires the game-server clients into one object graph, innermost parts first. The ApiGatewayClient
 * constructor checks its services, has ApiGatewayRepositories obtain the player-resource
 * repositories, then builds the blueprint clients, the session client and the feature clients from
 * those results. The HTTP client, the resource cache, the update-times provider and the reward
 * processor are each taken or made once and passed on. The order of the steps matters, because
 * later ones read members that earlier ones have set. TokenlessApiGatewayClient is a separate,
 * smaller composition.
 */
#include "server/client/gateway/ApiGatewayClient.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "server/client/blueprints/ApiGatewaySecurity.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/client/blueprints/ServerRewardProcessing.h"
#include "server/client/gateway/AqbClients.h"
#include "server/client/gateway/ArenaStreakClients.h"
#include "server/client/gateway/ClanChatClients.h"
#include "server/client/gateway/EventClients.h"
#include "server/client/gateway/MailboxClients.h"
#include "server/client/gateway/PlayerSessionClient.h"
#include "server/client/gateway/ReportingClients.h"
#include "server/client/gateway/ShopClients.h"
#include "server/client/status/VersionCompatibility.h"
#include "server/model/blueprints/BlueprintLastUpdateTimesProvider.h"
#include "server/model/resources/IPlayerResourceCache.h"

#include "server/client/config/ApiGatewayConfiguration.h"

namespace Brask::Tezra::Online {

using namespace Gateway::Clients;
namespace Bp = GameServer::Common::Blueprints;

// The null check runs while the argument is evaluated, so a missing HTTP client raises before
// CreatePlayerResources is called.
ApiGatewayRepositories::ApiGatewayRepositories(
    HttpClientPtr httpClient, Resources::Commons::HttpRepositories::IGatewayResourceServices& resourceServices)
    : m_resources(resourceServices.CreatePlayerResources(Required(std::move(httpClient), "httpClient"))) {
    // The getters hand these four pointers out unchecked, so a set lacking even one of them, say
    // Reward, is refused here rather than at a later use.
    if (!m_resources.Cache || !m_resources.PlayerResources || !m_resources.PlayerResourceSetter || !m_resources.Reward)
        throw Runtime::InvalidOperationException("The resource services made an incomplete set of repositories.");
}

// httpClient and configuration are moved into their members here, so the body must read
// m_httpClient and m_configuration, not the parameters.
ApiGatewayClient::ApiGatewayClient(
    HttpClientPtr httpClient, SerializerPtr jsonSerializer, std::string repositoryPath,
    std::shared_ptr<ApiGatewayConfiguration> configuration, std::shared_ptr<Bp::IBlueprintDecryptor> decryptor,
    std::shared_ptr<Bp::IEncryptedJsonRepositoryFileHandler> encryptedFileHandler,
    std::shared_ptr<Resources::Commons::HttpRepositories::IGatewayResourceServices> resourceServices)
    : m_lastUpdateTimesProvider(std::make_shared<Bp::BlueprintLastUpdateTimesProvider>()),
      m_httpClient(Required(std::move(httpClient), "httpClient")),
      m_configuration(Required(std::move(configuration), "configuration")) {
    // These checks discard what Required returns. They come before any composition because
    // resourceServices is dereferenced just below.
    Required(jsonSerializer, "jsonSerializer");
    Required(decryptor, "decryptor");
    Required(encryptedFileHandler, "encryptedFileHandler");
    Required(resourceServices, "resourceServices");

    // Comes before the clients, since the cache taken from it goes into the reward processor and
    // many of them.
    m_repositories = std::make_shared<ApiGatewayRepositories>(m_httpClient, *resourceServices);
    const auto cache = m_repositories->CachedPlayerResources();

    auto batchOperator = std::make_shared<BlueprintBatchOperator>();
    auto rewardRepositories = std::make_shared<RewardRepositories>(
        m_httpClient, jsonSerializer, repositoryPath, batchOperator, m_lastUpdateTimesProvider, m_configuration,
        resourceServices->CreateBuiltInRewardCatalogues());
    // The serializer, path and batch operator were copied into the reward repositories because
    // they are needed again here. The decryptor and file handler are moved at their last use and
    // must not be read afterwards.
    m_blueprints = std::make_shared<BlueprintClients>(m_httpClient, jsonSerializer, std::move(decryptor),
                                                      std::move(encryptedFileHandler), repositoryPath, batchOperator,
                                                      m_lastUpdateTimesProvider, m_configuration, rewardRepositories);

    // Blueprints() returns m_blueprints, which has to be set by now. The qualified type name is
    // needed: within this class, PlayerSessionClient alone finds the accessor of that name.
    SetPlayerSessionClient(std::make_shared<Gateway::Clients::PlayerSessionClient>(
        std::make_shared<LaunchSessionResponseHttpFactory>(m_configuration, m_httpClient, Blueprints()),
        std::make_shared<RefreshSessionResponseHttpFactory>(m_configuration, m_httpClient, Blueprints()),
        m_lastUpdateTimesProvider));
    m_reportingClient = std::make_shared<Gateway::Clients::ReportingClient>(m_httpClient);

    // Needs the finished blueprint clients for their reward repositories.
    const auto rewardsProcessor = Rewards::CreateServerRewardsProcessor(*Blueprints()->RewardRepositories(), cache);

    m_arenaCoinBoostClient = std::make_shared<Gateway::Clients::ArenaCoinBoostClient>(m_httpClient);
    m_arenaStreakClient = std::make_shared<ArenaStreakClientAdapter>(m_httpClient, cache);
    m_arenaShopClient = std::make_shared<Gateway::Clients::ArenaShopClient>(m_httpClient, cache, rewardsProcessor);
    m_billingClient = std::make_shared<Gateway::Clients::BillingClient>(m_httpClient);
    m_clanClient = std::make_shared<Gateway::Clients::ClanClient>(m_httpClient);
    m_clanEventsBattleClient = std::make_shared<Gateway::Clients::ClanEventsBattleClient>(m_httpClient);
    m_clanClimbEventClient = std::make_shared<Gateway::Clients::ClanClimbEventClient>(m_httpClient);
    m_aqbClient = std::make_shared<Tournament::AqbClientAdapter>(m_httpClient);
    m_aqbShopClient = std::make_shared<Tournament::AqbShopClientAdapter>(m_httpClient, cache);
    m_productsClient = std::make_shared<Gateway::Clients::ProductsClient>(m_httpClient, cache);
    m_eventsClient = std::make_shared<Gateway::Clients::EventsClient>(m_httpClient, cache);
    m_costumeChestEventClient = std::make_shared<Gateway::Clients::CostumeChestEventClient>(m_httpClient, cache);
    m_shopClient = std::make_shared<Gateway::Clients::ShopClient>(m_httpClient, cache, rewardsProcessor);
    m_mailboxClient = std::make_shared<Gateway::Clients::MailboxClient>(m_httpClient, cache);
    m_aesEncryptionClient = std::make_shared<Online::AesEncryptionClient>(m_httpClient);
    m_versionCompatibilityClient = std::make_shared<Online::VersionCompatibilityClient>(m_httpClient);
    SetJetpackRunClient(std::make_shared<Gateway::Clients::JetpackRunClient>(m_httpClient));

    // Must be set before the clan chat client, whose argument is this member read back through its
    // accessor; in the reverse order that argument would be null.
    m_messagePackHttpClient = std::make_shared<Gateway::Clients::MessagePackHttpClient>(m_httpClient);
    m_clanChatClient = std::make_shared<Gateway::Clients::ClanChatClient>(MessagePackHttpClient());
}

// m_httpClient is declared before m_banningClient, so it is initialized first and already holds
// the client when the banning client is built from it.
TokenlessApiGatewayClient::TokenlessApiGatewayClient(HttpClientPtr httpClient)
    : m_httpClient(Required(std::move(httpClient), "httpClient")),
      m_banningClient(std::make_shared<Gateway::Clients::BanningClient>(m_httpClient)) {}

}  // namespace Brask::Tezra::Online
