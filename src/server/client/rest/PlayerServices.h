/*
 * Pairs each interface with one final class that also derives from OnlineService. The classes
 * declare no fields; the HTTP services and the address builder their methods use come from that
 * base, whose constructors they inherit, so all are built from the same arguments. A class adds
 * its route prefix and the overrides, and keeps nothing between calls. Interfaces repeats the
 * interface base as a type that templates can read, so the two have to name the same interface.
 */
#pragma once
// The remaining REST services: the game-server player record, the in-app
// product list and voucher consumption, reports, the reachability pings of
// the game server and the storage gateway with other players' public data,
// the server configuration and notifications, and event food and the
// scheduled events. Request bodies write enumerations as numbers and leave
// out members that are none; the pings pass RawResponse, so whatever text the
// server answers is their result.
//
// Main thread only.

#include <string>
#include <tuple>
#include <vector>

#include "runtime/Guid.h"
#include "server/client/rest/HttpService.h"
#include "server/client/rest/StorageGatewayRecords.h"
#include "server/model/common/ConfigResponse.h"
#include "server/model/common/Notification.h"
#include "server/model/events/ScheduledEventsResponse.h"
#include "server/model/mailbox/MailboxRequests.h"
#include "server/model/players/LoginRequests.h"
#include "server/model/players/PlayerRequests.h"
#include "server/model/players/PlayerResponses.h"
#include "server/model/players/PrivatePlayerProfile.h"
#include "server/model/products/InAppProduct.h"

namespace Brask::Tezra::Online {

namespace Players = GameServer::Common::Http::Players;
namespace Products = GameServer::Common::Models::Products;
namespace ProductsHttp = GameServer::Common::Http::Products;
namespace Reports = GameServer::Common::Http::Reports;

// Requests are passed by const reference and a player by Guid. LoginPlayer and GetPrivateProfile
// are the two calls sent with the flags that ignore errors and UI, so their callers have to deal
// with a failure themselves.
class IPlayerService {
public:
    virtual ~IPlayerService() = default;
    virtual RestTask<Players::LoginResponse> LoginPlayer(const Players::LoginRequest& request) = 0;
    // CreatePlayer and UpdatePlayer give the same PlayerResponse, so one handler can take in the
    // player after either call.
    virtual RestTask<Players::PlayerResponse> CreatePlayer(const Players::CreatePlayerRequestV3& request) = 0;
    virtual RestTask<Players::PlayerResponse> UpdatePlayer(const Players::UpdatePlayerRequestV3& request) = 0;
    // Like UpdatePlayerFlockpower, gives the answer as text and not as a player record, so the
    // caller's copy of the player is not renewed by it.
    virtual RestTask<std::string> StoreChinesePlayerInformation(
        const Players::StoreChinesePlayerInformationRequest& request) = 0;
    virtual RestTask<std::string> UpdatePlayerFlockpower(const Players::UpdatePlayerFlockPowerRequest& request) = 0;
    // Asks for the player named by the id, while GetPrivateProfile names none; the two results are
    // different types.
    virtual RestTask<Players::ProfileResponse> GetPlayerProfile(Runtime::Guid playerId) = 0;
    virtual RestTask<Players::QueryPlayersResponse> QueryPlayers(const Players::QueryPlayersRequestV2& request) = 0;
    virtual RestTask<GameServer::Common::Models::Players::PrivatePlayerProfile> GetPrivateProfile() = 0;
};

class BackendPlayerService final : public OnlineService, public IPlayerService {
public:
    using Interfaces = std::tuple<IPlayerService>;
    using OnlineService::OnlineService;

    // Empty because the routes of this class do not share a version: login is under 2, the profile
    // of a given player under 1 and the rest under 3. Each method writes out its whole route
    // instead.
    std::string _routePrefix() const override { return std::string(); }

    RestTask<Players::LoginResponse> LoginPlayer(const Players::LoginRequest& request) override;
    RestTask<Players::PlayerResponse> CreatePlayer(const Players::CreatePlayerRequestV3& request) override;
    RestTask<Players::PlayerResponse> UpdatePlayer(const Players::UpdatePlayerRequestV3& request) override;
    RestTask<std::string> StoreChinesePlayerInformation(
        const Players::StoreChinesePlayerInformationRequest& request) override;
    RestTask<std::string> UpdatePlayerFlockpower(const Players::UpdatePlayerFlockPowerRequest& request) override;
    RestTask<Players::ProfileResponse> GetPlayerProfile(Runtime::Guid playerId) override;
    RestTask<Players::QueryPlayersResponse> QueryPlayers(const Players::QueryPlayersRequestV2& request) override;
    RestTask<GameServer::Common::Models::Players::PrivatePlayerProfile> GetPrivateProfile() override;
};

// Both methods take a configuration text as their last argument and place it in the request body.
// The strings come by value and are moved into the request, so passing a temporary costs no copy.
class IProductService {
public:
    virtual ~IProductService() = default;
    virtual RestTask<std::vector<Products::InAppProduct>> FetchProducts(Products::IapSource source,
                                                                        std::string config) = 0;
    // The result is a record of its own and not a new product list; a caller that needs the list
    // again has to call FetchProducts.
    virtual RestTask<ProductsHttp::ConsumeProductResponse> ConsumeProduct(std::string voucherId,
                                                                          std::string config) = 0;
};

class BackendProductService final : public OnlineService, public IProductService {
public:
    using Interfaces = std::tuple<IProductService>;
    using OnlineService::OnlineService;

    // Used alone as the address of the product list, and with "consume" after it for a voucher, so
    // changing the version here moves both calls.
    std::string _routePrefix() const override { return "2/products"; }

    RestTask<std::vector<Products::InAppProduct>> FetchProducts(Products::IapSource source,
                                                                std::string config) override;
    RestTask<ProductsHttp::ConsumeProductResponse> ConsumeProduct(std::string voucherId, std::string config) override;
};

// The request records come by value, so a caller may build one in the call itself and need not
// keep it while the task runs. The three methods share one result type, so one handler can serve
// them all.
class IBackendReportingService {
public:
    virtual ~IBackendReportingService() = default;
    virtual Runtime::Task<HttpResponse<Reports::ReportUserResponse>> ReportUser(Reports::ReportUserRequest request) = 0;
    virtual Runtime::Task<HttpResponse<Reports::ReportUserResponse>> ReportUserName(
        Reports::ReportUserNameRequest request) = 0;
    virtual Runtime::Task<HttpResponse<Reports::ReportUserResponse>> ReportClanName(
        Reports::ReportClanNameRequest request) = 0;
};

class BackendReportingService final : public OnlineService, public IBackendReportingService {
public:
    using Interfaces = std::tuple<IBackendReportingService>;
    using OnlineService::OnlineService;

    // The three reports go below this prefix, as "user", "username" and "clan".
    std::string _routePrefix() const override { return "1/reporting"; }

    Runtime::Task<HttpResponse<Reports::ReportUserResponse>> ReportUser(Reports::ReportUserRequest request) override;
    Runtime::Task<HttpResponse<Reports::ReportUserResponse>> ReportUserName(
        Reports::ReportUserNameRequest request) override;
    Runtime::Task<HttpResponse<Reports::ReportUserResponse>> ReportClanName(
        Reports::ReportClanNameRequest request) override;
};

// The ping is the one call of this interface. Its result is the server's text, so a caller that
// only asks whether the server can be reached need not read it.
class IBackendSessionService {
public:
    virtual ~IBackendSessionService() = default;
    virtual RestTask<std::string> Ping() = 0;
};

class BackendSessionService final : public OnlineService, public IBackendSessionService {
public:
    using Interfaces = std::tuple<IBackendSessionService>;
    using OnlineService::OnlineService;

    // Not part of the ping's address, which is "ping" alone; changing this value does not move the
    // ping.
    std::string _routePrefix() const override { return "6/sessions"; }
    RestTask<std::string> Ping() override;
};

// Has a Ping with the same signature as IBackendSessionService. They are separate interfaces
// because they reach different servers, and an answer from one says nothing about the other.
class IStorageGatewayService {
public:
    virtual ~IStorageGatewayService() = default;
    // One request carries a list of player ids, and the response maps an id to a text. Look an id
    // up with find: operator[] would insert an empty text for a player the answer leaves out.
    virtual RestTask<StorageGateway::Common::Http::GetPublicPlayerDataResponse> GetPublicDataForPlayers(
        const StorageGateway::Common::Http::GetPublicPlayerDataRequest& request) = 0;
    virtual RestTask<std::string> Ping() = 0;
};

class StorageGatewayService final : public OnlineService, public IStorageGatewayService {
public:
    using Interfaces = std::tuple<IStorageGatewayService>;
    using OnlineService::OnlineService;

    // The version alone, to which GetPublicDataForPlayers adds "public"; like the session service,
    // this one pings without its prefix.
    std::string _routePrefix() const override { return "2"; }

    RestTask<StorageGateway::Common::Http::GetPublicPlayerDataResponse> GetPublicDataForPlayers(
        const StorageGateway::Common::Http::GetPublicPlayerDataRequest& request) override;
    RestTask<std::string> Ping() override;
};

class IConfigService {
public:
    virtual ~IConfigService() = default;
    virtual RestTask<GameServer::Common::Http::Configs::ConfigResponse> GetConfigs() = 0;
};

class BackendConfigService final : public OnlineService, public IConfigService {
public:
    using Interfaces = std::tuple<IConfigService>;
    using OnlineService::OnlineService;

    // The whole route of GetConfigs, which adds no part of its own. BackendNotificationService
    // uses its prefix in the same way.
    std::string _routePrefix() const override { return "1/config"; }
    RestTask<GameServer::Common::Http::Configs::ConfigResponse> GetConfigs() override;
};

class INotificationService {
public:
    virtual ~INotificationService() = default;
    // Returns the list and stores nothing: the service has no field for it, so the caller keeps
    // the result and replaces its older one.
    virtual RestTask<std::vector<GameServer::Common::Models::Configs::Notification>> RefreshNotifications() = 0;
};

class BackendNotificationService final : public OnlineService, public INotificationService {
public:
    using Interfaces = std::tuple<INotificationService>;
    using OnlineService::OnlineService;

    std::string _routePrefix() const override { return "1/notifications"; }
    RestTask<std::vector<GameServer::Common::Models::Configs::Notification>> RefreshNotifications() override;
};

// Mixes both kinds of task: AddEventFood gives a RestTask of a bare number, RefreshScheduledEvents
// a Runtime::Task of an HttpResponse. Code that awaits both has to treat their results
// differently.
class IEventService {
public:
    virtual ~IEventService() = default;
    // Event first, reward second; both are Guids, so the compiler does not catch a swap.
    virtual RestTask<int32_t> AddEventFood(Runtime::Guid eventId, Runtime::Guid rewardId) = 0;
    virtual Runtime::Task<HttpResponse<GameServer::Common::Http::Events::ScheduledEventsResponse>>
    RefreshScheduledEvents() = 0;
};

class BackendEventService final : public OnlineService, public IEventService {
public:
    using Interfaces = std::tuple<IEventService>;
    using OnlineService::OnlineService;

    std::string _routePrefix() const override { return "1/events/"; }
    RestTask<int32_t> AddEventFood(Runtime::Guid eventId, Runtime::Guid rewardId) override;
    Runtime::Task<HttpResponse<GameServer::Common::Http::Events::ScheduledEventsResponse>> RefreshScheduledEvents()
        override;
};

// The admin calls of the game server; none is declared, so nothing is sent.
class IAdminService {
public:
    virtual ~IAdminService() = default;
};

// Keeps to the shape of the other services, so it can be built and handed out like them. The
// prefix is empty as no route hangs on it.
class BackendAdminService final : public OnlineService, public IAdminService {
public:
    using Interfaces = std::tuple<IAdminService>;
    using OnlineService::OnlineService;

    std::string _routePrefix() const override { return std::string(); }
};

}  // namespace Brask::Tezra::Online
