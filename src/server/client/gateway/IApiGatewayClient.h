/*
 * Hands out the service clients as shared pointers through one abstract interface. The client
 * types are only forward-declared, so including this header pulls in nothing but the standard
 * memory header, and code that calls a returned client must include that client's own header. The
 * player session and jetpack run clients can also be replaced through setters; the others have
 * getters alone.
 */
#pragma once
// The one entry point of the game server's services: one client per service,
// all over one gateway HTTP client. Features reach it through the container's
// adapter (ApiGatewayClientAdapter) or a provider of one client type
// (IApiGatewayClientProvider<T>), never by holding the composition itself.

#include <memory>

namespace Brask::Tezra::Gateway::Clients {
class IReportingClient;
class IPlayerSessionClient;
class IArenaCoinBoostClient;
class IArenaStreakClient;
class IArenaShopClient;
class IBillingClient;
class IClanEventsBattleClient;
class IProductsClient;
class IEventsClient;
class ICostumeChestEventClient;
class IShopClient;
class IMailboxClient;
class IClanClimbEventClient;
class IClanClient;
class IJetpackRunClient;
class IMessagePackHttpClient;
class IClanChatClient;
}  // namespace Brask::Tezra::Gateway::Clients

namespace Brask::Tezra::Gateway::Clients::Tournament {
// These declarations must stay in the namespace that defines the classes; in another one they
// would name different, never completed types.
class IAqbClient;
class IAqbShopClient;
}  // namespace Brask::Tezra::Gateway::Clients::Tournament

namespace Brask::Tezra::SeasonPass {
class SeasonPassClient;
}

namespace Brask::Tezra::Online {

class IBlueprintClients;
class IApiGatewayRepositories;
class IAesEncryptionClient;
class IVersionCompatibilityClient;

class IApiGatewayClient {
public:
    // Shared ownership means a client obtained here stays alive while the caller holds it, even if
    // the gateway lets go of it.
    template <class T>
    using Ptr = std::shared_ptr<T>;

    virtual ~IApiGatewayClient() = default;

    virtual Ptr<IBlueprintClients> Blueprints() = 0;
    virtual Ptr<Gateway::Clients::IReportingClient> ReportingClient() = 0;
    virtual Ptr<Gateway::Clients::IPlayerSessionClient> PlayerSessionClient() = 0;
    // Pointers handed out before this call still refer to the earlier client, so users should ask
    // the getter again after a replacement.
    virtual void SetPlayerSessionClient(Ptr<Gateway::Clients::IPlayerSessionClient> client) = 0;
    virtual Ptr<Gateway::Clients::IArenaCoinBoostClient> ArenaCoinBoostClient() = 0;
    virtual Ptr<Gateway::Clients::IArenaStreakClient> ArenaStreakClient() = 0;
    virtual Ptr<Gateway::Clients::IArenaShopClient> ArenaShopClient() = 0;
    virtual Ptr<Gateway::Clients::IBillingClient> BillingClient() = 0;
    virtual Ptr<IApiGatewayRepositories> Repositories() = 0;
    virtual Ptr<Gateway::Clients::IClanEventsBattleClient> ClanEventsBattleClient() = 0;
    // Inside this class the unqualified name SeasonPassClient finds this method, so the type has
    // to be written with its namespace.
    virtual Ptr<SeasonPass::SeasonPassClient> SeasonPassClient() = 0;
    virtual Ptr<Gateway::Clients::Tournament::IAqbClient> AqbClient() = 0;
    virtual Ptr<Gateway::Clients::Tournament::IAqbShopClient> AqbShopClient() = 0;
    virtual Ptr<Gateway::Clients::IProductsClient> ProductsClient() = 0;
    virtual Ptr<Gateway::Clients::IEventsClient> EventsClient() = 0;
    virtual Ptr<Gateway::Clients::ICostumeChestEventClient> CostumeChestEventClient() = 0;
    virtual Ptr<Gateway::Clients::IShopClient> ShopClient() = 0;
    virtual Ptr<Gateway::Clients::IMailboxClient> MailboxClient() = 0;
    virtual Ptr<IAesEncryptionClient> AesEncryptionClient() = 0;
    // The returned interface declares no calls besides its destructor. Fetching and submitting
    // progress belong to IClanClimbProgressExchange, a separate base of the concrete client.
    virtual Ptr<Gateway::Clients::IClanClimbEventClient> ClanClimbEventClient() = 0;
    virtual Ptr<Gateway::Clients::IClanClient> ClanClient() = 0;
    virtual Ptr<IVersionCompatibilityClient> VersionCompatibilityClient() = 0;
    virtual Ptr<Gateway::Clients::IJetpackRunClient> JetpackRunClient() = 0;
    virtual void SetJetpackRunClient(Ptr<Gateway::Clients::IJetpackRunClient> client) = 0;
    // The concrete ClanChatClient requires a non-null client of this type in its constructor, so
    // one has to exist before the chat client is made.
    virtual Ptr<Gateway::Clients::IMessagePackHttpClient> MessagePackHttpClient() = 0;
    virtual Ptr<Gateway::Clients::IClanChatClient> ClanChatClient() = 0;
};

}  // namespace Brask::Tezra::Online
