#include "server/client/rest/ClanServices.h"

#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "runtime/json/JsonRecord.h"  // the mapping of the bodies its requests read and write
#include "runtime/net/HttpMessageHandler.h"
#include "server/ports/player/RestUrls.h"

namespace Brask::Tezra::Online {

namespace {

constexpr HttpRequestHandleFlags Default = HttpRequestHandleFlags::Default;
constexpr HttpRequestHandleFlags IgnoreError = HttpRequestHandleFlags::IgnoreError;
constexpr auto ChatFlags = static_cast<HttpRequestHandleFlags>(3);
// A chat message is posted at most once: a send whose answer was lost is not sent again (the
// server may hold it already and would show it twice); the failure reaches the sender's caller.
constexpr auto ChatSendFlags = ChatFlags | HttpRequestHandleFlags::SendOnce;

// The answer of a chat call, or its error as an HttpRequestException.
template <class T>
Runtime::Task<T> Unwrap(RestTask<T> call) {
    HttpResponse<T> response = co_await BraskTaskExtensions::ToTask(call);
    if (!response.IsSuccessful())
        throw Runtime::Net::HttpRequestException(::Online::Json::JsonHelper::SerializeObject(*response.Error));
    co_return std::move(response.Response);
}

}  // namespace

std::string BackendClanService::Url(std::vector<std::string> parts) const {
    parts.insert(parts.begin(), _routePrefix());
    return _urlConfig->CreateGameUrl(parts);
}

RestTask<ClanHttp::ClanResponse> BackendClanService::GetClan(Runtime::Guid clanId, bool withMembers) {
    return _httpService->Get<ClanHttp::ClanResponse>(Url({RestPart(clanId), withMembers ? "" : "info"}), Default);
}

RestTask<ClanHttp::ClanResponse> BackendClanService::CreateClan(const ClanHttp::CreateClanRequest& request) {
    return _httpService->Post<ClanHttp::ClanResponse>(Url({}), request, Default);
}

RestTask<ClanHttp::ClanResponse> BackendClanService::UpdateClan(Runtime::Guid clanId,
                                                                const ClanHttp::UpdateClanRequest& request) {
    return _httpService->Put<ClanHttp::ClanResponse>(Url({RestPart(clanId)}), request, Default);
}

RestTask<std::string> BackendClanService::UpdateClanMessage(Runtime::Guid clanId, const std::string& message) {
    return _httpService->Put<std::string>(Url({RestPart(clanId), "message"}), message, Default);
}

RestTask<ClanHttp::JoinClanResponse> BackendClanService::JoinClan(Runtime::Guid clanId) {
    return _httpService->Post<ClanHttp::JoinClanResponse>(Url({RestPart(clanId), "join"}), Default);
}

RestTask<std::string> BackendClanService::KickPlayer(Runtime::Guid clanId, Runtime::Guid playerId) {
    return _httpService->Post<std::string>(Url({RestPart(clanId), "players", RestPart(playerId), "kick"}), Default);
}

RestTask<PlayerHttp::PlayerResponse> BackendClanService::PromotePlayer(Runtime::Guid clanId, Runtime::Guid playerId,
                                                                       ClanModels::RoleType newRole) {
    return _httpService->Post<PlayerHttp::PlayerResponse>(
        Url({RestPart(clanId), "players", RestPart(playerId), "promote", RestPart(newRole)}), Default);
}

RestTask<PlayerHttp::PlayerResponse> BackendClanService::DemotePlayer(Runtime::Guid clanId, Runtime::Guid playerId,
                                                                      ClanModels::RoleType newRole) {
    return _httpService->Post<PlayerHttp::PlayerResponse>(
        Url({RestPart(clanId), "players", RestPart(playerId), "demote", RestPart(newRole)}), Default);
}

RestTask<std::string> BackendClanService::LeaveClan(Runtime::Guid clanId) {
    return _httpService->Post<std::string>(Url({RestPart(clanId), "leave"}), Default);
}

RestTask<std::vector<PlayerHttp::PublicPlayerResponse>> BackendClanService::GetJoinRequesters(Runtime::Guid clanId) {
    return _httpService->Post<std::vector<PlayerHttp::PublicPlayerResponse>>(
        Url({RestPart(clanId), "players", "requesters"}), Default);
}

RestTask<std::string> BackendClanService::AcceptJoinRequest(Runtime::Guid clanId, Runtime::Guid playerId) {
    return _httpService->Post<std::string>(Url({RestPart(clanId), "players", RestPart(playerId), "accept"}), Default);
}

RestTask<std::string> BackendClanService::RejectJoinRequest(Runtime::Guid clanId, Runtime::Guid playerId) {
    return _httpService->Post<std::string>(Url({RestPart(clanId), "players", RestPart(playerId), "reject"}), Default);
}

RestTask<std::vector<ClanHttp::HubMessageResponse>> BackendClanService::GetHubMessages(Runtime::Guid clanId,
                                                                                       int64_t since) {
    return _httpService->Get<std::vector<ClanHttp::HubMessageResponse>>(
        Url({RestPart(clanId), "hub?since=" + RestPart(since)}), Default);
}

RestTask<std::string> BackendClanService::SendHubMessage(Runtime::Guid clanId,
                                                         const ClanHttp::HubMessageRequest& request) {
    return _httpService->Post<std::string>(Url({RestPart(clanId), "hub"}), request, Default);
}

RestTask<ClanHttp::SearchClanResponse> BackendClanService::SearchClans(const ClanHttp::SearchClansRequest& request) {
    return _httpService->Post<ClanHttp::SearchClanResponse>(Url({"search"}), request, Default);
}

RestTask<ClanHttp::ClanResponse> BackendClanService::SearchClanByTag(int32_t tag) {
    return _httpService->Get<ClanHttp::ClanResponse>(Url({"search?tag=" + RestPart(tag)}), Default);
}

RestTask<ClanHttp::SearchClanResponse> BackendClanService::GetRecommendedClans() {
    return _httpService->Get<ClanHttp::SearchClanResponse>(Url({"recommended"}), Default);
}

Runtime::Task<std::vector<ClanModels::ChatMessage>> BackendChatService::GetChatMessages(Runtime::Guid clanId,
                                                                                        int64_t epochTime) {
    const std::string url =
        _urlConfig->CreateChatUrl({_routePrefix(), RestPart(clanId), "messages?since=" + RestPart(epochTime)});
    return Unwrap(_httpService->Get<std::vector<ClanModels::ChatMessage>>(url, ChatFlags));
}

Runtime::Task<ClanModels::ChatMessage> BackendChatService::SetChatMessage(Runtime::Guid clanId,
                                                                          const ClanModels::MessageRequest& request) {
    const std::string url = _urlConfig->CreateChatUrl({_routePrefix(), RestPart(clanId), "messages"});
    return Unwrap(_httpService->Post<ClanModels::ChatMessage>(url, request, ChatSendFlags));
}

RestTask<std::vector<ClanModels::ClanChestProduct>> BackendClanChestService::GetProducts(int32_t abgroup) {
    return _httpService->Get<std::vector<ClanModels::ClanChestProduct>>(
        _urlConfig->CreateGameUrl({_routePrefix(), "products", RestPart(abgroup)}), Default);
}

RestTask<ClanModels::ClanChestRewardItem> BackendClanChestService::Claim(int32_t transactionId, int32_t position) {
    return _httpService->Get<ClanModels::ClanChestRewardItem>(
        _urlConfig->CreateGameUrl({_routePrefix(), "claim", RestPart(transactionId), RestPart(position)}), IgnoreError);
}

RestTask<ClanModels::ClanChestRewardItem> BackendClanChestService::ForceClaim(Runtime::Guid playerId,
                                                                              int32_t transactionId, int32_t position) {
    return _httpService->Get<ClanModels::ClanChestRewardItem>(
        _urlConfig->CreatePrivateGameUrl(
            {"1/clanchests/", "claim", RestPart(playerId), RestPart(transactionId), RestPart(position)}),
        Default);
}

RestTask<int32_t> BackendClanChestService::ConsumeVoucher(int32_t abgroup, const std::string& voucherId) {
    return _httpService->Get<int32_t>(
        _urlConfig->CreateGameUrl({_routePrefix(), "products", "consume", RestPart(abgroup), RestPart(voucherId)}),
        IgnoreError);
}

BackendClanEventService::BackendClanEventService(std::shared_ptr<Configuration::IRestUrlConfiguration> urlConfig,
                                                 std::shared_ptr<IHttpService> httpService,
                                                 std::shared_ptr<IHttpServiceV2> httpServiceV2,
                                                 std::shared_ptr<Backend::Vantor::IOfflineModeQuery> offlineModeChecker)
    : OnlineService(std::move(urlConfig), std::move(httpService), std::move(httpServiceV2)),
      m_offlineModeChecker(std::move(offlineModeChecker)) {}

std::string BackendClanEventService::DefaultClanEventRoute(Runtime::Guid clanId, Runtime::Guid eventId,
                                                           ClanModels::ClanEventType type) {
    return RestPart(type) + "/" + RestPart(eventId) + "/clans/" + RestPart(clanId);
}

std::string BackendClanEventService::EventUrl(Runtime::Guid clanId, Runtime::Guid eventId,
                                              ClanModels::ClanEventType type, std::optional<std::string> last) const {
    std::vector<std::string> parts = {_routePrefix(), DefaultClanEventRoute(clanId, eventId, type)};
    if (last) parts.push_back(*last);
    return _urlConfig->CreateGameUrl(parts);
}

RestTask<ClanHttp::ClanEventsResponse> BackendClanEventService::GetAllClanEvents(Runtime::Guid clanId) {
    if (m_offlineModeChecker->IsOfflineMode()) return CreateOfflineResponse(ClanHttp::ClanEventsResponse{});
    return _httpService->Get<ClanHttp::ClanEventsResponse>(
        _urlConfig->CreateGameUrl({_routePrefix(), "clans", RestPart(clanId)}), Default);
}

Runtime::Task<std::shared_ptr<ClanHttp::AggregatedClanData>> BackendClanEventService::GetAggregatedClanDataAsync(
    Runtime::Guid) {
    return Runtime::FromResult(std::shared_ptr<ClanHttp::AggregatedClanData>());
}

RestTask<bool> BackendClanEventService::HasClanEventNotifications(Runtime::Guid clanId) {
    return _httpService->Get<bool>(
        _urlConfig->CreateGameUrl({_routePrefix(), "clans", RestPart(clanId), "hasnotifications"}), Default);
}

RestTask<ClanHttp::StartRunResponse> BackendClanEventService::GetTicket(Runtime::Guid clanId, Runtime::Guid eventId,
                                                                        ClanModels::ClanEventType type) {
    return _httpService->Get<ClanHttp::StartRunResponse>(EventUrl(clanId, eventId, type, "startrun"), Default);
}

RestTask<std::string> BackendClanEventService::CompleteRun(Runtime::Guid clanId, Runtime::Guid eventId,
                                                           ClanModels::ClanEventType type,
                                                           const ClanHttp::CompleteRunRequest& request) {
    return _httpService->Post<std::string>(EventUrl(clanId, eventId, type, "completerun"), request, Default);
}

RestTask<std::string> BackendClanEventService::Register(Runtime::Guid clanId, Runtime::Guid eventId,
                                                        ClanModels::ClanEventType type) {
    return _httpService->Post<std::string>(EventUrl(clanId, eventId, type, "register"), Default);
}

RestTask<std::vector<ClanModels::ClanEvent>> BackendClanEventService::GetPlayableEvents(std::optional<Runtime::Guid>) {
    return CreateOfflineResponse(std::vector<ClanModels::ClanEvent>{});
}

RestTask<int32_t> BackendClanEventService::GenerateRandomEventLeaderboard(Runtime::Guid eventId, Runtime::Guid clanId,
                                                                          int32_t count) {
    return _httpService->Get<int32_t>(_urlConfig->CreatePrivateGameUrl({_routePrefix(), RestPart(eventId), "createlb",
                                                                        RestPart(clanId), RestPart(count)}),
                                      Default);
}

RestTask<int32_t> BackendClanEventService::SetPlayerEventScore(Runtime::Guid eventId, Runtime::Guid clanId,
                                                               Runtime::Guid playerId, int32_t score) {
    return _httpService->Get<int32_t>(
        _urlConfig->CreatePrivateGameUrl(
            {_routePrefix(), RestPart(eventId), "setscore", RestPart(clanId), RestPart(playerId), RestPart(score)}),
        Default);
}

}  // namespace Brask::Tezra::Online
