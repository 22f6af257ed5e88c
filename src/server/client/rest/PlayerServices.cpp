/*
 * Turns each service call into one HTTP request: a method builds its address from route parts,
 * picks the verb and the flags, and passes them to _httpService or _httpServiceV2. The first gives
 * a RestTask of the result, the second a Runtime::Task of an HttpResponse, and the template
 * argument names the type the answer is read into. No method here waits for the answer or looks at
 * it; the task goes straight back to the caller.
 */
#include "server/client/rest/PlayerServices.h"

#include "runtime/json/JsonRecord.h"
#include "server/ports/player/RestUrls.h"

namespace Brask::Tezra::StorageGateway::Common::Http {

// These pair with the TEZRA_JSON_RECORD lines in StorageGatewayRecords.h and stand in the records'
// own namespace, so that the bare type names resolve.
TEZRA_JSON_RECORD_IMPL(GetPublicPlayerDataRequest)
TEZRA_JSON_RECORD_IMPL(GetPublicPlayerDataResponse)

}  // namespace Brask::Tezra::StorageGateway::Common::Http

namespace Brask::Tezra::Online {

namespace {

constexpr HttpRequestHandleFlags PlayerServicesDefault = HttpRequestHandleFlags::Default;
// Written as a number, so it is right only while the two flags together make 3; a change to their
// values has to be followed here.
constexpr auto Quiet = static_cast<HttpRequestHandleFlags>(3);  // IgnoreError | IgnoreUi
constexpr HttpRequestHandleFlags Raw = HttpRequestHandleFlags::RawResponse;

}  // namespace

// WebRequestSender lists "/game/2/profile/login" among the paths it does not send again. It
// compares whole paths, so a new version number in this route needs the same change there, or a
// failed login would start to be retried.
RestTask<Players::LoginResponse> BackendPlayerService::LoginPlayer(const Players::LoginRequest& request) {
    return _httpService->Post<Players::LoginResponse>(_urlConfig->CreateGameUrl({"2", "profile", "login"}), request,
                                                      Quiet);
}

// Shares its route with UpdatePlayer; the verb alone tells them apart, POST to create and PUT to
// update.
RestTask<Players::PlayerResponse> BackendPlayerService::CreatePlayer(const Players::CreatePlayerRequestV3& request) {
    return _httpService->Post<Players::PlayerResponse>(_urlConfig->CreateGameUrl({"3", "players"}), request,
                                                       PlayerServicesDefault);
}

RestTask<Players::PlayerResponse> BackendPlayerService::UpdatePlayer(const Players::UpdatePlayerRequestV3& request) {
    return _httpService->Put<Players::PlayerResponse>(_urlConfig->CreateGameUrl({"3", "players"}), request,
                                                      PlayerServicesDefault);
}

RestTask<std::string> BackendPlayerService::StoreChinesePlayerInformation(
    const Players::StoreChinesePlayerInformationRequest& request) {
    return _httpService->Post<std::string>(_urlConfig->CreateGameUrl({"3", "players", "zh", "store"}), request,
                                           PlayerServicesDefault);
}

RestTask<std::string> BackendPlayerService::UpdatePlayerFlockpower(
    const Players::UpdatePlayerFlockPowerRequest& request) {
    return _httpService->Put<std::string>(_urlConfig->CreateGameUrl({"3", "players", "flockpower"}), request,
                                          PlayerServicesDefault);
}

// The one call of this class on version 1 of the server's routes: login uses 2 and the others 3.
// The player id is the last part of the address, so no body is needed.
RestTask<Players::ProfileResponse> BackendPlayerService::GetPlayerProfile(Runtime::Guid playerId) {
    return _httpService->Get<Players::ProfileResponse>(_urlConfig->CreateGameUrl({"1", "profile", RestPart(playerId)}),
                                                       PlayerServicesDefault);
}

// Reads data but is a POST, because the query travels as a body.
RestTask<Players::QueryPlayersResponse> BackendPlayerService::QueryPlayers(
    const Players::QueryPlayersRequestV2& request) {
    return _httpService->Post<Players::QueryPlayersResponse>(_urlConfig->CreateGameUrl({"3", "players", "query"}),
                                                             request, PlayerServicesDefault);
}

// Takes no player id, unlike GetPlayerProfile, and passes Quiet where that one passes the default
// flags.
RestTask<GameServer::Common::Models::Players::PrivatePlayerProfile> BackendPlayerService::GetPrivateProfile() {
    return _httpService->Get<GameServer::Common::Models::Players::PrivatePlayerProfile>(
        _urlConfig->CreateGameUrl({"3", "players", "profile"}), Quiet);
}

// The prefix "2/products" goes in as a single part with a slash inside, while the player routes
// are split into one part for each segment. CreateGameUrl therefore has to leave slashes within a
// part as they are.
RestTask<std::vector<Products::InAppProduct>> BackendProductService::FetchProducts(Products::IapSource source,
                                                                                   std::string config) {
    ProductsHttp::GetProductsRequest request;
    request.Source = source;
    request.IapConfig = std::move(config);
    return _httpService->Post<std::vector<Products::InAppProduct>>(_urlConfig->CreateGameUrl({_routePrefix()}), request,
                                                                   PlayerServicesDefault);
}

// The voucher id is sent as PurchaseId. Both parameters are strings, voucher first, so swapped
// arguments compile and would send the configuration as the purchase.
RestTask<ProductsHttp::ConsumeProductResponse> BackendProductService::ConsumeProduct(std::string voucherId,
                                                                                     std::string config) {
    ProductsHttp::ConsumeProductRequestV2 request;
    request.Config = std::move(config);
    request.PurchaseId = std::move(voucherId);
    return _httpService->Post<ProductsHttp::ConsumeProductResponse>(
        _urlConfig->CreateGameUrl({_routePrefix(), "consume"}), request, PlayerServicesDefault);
}

Runtime::Task<HttpResponse<Reports::ReportUserResponse>> BackendReportingService::ReportUser(
    Reports::ReportUserRequest request) {
    return _httpServiceV2->Post<Reports::ReportUserResponse>(_urlConfig->CreateGameUrl({_routePrefix(), "user"}),
                                                             request, PlayerServicesDefault);
}

Runtime::Task<HttpResponse<Reports::ReportUserResponse>> BackendReportingService::ReportUserName(
    Reports::ReportUserNameRequest request) {
    return _httpServiceV2->Post<Reports::ReportUserResponse>(_urlConfig->CreateGameUrl({_routePrefix(), "username"}),
                                                             request, PlayerServicesDefault);
}

// Answers with ReportUserResponse although the report is about a clan; the three report calls
// share that type and differ in the request record and the last route part.
Runtime::Task<HttpResponse<Reports::ReportUserResponse>> BackendReportingService::ReportClanName(
    Reports::ReportClanNameRequest request) {
    return _httpServiceV2->Post<Reports::ReportUserResponse>(_urlConfig->CreateGameUrl({_routePrefix(), "clan"}),
                                                             request, PlayerServicesDefault);
}

// Goes to "ping" and leaves out the class's own prefix "6/sessions". Raw is passed without the
// Quiet flags, so errors are not asked to be ignored here.
RestTask<std::string> BackendSessionService::Ping() {
    return _httpService->Get<std::string>(_urlConfig->CreateGameUrl({"ping"}), Raw);
}

// Built with CreateStorageGatewayUrl, since this data comes from the storage gateway and not from
// the game server. The parts "2" and "public" give the route 2/public.
RestTask<StorageGateway::Common::Http::GetPublicPlayerDataResponse> StorageGatewayService::GetPublicDataForPlayers(
    const StorageGateway::Common::Http::GetPublicPlayerDataRequest& request) {
    return _httpService->Post<StorageGateway::Common::Http::GetPublicPlayerDataResponse>(
        _urlConfig->CreateStorageGatewayUrl({_routePrefix(), "public"}), request, Quiet);
}

RestTask<std::string> StorageGatewayService::Ping() {
    return _httpService->Get<std::string>(_urlConfig->CreateStorageGatewayUrl({"ping"}), Raw);
}

RestTask<GameServer::Common::Http::Configs::ConfigResponse> BackendConfigService::GetConfigs() {
    return _httpService->Get<GameServer::Common::Http::Configs::ConfigResponse>(
        _urlConfig->CreateGameUrl({_routePrefix()}), PlayerServicesDefault);
}

RestTask<std::vector<GameServer::Common::Models::Configs::Notification>>
BackendNotificationService::RefreshNotifications() {
    return _httpService->Get<std::vector<GameServer::Common::Models::Configs::Notification>>(
        _urlConfig->CreateGameUrl({_routePrefix()}), PlayerServicesDefault);
}

// Post is called without a body, so both ids travel in the address: add_food, then the event, then
// the reward. They have the same type, and their order in the list is what tells the server which
// is which.
RestTask<int32_t> BackendEventService::AddEventFood(Runtime::Guid eventId, Runtime::Guid rewardId) {
    return _httpService->Post<int32_t>(
        _urlConfig->CreateGameUrl({_routePrefix(), "add_food", RestPart(eventId), RestPart(rewardId)}),
        PlayerServicesDefault);
}

// Uses _httpServiceV2 while AddEventFood uses _httpService, so the two calls of this class give
// different kinds of task.
Runtime::Task<HttpResponse<GameServer::Common::Http::Events::ScheduledEventsResponse>>
BackendEventService::RefreshScheduledEvents() {
    return _httpServiceV2->Get<GameServer::Common::Http::Events::ScheduledEventsResponse>(
        _urlConfig->CreateGameUrl({_routePrefix(), "scheduled_events"}), PlayerServicesDefault);
}

}  // namespace Brask::Tezra::Online
