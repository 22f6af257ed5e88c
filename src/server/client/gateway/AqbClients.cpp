/*
 * Turns score-tournament and season-shop calls into HTTP requests and returns their answers as
 * tasks. A run call made through the proxy first awaits the connection checker, then goes through
 * AqbClientAdapter to AqbClient, which builds the path and sends it. Shop calls go from
 * AqbShopClientAdapter to AqbShopClient, and a purchase updates the shared player-resource cache
 * on its way back. The constructors refuse null dependencies, so the methods use their pointers
 * without testing them.
 */
#include "server/client/gateway/AqbClients.h"

#include <string>

#include "commons/system/GuidExtensions.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "server/client/status/IConnectionChecker.h"

namespace Brask::Tezra::Gateway::Clients::Tournament {

namespace {

using ::Brask::Commons::System::GuidExtensions;

// Keeps the HTTP client alive until the answer is in.
template <class T>
Runtime::Task<T> Get(HttpClientPtr client, std::string path) {
    // The path is a by-value parameter, so the coroutine frame owns it and callers may pass a
    // temporary such as BaseUrl(1) + "/claim".
    Runtime::Task<T> reading = client->GetAsync<T>(std::move(path));
    co_return co_await reading;
}

}  // namespace

AqbClient::AqbClient(HttpClientPtr httpClient) : m_httpClient(Required(std::move(httpClient), "httpClient")) {}

// The version is chosen per call: BaseUrl(1) gives "game/1/tournaments/score" for the reads and
// claims, BaseUrl(2) gives "game/2/tournaments/score" for starting a run and posting a score. The
// result has no trailing slash, so callers begin their suffix with one.
std::string AqbClient::BaseUrl(int32_t version) { return "game/" + std::to_string(version) + "/tournaments/score"; }

Runtime::Task<Http::ScoreTournamentResponse> AqbClient::GetLeaderboardAsync() {
    return Get<Http::ScoreTournamentResponse>(m_httpClient, BaseUrl(1));
}

Runtime::Task<Http::ScoreTournamentRewardResponse> AqbClient::ClaimRewardsAsync() {
    return Get<Http::ScoreTournamentRewardResponse>(m_httpClient, BaseUrl(1) + "/claim");
}

Runtime::Task<ScoreTournamentSeasonReward> AqbClient::GetSeasonRewardsAsync() {
    return Get<ScoreTournamentSeasonReward>(m_httpClient, BaseUrl(1) + "/season/rewards");
}

Runtime::Task<ScoreTournamentSeasonReward> AqbClient::ClaimSeasonRewardsAsync() {
    return Get<ScoreTournamentSeasonReward>(m_httpClient, BaseUrl(1) + "/season/claim");
}

Runtime::Task<Http::ScoreTournamentClanLeaderboardResponse> AqbClient::GetClanLeaderboardsAsync() {
    return Get<Http::ScoreTournamentClanLeaderboardResponse>(m_httpClient, BaseUrl(1) + "/clanlb");
}

// This is a coroutine, so an empty id surfaces when the returned task is awaited, not as a throw
// from the call itself. An empty id does not fall back to the list without a clan; that is the
// overload above.
Runtime::Task<Http::ScoreTournamentClanLeaderboardResponse> AqbClient::GetClanLeaderboardsAsync(Runtime::Guid clanId) {
    GuidExtensions::VerifyNotEmpty(clanId, "clanId");
    Runtime::Task<Http::ScoreTournamentClanLeaderboardResponse> reading =
        m_httpClient->GetAsync<Http::ScoreTournamentClanLeaderboardResponse>(BaseUrl(1) + "/clanlb/" +
                                                                             PathSegment(clanId));
    co_return co_await reading;
}

// The id goes into the path in decimal with no range check: 17 gives
// "game/2/tournaments/score/17/start".
Runtime::Task<Http::ScoreTournamentStartRunResponse> AqbClient::StartRunAsync(int32_t tournamentId) {
    return Get<Http::ScoreTournamentStartRunResponse>(m_httpClient,
                                                      BaseUrl(2) + "/" + std::to_string(tournamentId) + "/start");
}

Runtime::Task<Http::ScoreTournamentScoreResponse> AqbClient::SetScoreAsync(ScoreTournamentScoreRequestArg request) {
    // Must come before *request below, since dereferencing an empty optional is undefined
    // behaviour. The payload is then moved out of the coroutine's own parameter.
    if (!request) throw Runtime::ArgumentNullException("request");
    Runtime::Task<Http::ScoreTournamentScoreResponse> posting =
        m_httpClient->PostAsync<Http::ScoreTournamentScoreResponse>(BaseUrl(2), std::move(*request));
    co_return co_await posting;
}

AqbClientAdapter::AqbClientAdapter(HttpClientPtr httpClient)
    : m_client(std::make_shared<AqbClient>(std::move(httpClient))) {}

// Shares the given client with whoever else holds it, while the constructor above makes one of its
// own.
AqbClientAdapter::AqbClientAdapter(std::shared_ptr<AqbClient> client)
    : m_client(Required(std::move(client), "client")) {}

// Hands back the client's task as it is, without a coroutine here, so no adapter code runs once
// the answer arrives. The same holds for the methods below, down to SetScoreAsync.
Runtime::Task<Http::ScoreTournamentResponse> AqbClientAdapter::GetLeaderboardAsync() {
    return m_client->GetLeaderboardAsync();
}
Runtime::Task<Http::ScoreTournamentRewardResponse> AqbClientAdapter::ClaimRewardsAsync() {
    return m_client->ClaimRewardsAsync();
}
Runtime::Task<ScoreTournamentSeasonReward> AqbClientAdapter::GetSeasonRewardsAsync() {
    return m_client->GetSeasonRewardsAsync();
}
Runtime::Task<ScoreTournamentSeasonReward> AqbClientAdapter::ClaimSeasonRewardsAsync() {
    return m_client->ClaimSeasonRewardsAsync();
}
Runtime::Task<Http::ScoreTournamentClanLeaderboardResponse> AqbClientAdapter::GetClanLeaderboardsAsync() {
    return m_client->GetClanLeaderboardsAsync();
}
Runtime::Task<Http::ScoreTournamentClanLeaderboardResponse> AqbClientAdapter::GetClanLeaderboardsAsync(
    Runtime::Guid clanId) {
    return m_client->GetClanLeaderboardsAsync(clanId);
}
Runtime::Task<Http::ScoreTournamentStartRunResponse> AqbClientAdapter::StartRunAsync(int32_t tournamentId) {
    return m_client->StartRunAsync(tournamentId);
}
Runtime::Task<Http::ScoreTournamentScoreResponse> AqbClientAdapter::SetScoreAsync(
    ScoreTournamentScoreRequestArg request) {
    return m_client->SetScoreAsync(std::move(request));
}
// Unlike SetScoreAsync, this is itself a coroutine: the caller gets an outer task that finishes
// after the inner one, and co_await rethrows an inner failure into it. AqbClientAdapterProxy calls
// this form.
Runtime::Task<Http::ScoreTournamentScoreResponse> AqbClientAdapter::SetScoreAsyncAsync(
    ScoreTournamentScoreRequestArg request) {
    Runtime::Task<Http::ScoreTournamentScoreResponse> setting = m_client->SetScoreAsync(std::move(request));
    co_return co_await setting;
}

AqbShopClient::AqbShopClient(HttpClientPtr httpClient) : m_httpClient(Required(std::move(httpClient), "httpClient")) {}

Runtime::Task<Shop::SeasonShopItemsResponse> AqbShopClient::GetItemsAsync() {
    // BaseUrl is a const char* here, not a function as in AqbClient, so it must become a
    // std::string before + can join it to a literal.
    return Get<Shop::SeasonShopItemsResponse>(m_httpClient, std::string(BaseUrl) + "/items");
}

// Item 5 gives "game/1/seasonshop/items/5/purchase". Calling this client directly leaves the
// resource cache as it was; the update belongs to AqbShopClientAdapter.
Runtime::Task<Shop::SeasonShopPurchaseResponse> AqbShopClient::PurchaseItemAsync(int32_t itemId) {
    return Get<Shop::SeasonShopPurchaseResponse>(
        m_httpClient, std::string(BaseUrl) + "/items/" + std::to_string(itemId) + "/purchase");
}

Runtime::Task<Shop::SeasonShopUnclaimedItemsResponse> AqbShopClient::GetUnclaimedItemsAsync(int32_t transactionId) {
    return Get<Shop::SeasonShopUnclaimedItemsResponse>(
        m_httpClient, std::string(BaseUrl) + "/unclaimed/" + std::to_string(transactionId));
}

// The shop client is built while the arguments of the delegated constructor are evaluated, so a
// null httpClient is reported first even when the cache is null too.
AqbShopClientAdapter::AqbShopClientAdapter(HttpClientPtr httpClient, PlayerResourceCachePtr playerResourceRepository)
    : AqbShopClientAdapter(std::make_shared<AqbShopClient>(std::move(httpClient)),
                           std::move(playerResourceRepository)) {}

// Members are initialised in the order the class declares them, cache before client, so with both
// null the exception names playerResourceRepository.
AqbShopClientAdapter::AqbShopClientAdapter(std::shared_ptr<AqbShopClient> client,
                                           PlayerResourceCachePtr playerResourceRepository)
    : m_playerResourceRepository(Required(std::move(playerResourceRepository), "playerResourceRepository")),
      m_client(Required(std::move(client), "client")) {}

Runtime::Task<Shop::SeasonShopItemsResponse> AqbShopClientAdapter::GetItemsAsync() { return m_client->GetItemsAsync(); }

Runtime::Task<Shop::SeasonShopPurchaseResponse> AqbShopClientAdapter::PurchaseItemAsync(int32_t itemId) {
    Runtime::Task<Shop::SeasonShopPurchaseResponse> purchasing = m_client->PurchaseItemAsync(itemId);
    // A failed purchase is rethrown here, which skips the cache update below. The adapter must
    // still exist when the answer arrives, since m_playerResourceRepository is read through it.
    Shop::SeasonShopPurchaseResponse response = co_await purchasing;
    UpdateCache(*m_playerResourceRepository, response.ChangedPlayerResources);
    co_return response;
}

Runtime::Task<Shop::SeasonShopUnclaimedItemsResponse> AqbShopClientAdapter::GetUnclaimedItemsAsync(
    int32_t transactionId) {
    return m_client->GetUnclaimedItemsAsync(transactionId);
}

}  // namespace Brask::Tezra::Gateway::Clients::Tournament

namespace Brask::Tezra::Commons::ApiGateway::Tournament {

// With both arguments null the exception names aqbClientAdapter, the member declared first.
AqbClientAdapterProxy::AqbClientAdapterProxy(std::shared_ptr<Adapter> aqbClientAdapter,
                                             std::shared_ptr<Online::IConnectionChecker> connectionChecker)
    : m_aqbClientAdapter(Gateway::Clients::Required(std::move(aqbClientAdapter), "aqbClientAdapter")),
      m_connectionChecker(Gateway::Clients::Required(std::move(connectionChecker), "connectionChecker")) {}

Runtime::Task<void> AqbClientAdapterProxy::CheckConnectionAsync() {
    // The answer does not decide: the request goes either way, and its own
    // failure tells the caller what went wrong.
    Runtime::Task<bool> checking = m_connectionChecker->CheckConnectionAsync(false, true, false);
    // Awaiting drops the bool but still rethrows an error of the checker, which keeps the callers
    // from reaching their request.
    co_await checking;
}

// The proxy must outlive the wait, because m_aqbClientAdapter is read only after the check has
// finished.
Runtime::Task<Http::ScoreTournamentStartRunResponse> AqbClientAdapterProxy::StartRunAsync(int32_t currentTournamentId) {
    co_await CheckConnectionAsync();
    Runtime::Task<Http::ScoreTournamentStartRunResponse> starting =
        m_aqbClientAdapter->StartRunAsync(currentTournamentId);
    co_return co_await starting;
}

// The request waits in the coroutine frame while the check runs and is then moved on. An absent
// request is therefore noticed only after the check, in AqbClient::SetScoreAsync, and fails the
// task there without a POST.
Runtime::Task<Http::ScoreTournamentScoreResponse> AqbClientAdapterProxy::SetScoreAsync(
    std::optional<Http::ScoreTournamentScoreRequest> request) {
    co_await CheckConnectionAsync();
    Runtime::Task<Http::ScoreTournamentScoreResponse> setting =
        m_aqbClientAdapter->SetScoreAsyncAsync(std::move(request));
    co_return co_await setting;
}

// The IAqbClient returned is the one in this namespace, with just the two run calls, not the
// gateway interface of the same name. The adapter stays shared with the caller, and calls made on
// it directly skip the check.
std::shared_ptr<IAqbClient> AqbClientAdapterExtensions::WithNetworkErrorHandling(
    std::shared_ptr<Gateway::Clients::Tournament::AqbClientAdapter> client) {
    return std::make_shared<AqbClientAdapterProxy>(std::move(client),
                                                   ::ServiceLocator<Online::IConnectionChecker>::Service());
}

}  // namespace Brask::Tezra::Commons::ApiGateway::Tournament
