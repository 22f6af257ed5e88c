/*
 * Pairs four abstract interfaces with final backend classes, so a caller can depend on the
 * interface while the class supplies the URLs and the sending. Each backend class also derives
 * from OnlineService, which holds the URL configuration and the two HTTP services, and adds its
 * own route prefix. Calls typed RestTask hand back a shared task whose result is an HttpResponse
 * around the payload, while those typed Runtime::Task deliver the bare payload. The event
 * interface also has template calls, which cannot be virtual; they reach the backend through the
 * protected hooks HttpService() and EventUrl().
 */
#pragma once
// The clan features' REST services: clans and membership, clan chat, clan
// chests and clan events. Each builds its URL from its route prefix and the
// path parts and returns the engine HTTP service's task unchanged; only the
// chat calls look at the answer (a failure faults their task with an
// HttpRequestException whose message is the error record as JSON). A chat
// message is sent once, never again after a failed attempt. While
// offline mode is on, GetAllClanEvents answers at once with an empty,
// successful response and sends nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/Guid.h"
#include "server/client/rest/HttpService.h"
#include "server/model/clans/AggregatedClanData.h"
#include "server/model/clans/ChatMessages.h"
#include "server/model/clans/ClanChestProduct.h"
#include "server/model/clans/ClanLeague.h"
#include "server/model/clans/ClanRequests.h"
#include "server/model/clans/HubMessages.h"
#include "server/model/clans/events/ClanEvent.h"
#include "server/model/clans/events/ClanEventResponses.h"
#include "server/model/players/PlayerResponses.h"
#include "server/ports/backend/OfflineModeCheck.h"

namespace Brask::Tezra::Online {

namespace ClanHttp = GameServer::Common::Http::Clans;
namespace ClanModels = GameServer::Common::Models::Clans;
namespace PlayerHttp = GameServer::Common::Http::Players;

// Every call here yields an HttpResponse, so a caller has to look at that answer before it uses
// the payload inside.
class IClanService {
public:
    // Virtual so that an owner holding only the interface can destroy the backend object, and with
    // it the shared pointers of its OnlineService base.
    virtual ~IClanService() = default;
    virtual RestTask<ClanHttp::ClanResponse> GetClan(Runtime::Guid clanId, bool withMembers) = 0;
    virtual RestTask<ClanHttp::ClanResponse> CreateClan(const ClanHttp::CreateClanRequest& request) = 0;
    virtual RestTask<ClanHttp::ClanResponse> UpdateClan(Runtime::Guid clanId,
                                                        const ClanHttp::UpdateClanRequest& request) = 0;
    virtual RestTask<std::string> UpdateClanMessage(Runtime::Guid clanId, const std::string& message) = 0;
    virtual RestTask<ClanHttp::JoinClanResponse> JoinClan(Runtime::Guid clanId) = 0;
    // Clan first, then player: both are plain Guids, so swapped arguments compile without
    // complaint. The join request calls below keep the same order.
    virtual RestTask<std::string> KickPlayer(Runtime::Guid clanId, Runtime::Guid playerId) = 0;
    // The caller names the target role itself. DemotePlayer has the same parameters, so only the
    // choice of method tells the direction.
    virtual RestTask<PlayerHttp::PlayerResponse> PromotePlayer(Runtime::Guid clanId, Runtime::Guid playerId,
                                                               ClanModels::RoleType newRole) = 0;
    virtual RestTask<PlayerHttp::PlayerResponse> DemotePlayer(Runtime::Guid clanId, Runtime::Guid playerId,
                                                              ClanModels::RoleType newRole) = 0;
    virtual RestTask<std::string> LeaveClan(Runtime::Guid clanId) = 0;
    virtual RestTask<std::vector<PlayerHttp::PublicPlayerResponse>> GetJoinRequesters(Runtime::Guid clanId) = 0;
    virtual RestTask<std::string> AcceptJoinRequest(Runtime::Guid clanId, Runtime::Guid playerId) = 0;
    virtual RestTask<std::string> RejectJoinRequest(Runtime::Guid clanId, Runtime::Guid playerId) = 0;
    virtual RestTask<std::vector<ClanHttp::HubMessageResponse>> GetHubMessages(Runtime::Guid clanId, int64_t since) = 0;
    virtual RestTask<std::string> SendHubMessage(Runtime::Guid clanId, const ClanHttp::HubMessageRequest& request) = 0;
    virtual RestTask<ClanHttp::SearchClanResponse> SearchClans(const ClanHttp::SearchClansRequest& request) = 0;
    // The tag is a number, so text typed by a player must be parsed first, and leading zeros do
    // not survive: "0042" arrives as 42.
    virtual RestTask<ClanHttp::ClanResponse> SearchClanByTag(int32_t tag) = 0;
    virtual RestTask<ClanHttp::SearchClanResponse> GetRecommendedClans() = 0;
};

// Inherits the constructor of OnlineService and with it the Dependencies tuple, which lists the
// same three pointers in the same order. A class that needs a further collaborator must declare
// both itself, as BackendClanEventService does.
class BackendClanService final : public OnlineService, public IClanService {
public:
    using Interfaces = std::tuple<IClanService>;
    using OnlineService::OnlineService;

    std::string _routePrefix() const override { return "1/clans"; }

    RestTask<ClanHttp::ClanResponse> GetClan(Runtime::Guid clanId, bool withMembers) override;
    RestTask<ClanHttp::ClanResponse> CreateClan(const ClanHttp::CreateClanRequest& request) override;
    RestTask<ClanHttp::ClanResponse> UpdateClan(Runtime::Guid clanId,
                                                const ClanHttp::UpdateClanRequest& request) override;
    RestTask<std::string> UpdateClanMessage(Runtime::Guid clanId, const std::string& message) override;
    RestTask<ClanHttp::JoinClanResponse> JoinClan(Runtime::Guid clanId) override;
    RestTask<std::string> KickPlayer(Runtime::Guid clanId, Runtime::Guid playerId) override;
    RestTask<PlayerHttp::PlayerResponse> PromotePlayer(Runtime::Guid clanId, Runtime::Guid playerId,
                                                       ClanModels::RoleType newRole) override;
    RestTask<PlayerHttp::PlayerResponse> DemotePlayer(Runtime::Guid clanId, Runtime::Guid playerId,
                                                      ClanModels::RoleType newRole) override;
    RestTask<std::string> LeaveClan(Runtime::Guid clanId) override;
    RestTask<std::vector<PlayerHttp::PublicPlayerResponse>> GetJoinRequesters(Runtime::Guid clanId) override;
    RestTask<std::string> AcceptJoinRequest(Runtime::Guid clanId, Runtime::Guid playerId) override;
    RestTask<std::string> RejectJoinRequest(Runtime::Guid clanId, Runtime::Guid playerId) override;
    RestTask<std::vector<ClanHttp::HubMessageResponse>> GetHubMessages(Runtime::Guid clanId, int64_t since) override;
    RestTask<std::string> SendHubMessage(Runtime::Guid clanId, const ClanHttp::HubMessageRequest& request) override;
    RestTask<ClanHttp::SearchClanResponse> SearchClans(const ClanHttp::SearchClansRequest& request) override;
    RestTask<ClanHttp::ClanResponse> SearchClanByTag(int32_t tag) override;
    RestTask<ClanHttp::SearchClanResponse> GetRecommendedClans() override;

private:
    // Takes the parts as finished strings, so typed values have to become text first. RestPart
    // does that: the integer 42 becomes "42", and a Guid its hyphenated lower-case form.
    std::string Url(std::vector<std::string> parts) const;
};

// The tasks carry bare messages with no HttpResponse around them, so there is no answer to test
// for an error: a caller must be ready for the exception where it awaits the task.
class IChatService {
public:
    virtual ~IChatService() = default;
    virtual Runtime::Task<std::vector<ClanModels::ChatMessage>> GetChatMessages(Runtime::Guid clanId,
                                                                                int64_t epochTime) = 0;
    virtual Runtime::Task<ClanModels::ChatMessage> SetChatMessage(Runtime::Guid clanId,
                                                                  const ClanModels::MessageRequest& request) = 0;
};

class BackendChatService final : public OnlineService, public IChatService {
public:
    using Interfaces = std::tuple<IChatService>;
    using OnlineService::OnlineService;

    // The same prefix as BackendClanService, so chat and clan routes share one root; a change of
    // version here has to be weighed for both classes.
    std::string _routePrefix() const override { return "1/clans"; }

    Runtime::Task<std::vector<ClanModels::ChatMessage>> GetChatMessages(Runtime::Guid clanId,
                                                                        int64_t epochTime) override;
    Runtime::Task<ClanModels::ChatMessage> SetChatMessage(Runtime::Guid clanId,
                                                          const ClanModels::MessageRequest& request) override;
};

class IClanChestService {
public:
    virtual ~IClanChestService() = default;
    virtual RestTask<std::vector<ClanModels::ClanChestProduct>> GetProducts(int32_t abgroup) = 0;
    // Both arguments are int32_t, so the compiler does not notice when transaction and position
    // are swapped.
    virtual RestTask<ClanModels::ClanChestRewardItem> Claim(int32_t transactionId, int32_t position) = 0;
    // Differs from Claim by the player id: the caller states whom the claim is for, where Claim
    // names no player.
    virtual RestTask<ClanModels::ClanChestRewardItem> ForceClaim(Runtime::Guid playerId, int32_t transactionId,
                                                                 int32_t position) = 0;
    virtual RestTask<int32_t> ConsumeVoucher(int32_t abgroup, const std::string& voucherId) = 0;
};

class BackendClanChestService final : public OnlineService, public IClanChestService {
public:
    using Interfaces = std::tuple<IClanChestService>;
    using OnlineService::OnlineService;

    // This prefix brings its own trailing slash, unlike "1/clans" and "1/clanevents", so code that
    // joins a prefix with path parts meets both forms.
    std::string _routePrefix() const override { return "2/clanchests/"; }

    RestTask<std::vector<ClanModels::ClanChestProduct>> GetProducts(int32_t abgroup) override;
    RestTask<ClanModels::ClanChestRewardItem> Claim(int32_t transactionId, int32_t position) override;
    RestTask<ClanModels::ClanChestRewardItem> ForceClaim(Runtime::Guid playerId, int32_t transactionId,
                                                         int32_t position) override;
    RestTask<int32_t> ConsumeVoucher(int32_t abgroup, const std::string& voucherId) override;
};

// Not purely abstract: the three template calls have their bodies here and are compiled for each
// TResponse a caller asks for. An implementation cannot override them and shapes them only through
// the two protected hooks.
class IClanEventService {
public:
    virtual ~IClanEventService() = default;
    virtual RestTask<ClanHttp::ClanEventsResponse> GetAllClanEvents(Runtime::Guid clanId) = 0;
    // Yields the aggregated data directly as a shared pointer in a standard task, unlike the
    // neighbouring calls, whose result is an HttpResponse.
    virtual Runtime::Task<std::shared_ptr<ClanHttp::AggregatedClanData>> GetAggregatedClanDataAsync(
        Runtime::Guid clanId) = 0;
    virtual RestTask<bool> HasClanEventNotifications(Runtime::Guid clanId) = 0;
    // The type accompanies the event id because the event's route is built from both, so it has to
    // be the type of that very event.
    virtual RestTask<ClanHttp::StartRunResponse> GetTicket(Runtime::Guid clanId, Runtime::Guid eventId,
                                                           ClanModels::ClanEventType type) = 0;
    virtual RestTask<std::string> CompleteRun(Runtime::Guid clanId, Runtime::Guid eventId,
                                              ClanModels::ClanEventType type,
                                              const ClanHttp::CompleteRunRequest& request) = 0;
    virtual RestTask<std::string> Register(Runtime::Guid clanId, Runtime::Guid eventId,
                                           ClanModels::ClanEventType type) = 0;
    // An empty optional is a valid argument here, for a query that names no clan.
    virtual RestTask<std::vector<ClanModels::ClanEvent>> GetPlayableEvents(std::optional<Runtime::Guid> clanId) = 0;
    // The event comes before the clan here and in SetPlayerEventScore, the reverse of GetTicket,
    // CompleteRun and Register. All are Guids, so a swapped pair compiles and names the wrong
    // things.
    virtual RestTask<int32_t> GenerateRandomEventLeaderboard(Runtime::Guid eventId, Runtime::Guid clanId,
                                                             int32_t count) = 0;
    virtual RestTask<int32_t> SetPlayerEventScore(Runtime::Guid eventId, Runtime::Guid clanId, Runtime::Guid playerId,
                                                  int32_t score) = 0;

    // The details, progress and rewards of an event, read as the caller's type.
    template <class TResponse>
    RestTask<TResponse> GetDetails(Runtime::Guid clanId, Runtime::Guid eventId, ClanModels::ClanEventType type) {
        // With no last part the URL ends at the event's own route. The request goes straight to
        // the HTTP service without asking the offline mode query, and the same holds for
        // GetProgress and GetRewards.
        return HttpService().template Get<TResponse>(EventUrl(clanId, eventId, type, std::nullopt),
                                                     HttpRequestHandleFlags::Default);
    }
    template <class TResponse>
    RestTask<TResponse> GetProgress(Runtime::Guid clanId, Runtime::Guid eventId, ClanModels::ClanEventType type) {
        // The fixed text "progress" becomes the last part, which is all that sets this request
        // apart from GetDetails.
        return HttpService().template Get<TResponse>(EventUrl(clanId, eventId, type, "progress"),
                                                     HttpRequestHandleFlags::Default);
    }
    template <class TResponse>
    RestTask<TResponse> GetRewards(Runtime::Guid clanId, Runtime::Guid eventId, ClanModels::ClanEventType type) {
        // The route text is the singular "reward", although the method's name is plural. It is
        // part of the URL, so it must not be changed to match the name.
        return HttpService().template Get<TResponse>(EventUrl(clanId, eventId, type, "reward"),
                                                     HttpRequestHandleFlags::Default);
    }

protected:
    // Supplies the sender for the template calls. It returns a reference, so an implementation
    // must have a live service to hand whenever one of them runs.
    virtual IHttpService& HttpService() = 0;
    // The game URL of an event's route, with a last part when given.
    virtual std::string EventUrl(Runtime::Guid clanId, Runtime::Guid eventId, ClanModels::ClanEventType type,
                                 std::optional<std::string> last) const = 0;
};

// Declares its own Dependencies, which hides the tuple of OnlineService, because it needs the
// offline mode query as a fourth collaborator. The tuple and the constructor's parameters list the
// same types in the same order and should be changed together.
class BackendClanEventService final : public OnlineService, public IClanEventService {
public:
    using Interfaces = std::tuple<IClanEventService>;
    using Dependencies =
        std::tuple<std::shared_ptr<Configuration::IRestUrlConfiguration>, std::shared_ptr<IHttpService>,
                   std::shared_ptr<IHttpServiceV2>, std::shared_ptr<Backend::Vantor::IOfflineModeQuery>>;

    BackendClanEventService(std::shared_ptr<Configuration::IRestUrlConfiguration> urlConfig,
                            std::shared_ptr<IHttpService> httpService, std::shared_ptr<IHttpServiceV2> httpServiceV2,
                            std::shared_ptr<Backend::Vantor::IOfflineModeQuery> offlineModeChecker);

    std::string _routePrefix() const override { return "1/clanevents"; }

    // "Streak/<event>/clans/<clan>" for a streak event.
    static std::string DefaultClanEventRoute(Runtime::Guid clanId, Runtime::Guid eventId,
                                             ClanModels::ClanEventType type);

    // The one call described as answering without a request while offline. It can do so because
    // CreateOfflineResponse yields the same RestTask type as a real request, so the caller need
    // not tell the two apart.
    RestTask<ClanHttp::ClanEventsResponse> GetAllClanEvents(Runtime::Guid clanId) override;
    Runtime::Task<std::shared_ptr<ClanHttp::AggregatedClanData>> GetAggregatedClanDataAsync(
        Runtime::Guid clanId) override;
    RestTask<bool> HasClanEventNotifications(Runtime::Guid clanId) override;
    RestTask<ClanHttp::StartRunResponse> GetTicket(Runtime::Guid clanId, Runtime::Guid eventId,
                                                   ClanModels::ClanEventType type) override;
    RestTask<std::string> CompleteRun(Runtime::Guid clanId, Runtime::Guid eventId, ClanModels::ClanEventType type,
                                      const ClanHttp::CompleteRunRequest& request) override;
    RestTask<std::string> Register(Runtime::Guid clanId, Runtime::Guid eventId,
                                   ClanModels::ClanEventType type) override;
    RestTask<std::vector<ClanModels::ClanEvent>> GetPlayableEvents(std::optional<Runtime::Guid> clanId) override;
    RestTask<int32_t> GenerateRandomEventLeaderboard(Runtime::Guid eventId, Runtime::Guid clanId,
                                                     int32_t count) override;
    RestTask<int32_t> SetPlayerEventScore(Runtime::Guid eventId, Runtime::Guid clanId, Runtime::Guid playerId,
                                          int32_t score) override;

    // The answer of the calls that send nothing: successful, with empty lists.
    template <class T>
    static RestTask<T> CreateOfflineResponse(T response) {
        // Only Response is filled in. That the answer counts as successful rests on the default
        // values of the other HttpResponse members, so a changed default there would also change
        // the offline answer.
        HttpResponse<T> answer;
        answer.Response = std::move(response);
        // The task is created from a finished result, so no completion source or sink is involved
        // and nothing has to complete it later.
        return BraskTask<HttpResponse<T>>::FromResult(std::move(answer));
    }

protected:
    // Dereferences without a check, so the constructor must have been given an HTTP service. The
    // reference stays valid as long as this object keeps its shared pointer.
    IHttpService& HttpService() override { return *_httpService; }
    std::string EventUrl(Runtime::Guid clanId, Runtime::Guid eventId, ClanModels::ClanEventType type,
                         std::optional<std::string> last) const override;

private:
    // Held beside the base's pointers because OnlineService knows nothing of offline mode.
    std::shared_ptr<Backend::Vantor::IOfflineModeQuery> m_offlineModeChecker;
};

}  // namespace Brask::Tezra::Online
