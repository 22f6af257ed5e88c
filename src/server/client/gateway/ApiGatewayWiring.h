#pragma once
// How the container hands out the game-server gateway before and after it is
// built at start-up.
//
// ApiGatewayClientAdapter: the container's IApiGatewayClient. It is empty
// until the gateway client initializer puts the real client in; until then
// every member fails with "ApiGatewayClientAdapter has not been initialized.".
// The real client's blueprint decryption reaches the gateway again through a
// client provider over this adapter, so the adapter lets go of the client when
// its container is disposed (it is empty again afterwards).
// DebugApiGatewayClientAdapter: the same for the development-only clients;
// nothing initializes it, so every member fails.
// ApiGatewayClientProvider<T>: one client type of the gateway, read from the
// gateway at every call, so a provider made before the gateway was built
// gives the real client afterwards. ApiGatewayClientProperties lists, for the
// installer, every client type of IApiGatewayClient with its member.
// GatewayReportingClientProvider: the crash diagnostics' reporting client, the
// gateway's reporting client at each call.
// BlueprintRepositoryPathProvider: the blueprint folder, "Blueprints" under
// the application's persistent-data directory.
//
// Main thread only.

#include <memory>
#include <string>
#include <type_traits>

#include "bootstrap/ports/server/ReportingClient.h"
#include "runtime/IDisposable.h"
#include "server/client/blueprints/ApiGatewaySecurity.h"
#include "server/client/gateway/IApiGatewayClient.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/client/gateway/MailboxClients.h"

namespace Brask::Tezra::Online {

// The development gateway's clients.
class IDebugApiGatewayClient {
public:
    virtual ~IDebugApiGatewayClient() = default;
    virtual Gateway::Clients::HttpClientPtr HttpClient() = 0;
    virtual std::shared_ptr<Gateway::Clients::DebugPlayerResourceClient> PlayerResourceClient() = 0;
    virtual std::shared_ptr<Gateway::Clients::DebugBillingClient> DebugBillingClient() = 0;
    virtual std::shared_ptr<Gateway::Clients::DebugAqbShopClient> DebugAqbShopClient() = 0;
    virtual std::shared_ptr<Gateway::Clients::DebugEventsClient> EventsClient() = 0;
    virtual std::shared_ptr<Gateway::Clients::DebugAllowlistClient> AllowlistClient() = 0;
};

class BlueprintRepositoryPathProvider final : public IBlueprintRepositoryPathProvider {
public:
    static constexpr const char* FolderName = "Blueprints";

    // The persistent-data directory's "Blueprints" folder.
    BlueprintRepositoryPathProvider();
    // `persistentDataPath`'s "Blueprints" folder.
    explicit BlueprintRepositoryPathProvider(const std::string& persistentDataPath);

    std::string GetPath() override { return m_path; }

private:
    std::string m_path;
};

// Every client type of IApiGatewayClient with the member that reads it, for
// the provider installer: `visit(&IApiGatewayClient::Member)` once per member.
struct ApiGatewayClientProperties {
    template <class Visit>
    static void ForEach(Visit&& visit) {
        visit(&IApiGatewayClient::Blueprints);
        visit(&IApiGatewayClient::ReportingClient);
        visit(&IApiGatewayClient::PlayerSessionClient);
        visit(&IApiGatewayClient::ArenaCoinBoostClient);
        visit(&IApiGatewayClient::ArenaStreakClient);
        visit(&IApiGatewayClient::ArenaShopClient);
        visit(&IApiGatewayClient::BillingClient);
        visit(&IApiGatewayClient::Repositories);
        visit(&IApiGatewayClient::ClanEventsBattleClient);
        visit(&IApiGatewayClient::SeasonPassClient);
        visit(&IApiGatewayClient::AqbClient);
        visit(&IApiGatewayClient::AqbShopClient);
        visit(&IApiGatewayClient::ProductsClient);
        visit(&IApiGatewayClient::EventsClient);
        visit(&IApiGatewayClient::CostumeChestEventClient);
        visit(&IApiGatewayClient::ShopClient);
        visit(&IApiGatewayClient::MailboxClient);
        visit(&IApiGatewayClient::AesEncryptionClient);
        visit(&IApiGatewayClient::ClanClimbEventClient);
        visit(&IApiGatewayClient::ClanClient);
        visit(&IApiGatewayClient::VersionCompatibilityClient);
        visit(&IApiGatewayClient::JetpackRunClient);
        visit(&IApiGatewayClient::MessagePackHttpClient);
        visit(&IApiGatewayClient::ClanChatClient);
    }
};

template <class T>
class ApiGatewayClientProvider final : public IApiGatewayClientProvider<T> {
public:
    using Property = std::shared_ptr<T> (IApiGatewayClient::*)();

    // ArgumentNullException for a null gateway client or member.
    ApiGatewayClientProvider(std::shared_ptr<IApiGatewayClient> apiGatewayClient, Property property)
        : m_apiGatewayClient(std::move(apiGatewayClient)), m_property(property) {
        if (!m_apiGatewayClient) throw Runtime::ArgumentNullException("apiGatewayClient");
        if (!m_property) throw Runtime::ArgumentNullException("property");
    }

    std::shared_ptr<T> GetClient() override { return ((*m_apiGatewayClient).*m_property)(); }

private:
    std::shared_ptr<IApiGatewayClient> m_apiGatewayClient;
    Property m_property;
};

class GatewayReportingClientProvider final : public Server::Client::IReportingClientProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<IApiGatewayClientProvider<Gateway::Clients::IReportingClient>>>;

    // ArgumentNullException for a null provider.
    explicit GatewayReportingClientProvider(
        std::shared_ptr<IApiGatewayClientProvider<Gateway::Clients::IReportingClient>> reportingClients);

    std::shared_ptr<Server::Client::IReportingClient> GetReportingClient() override;

private:
    std::shared_ptr<IApiGatewayClientProvider<Gateway::Clients::IReportingClient>> m_reportingClients;
};

}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Commons::ApiGateway {

class ApiGatewayClientAdapter final : public Online::IApiGatewayClient, public Runtime::IDisposable {
public:
    static constexpr const char* NotInitializedMessage = "ApiGatewayClientAdapter has not been initialized.";

    using Interfaces = std::tuple<Online::IApiGatewayClient>;

    // ArgumentNullException for a null client.
    void Initialize(std::shared_ptr<Online::IApiGatewayClient> apiGatewayClient);
    bool IsInitialized() const { return m_client != nullptr; }
    void Dispose() override { m_client.reset(); }

    Ptr<Online::IBlueprintClients> Blueprints() override { return Client().Blueprints(); }
    Ptr<Gateway::Clients::IReportingClient> ReportingClient() override { return Client().ReportingClient(); }
    Ptr<Gateway::Clients::IPlayerSessionClient> PlayerSessionClient() override {
        return Client().PlayerSessionClient();
    }
    void SetPlayerSessionClient(Ptr<Gateway::Clients::IPlayerSessionClient> client) override {
        Client().SetPlayerSessionClient(std::move(client));
    }
    Ptr<Gateway::Clients::IArenaCoinBoostClient> ArenaCoinBoostClient() override {
        return Client().ArenaCoinBoostClient();
    }
    Ptr<Gateway::Clients::IArenaStreakClient> ArenaStreakClient() override { return Client().ArenaStreakClient(); }
    Ptr<Gateway::Clients::IArenaShopClient> ArenaShopClient() override { return Client().ArenaShopClient(); }
    Ptr<Gateway::Clients::IBillingClient> BillingClient() override { return Client().BillingClient(); }
    Ptr<Online::IApiGatewayRepositories> Repositories() override { return Client().Repositories(); }
    Ptr<Gateway::Clients::IClanEventsBattleClient> ClanEventsBattleClient() override {
        return Client().ClanEventsBattleClient();
    }
    Ptr<SeasonPass::SeasonPassClient> SeasonPassClient() override { return Client().SeasonPassClient(); }
    Ptr<Gateway::Clients::Tournament::IAqbClient> AqbClient() override { return Client().AqbClient(); }
    Ptr<Gateway::Clients::Tournament::IAqbShopClient> AqbShopClient() override { return Client().AqbShopClient(); }
    Ptr<Gateway::Clients::IProductsClient> ProductsClient() override { return Client().ProductsClient(); }
    Ptr<Gateway::Clients::IEventsClient> EventsClient() override { return Client().EventsClient(); }
    Ptr<Gateway::Clients::ICostumeChestEventClient> CostumeChestEventClient() override {
        return Client().CostumeChestEventClient();
    }
    Ptr<Gateway::Clients::IShopClient> ShopClient() override { return Client().ShopClient(); }
    Ptr<Gateway::Clients::IMailboxClient> MailboxClient() override { return Client().MailboxClient(); }
    Ptr<Online::IAesEncryptionClient> AesEncryptionClient() override { return Client().AesEncryptionClient(); }
    Ptr<Gateway::Clients::IClanClimbEventClient> ClanClimbEventClient() override {
        return Client().ClanClimbEventClient();
    }
    Ptr<Gateway::Clients::IClanClient> ClanClient() override { return Client().ClanClient(); }
    Ptr<Online::IVersionCompatibilityClient> VersionCompatibilityClient() override {
        return Client().VersionCompatibilityClient();
    }
    Ptr<Gateway::Clients::IJetpackRunClient> JetpackRunClient() override { return Client().JetpackRunClient(); }
    void SetJetpackRunClient(Ptr<Gateway::Clients::IJetpackRunClient> client) override {
        Client().SetJetpackRunClient(std::move(client));
    }
    Ptr<Gateway::Clients::IMessagePackHttpClient> MessagePackHttpClient() override {
        return Client().MessagePackHttpClient();
    }
    Ptr<Gateway::Clients::IClanChatClient> ClanChatClient() override { return Client().ClanChatClient(); }

private:
    Online::IApiGatewayClient& Client();

    std::shared_ptr<Online::IApiGatewayClient> m_client;
};

class DebugApiGatewayClientAdapter final : public Online::IDebugApiGatewayClient {
public:
    static constexpr const char* NotAvailableMessage =
        "DebugApiGatewayClientAdapter is a debug api which should not be used outside of development environments";

    using Interfaces = std::tuple<Online::IDebugApiGatewayClient>;

    void Initialize(std::shared_ptr<Gateway::Clients::DebugApiGatewayClient> debugClient);

    Gateway::Clients::HttpClientPtr HttpClient() override { return Client().HttpClient; }
    std::shared_ptr<Gateway::Clients::DebugPlayerResourceClient> PlayerResourceClient() override {
        return Client().PlayerResourceClient;
    }
    std::shared_ptr<Gateway::Clients::DebugBillingClient> DebugBillingClient() override {
        return Client().DebugBillingClient;
    }
    std::shared_ptr<Gateway::Clients::DebugAqbShopClient> DebugAqbShopClient() override {
        return Client().DebugAqbShopClient;
    }
    std::shared_ptr<Gateway::Clients::DebugEventsClient> EventsClient() override { return Client().EventsClient; }
    std::shared_ptr<Gateway::Clients::DebugAllowlistClient> AllowlistClient() override {
        return Client().AllowlistClient;
    }

private:
    Gateway::Clients::DebugApiGatewayClient& Client();

    std::shared_ptr<Gateway::Clients::DebugApiGatewayClient> m_client;
};

}  // namespace Brask::Tezra::Commons::ApiGateway
