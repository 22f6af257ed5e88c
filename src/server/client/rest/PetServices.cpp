/*
 * Turns hatchling, jetpack run and bracket tournament calls into HTTP requests to the game server.
 * The calls follow one path: the service's route prefix is joined with fixed path pieces and ids
 * into a URL, a request record is filled where the endpoint takes one, and the transport's Get or
 * Post returns the pending answer, typed by its template argument. Calls through _httpService give
 * a RestTask, those through _httpServiceV2 a Runtime::Task. Answers go straight back to the
 * caller; nothing is cached or checked on the way.
 */
#include "server/client/rest/PetServices.h"

#include "runtime/json/JsonRecord.h"  // the mapping of the bodies its requests read and write
#include "server/ports/player/RestUrls.h"

namespace Brask::Tezra::Online {

namespace {

// Shared by every request of the three services below, so changing it changes how all of them are
// handled.
constexpr HttpRequestHandleFlags PetServicesDefault = HttpRequestHandleFlags::Default;
// The body of the calls that carry no record.
const std::string EmptyBody;

}  // namespace

namespace HatchlingModels = GameServer::Common::Models::Hatchlings;

// Takes the pieces by value because it puts the prefix in front of them: "food" and "buy" become
// prefix, "food", "buy". An empty list gives the prefix alone, which GetPlayerHatchling uses.
std::string BackendHatchlingService::Url(std::vector<std::string> parts) const {
    // The prefix is asked for on each call and not kept, so a changed prefix takes effect with the
    // next request.
    parts.insert(parts.begin(), _routePrefix());
    return _urlConfig->CreateGameUrl(parts);
}

// A read sent as POST, since the flag that tells a user's action from an automatic refresh travels
// in the body.
RestTask<HatchlingModels::PlayerHatchlingResponse> BackendHatchlingService::GetPlayerHatchling(bool triggeredByUser) {
    HatchlingHttp::GetHatchlingRequest request;
    request.TriggeredByUser = triggeredByUser;
    return _httpService->Post<HatchlingModels::PlayerHatchlingResponse>(Url({}), request, PetServicesDefault);
}

RestTask<int32_t> BackendHatchlingService::GetHatchlingFood() {
    return _httpService->Get<int32_t>(Url({"food"}), PetServicesDefault);
}

// Unlike the other hatchling calls, this one names a player in the path: prefix, "status", then
// the id as RestPart writes it.
RestTask<HatchlingHttp::HatchlingStatusResponse> BackendHatchlingService::GetPlayerHatchlingStatus(
    Runtime::Guid playerId) {
    return _httpService->Get<HatchlingHttp::HatchlingStatusResponse>(Url({"status", RestPart(playerId)}),
                                                                     PetServicesDefault);
}

// The config text is not sent at the top level but as ConfigGroup inside the nested player data;
// the other members of that data keep their defaults.
RestTask<HatchlingModels::PlayerHatchlingResponse> BackendHatchlingService::StartHatching(std::string name,
                                                                                          std::string config) {
    HatchlingHttp::SpawnHatchlingRequest request;
    request.Name = std::move(name);
    HatchlingHttp::HatchlingPlayerData data;
    data.ConfigGroup = std::move(config);
    request.PlayerData = std::move(data);
    return _httpService->Post<HatchlingModels::PlayerHatchlingResponse>(Url({"dazoz", "start"}), request,
                                                                        PetServicesDefault);
}

// Second half of the pair begun by StartHatching, on the same path with "finish" as its last
// piece. Here the hatchling is named by its number, not by its name.
RestTask<HatchlingHttp::FinishSpawnHatchlingResponse> BackendHatchlingService::FinishHatching(int32_t id,
                                                                                              bool speedup) {
    HatchlingHttp::FinishSpawnHatchlingRequest request;
    request.HatchlingId = id;
    request.SpeedUp = speedup;
    return _httpService->Post<HatchlingHttp::FinishSpawnHatchlingResponse>(Url({"dazoz", "finish"}), request,
                                                                           PetServicesDefault);
}

RestTask<HatchlingHttp::FeedHatchlingResponse> BackendHatchlingService::Feed(int32_t id) {
    HatchlingHttp::FeedHatchlingRequest request;
    request.HatchlingId = id;
    // The caller has no say in the amount; the request goes out with 0 here.
    request.FoodGiven = 0;
    return _httpService->Post<HatchlingHttp::FeedHatchlingResponse>(Url({"feed"}), request, PetServicesDefault);
}

RestTask<HatchlingHttp::LevelUpHatchlingResponse> BackendHatchlingService::LevelUp(int32_t id, int32_t level,
                                                                                   bool speedup) {
    HatchlingHttp::LevelUpHatchlingRequest request;
    request.HatchlingId = id;
    request.SpeedUp = speedup;
    // Sends the level the caller names, not a step count: passing 5 asks for level 5, whatever
    // level the hatchling has now.
    request.ForLevel = level;
    return _httpService->Post<HatchlingHttp::LevelUpHatchlingResponse>(Url({"levelup"}), request, PetServicesDefault);
}

// The caller fills in the whole request, which is passed on unchanged.
RestTask<HatchlingHttp::BuyHatchlingFoodResponse> BackendHatchlingService::BuyHatchlingFood(
    const HatchlingHttp::BuyHatchlingFoodRequest& request) {
    return _httpService->Post<HatchlingHttp::BuyHatchlingFoodResponse>(Url({"food", "buy"}), request,
                                                                       PetServicesDefault);
}

// Shares the start of its path with BuyHatchlingFood but is a GET one piece deeper, and its answer
// is plain text instead of a typed record.
RestTask<std::string> BackendHatchlingService::RequestHatchlingPurchase() {
    return _httpService->Get<std::string>(Url({"food", "buy", "request"}), PetServicesDefault);
}

// The player data is itself the body here, whereas the claim calls nest the same record as
// PlayerData beside the claimed ids.
RestTask<HatchlingHttp::HatchlingDailyFoodResponse> BackendHatchlingService::GetDailyFoodList(
    const HatchlingHttp::HatchlingPlayerData& data) {
    return _httpService->Post<HatchlingHttp::HatchlingDailyFoodResponse>(Url({"food", "daily"}), data,
                                                                         PetServicesDefault);
}

namespace {

// Builds the body for both claim calls, so the two transports send the same record. The arguments
// are taken by value and moved in; callers that move theirs hand over the lists without a copy.
HatchlingHttp::ClaimDailyFoodRequest ClaimRequest(std::vector<Runtime::Guid> ids,
                                                  HatchlingHttp::HatchlingPlayerData data) {
    HatchlingHttp::ClaimDailyFoodRequest request;
    request.ClaimedEntries = std::move(ids);
    request.PlayerData = std::move(data);
    return request;
}

}  // namespace

// Differs from ClaimFoodAsync just in the transport and the task type; path, body and flags are
// the same, so a change to the endpoint has to be made in both.
RestTask<HatchlingHttp::ClaimDailyFoodResponse> BackendHatchlingService::ClaimFood(
    std::vector<Runtime::Guid> ids, HatchlingHttp::HatchlingPlayerData data) {
    return _httpService->Post<HatchlingHttp::ClaimDailyFoodResponse>(
        Url({"food", "daily", "claim"}), ClaimRequest(std::move(ids), std::move(data)), PetServicesDefault);
}

Runtime::Task<HttpResponse<HatchlingHttp::ClaimDailyFoodResponse>> BackendHatchlingService::ClaimFoodAsync(
    std::vector<Runtime::Guid> ids, HatchlingHttp::HatchlingPlayerData data) {
    return _httpServiceV2->Post<HatchlingHttp::ClaimDailyFoodResponse>(
        Url({"food", "daily", "claim"}), ClaimRequest(std::move(ids), std::move(data)), PetServicesDefault);
}

// Puts the event id between the prefix and the action: prefix, id, "progress". Clear builds its
// own URL because it needs a second id and a private address.
std::string JetpackRunEventService::Url(Runtime::Guid eventId, std::string last) const {
    return _urlConfig->CreateGameUrl({_routePrefix(), RestPart(eventId), std::move(last)});
}

RestTask<JetpackHttp::JetpackRunProgressResponse> JetpackRunEventService::GetProgress(Runtime::Guid eventId) {
    return _httpService->Get<JetpackHttp::JetpackRunProgressResponse>(Url(eventId, "progress"), PetServicesDefault);
}

// The event id in the path is all the server is told, so the body is the shared empty text. Claim
// and ResetRetries work the same way.
RestTask<JetpackHttp::JetpackRunStartResponse> JetpackRunEventService::Start(Runtime::Guid eventId) {
    return _httpService->Post<JetpackHttp::JetpackRunStartResponse>(Url(eventId, "startrun"), EmptyBody,
                                                                    PetServicesDefault);
}

// The caller's record is the body as it stands, without the wrapping that the bracket tournament's
// CompleteRunAsync does.
RestTask<JetpackHttp::JetpackRunCompleteResponse> JetpackRunEventService::Complete(
    Runtime::Guid eventId, const JetpackHttp::JetpackRunCompleteRequest& context) {
    return _httpService->Post<JetpackHttp::JetpackRunCompleteResponse>(Url(eventId, "completerun"), context,
                                                                       PetServicesDefault);
}

RestTask<std::string> JetpackRunEventService::Claim(Runtime::Guid eventId) {
    return _httpService->Post<std::string>(Url(eventId, "claim"), EmptyBody, PetServicesDefault);
}

// The one call here that goes through CreatePrivateGameUrl. It names the player in the path, after
// "clear", so it can act on a player other than the one logged in.
RestTask<std::string> JetpackRunEventService::Clear(Runtime::Guid eventId, Runtime::Guid playerId) {
    return _httpService->Post<std::string>(
        _urlConfig->CreatePrivateGameUrl({_routePrefix(), RestPart(eventId), "clear", RestPart(playerId)}), EmptyBody,
        PetServicesDefault);
}

RestTask<JetpackHttp::JetpackRunRespawnResponse> JetpackRunEventService::Respawn(
    Runtime::Guid eventId, const JetpackHttp::JetpackRunRespawnRequest& context) {
    return _httpService->Post<JetpackHttp::JetpackRunRespawnResponse>(Url(eventId, "respawn"), context,
                                                                      PetServicesDefault);
}

RestTask<JetpackHttp::JetpackRunResetRetriesResponse> JetpackRunEventService::ResetRetries(Runtime::Guid eventId) {
    return _httpService->Post<JetpackHttp::JetpackRunResetRetriesResponse>(Url(eventId, "resetretries"), EmptyBody,
                                                                           PetServicesDefault);
}

// Same layout as the jetpack run's helper, with this service's own prefix: prefix, event id,
// action.
std::string BracketTournamentEventService::Url(Runtime::Guid eventId, std::string last) const {
    return _urlConfig->CreateGameUrl({_routePrefix(), RestPart(eventId), std::move(last)});
}

// Every call of this service goes through _httpServiceV2 and gives a Runtime::Task. The answer's
// body is plain text here, as it is for the ticket purchase and the run's completion.
Runtime::Task<HttpResponse<std::string>> BracketTournamentEventService::RegisterAsync(Runtime::Guid eventId) {
    return _httpServiceV2->Post<std::string>(Url(eventId, "register"), EmptyBody, PetServicesDefault);
}

Runtime::Task<HttpResponse<BracketHttp::BracketTournamentProgressResponse>>
BracketTournamentEventService::GetProgressAsync(Runtime::Guid eventId) {
    return _httpServiceV2->Get<BracketHttp::BracketTournamentProgressResponse>(Url(eventId, "progress"),
                                                                               PetServicesDefault);
}

Runtime::Task<HttpResponse<BracketHttp::BracketTournamentStartResponse>> BracketTournamentEventService::StartRunAsync(
    Runtime::Guid eventId) {
    return _httpServiceV2->Post<BracketHttp::BracketTournamentStartResponse>(Url(eventId, "startrun"), EmptyBody,
                                                                             PetServicesDefault);
}

// Carries neither price nor amount; the event id in the path is the whole request.
Runtime::Task<HttpResponse<std::string>> BracketTournamentEventService::PurchaseTicketAsync(Runtime::Guid eventId) {
    return _httpServiceV2->Post<std::string>(Url(eventId, "purchaseticket"), EmptyBody, PetServicesDefault);
}

Runtime::Task<HttpResponse<std::string>> BracketTournamentEventService::CompleteRunAsync(
    Runtime::Guid eventId,
    GameServer::Common::Models::Events::BracketTournament::BracketTournamentCompleteContext context) {
    BracketHttp::BracketTournamentCompleteRequest request;
    // The endpoint takes the context as a member of a request record, so it is wrapped before
    // sending. It came in by value and can be moved.
    request.Context = std::move(context);
    return _httpServiceV2->Post<std::string>(Url(eventId, "completerun"), request, PetServicesDefault);
}

// Answers with a typed record of the claim, unlike the jetpack run's Claim, which gives plain
// text. Its last path piece differs as well: "claimrewards", not "claim".
Runtime::Task<HttpResponse<BracketHttp::BracketTournamentClaimRewardsResponse>>
BracketTournamentEventService::ClaimRewardsAsync(Runtime::Guid eventId) {
    return _httpServiceV2->Post<BracketHttp::BracketTournamentClaimRewardsResponse>(Url(eventId, "claimrewards"),
                                                                                    EmptyBody, PetServicesDefault);
}

}  // namespace Brask::Tezra::Online
