#pragma once
// The AQB bootcamp's score tournaments on the game server, and its season
// shop.
//
//   GET  "game/1/tournaments/score"                         ScoreTournamentResponse
//   GET  "game/1/tournaments/score/claim"                   ScoreTournamentRewardResponse
//   GET  "game/1/tournaments/score/season/rewards"          ScoreTournamentSeasonReward
//   GET  "game/1/tournaments/score/season/claim"            ScoreTournamentSeasonReward
//   GET  "game/1/tournaments/score/clanlb"                  ScoreTournamentClanLeaderboardResponse
//   GET  "game/1/tournaments/score/clanlb/<clan id>"        ScoreTournamentClanLeaderboardResponse
//   GET  "game/2/tournaments/score/<tournament id>/start"   ScoreTournamentStartRunResponse
//   POST "game/2/tournaments/score"                         ScoreTournamentScoreRequest -> ScoreTournamentScoreResponse
//   GET  "game/1/seasonshop/items"                          SeasonShopItemsResponse
//   GET  "game/1/seasonshop/items/<item id>/purchase"       SeasonShopPurchaseResponse
//   GET  "game/1/seasonshop/unclaimed/<transaction id>"     SeasonShopUnclaimedItemsResponse
//
// (The claims and the purchase are GET requests, as the server has them.)
// Argument checks fail the returned task before any request: an empty clan id
// with ArgumentException "clanId cannot be empty." (parameter "clanId"), an
// absent score request with ArgumentNullException "request".
//
// The adapters are what the gateway client hands out: AqbClientAdapter
// forwards unchanged; AqbShopClientAdapter puts the resources a purchase
// changed into the player-resource cache in the purchase's continuation,
// before the caller sees the answer (a failed purchase touches nothing).
// WithNetworkErrorHandling gives a new proxy for the run calls (start run,
// set score) that first runs the connection check (not silent, with the
// connecting popup, a retry prompt that cannot be closed in offline mode)
// and then sends whatever the check answered; an error of the check itself
// fails the call and sends nothing. The checker is the service locator's
// IConnectionChecker, read when the proxy is made.
//
// A score POST that timed out may be retried by the handler chain and so
// reach the server twice.
//
// Threads: main thread; no state beyond what construction fixes.

#include <memory>
#include <optional>

#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/GatewayClientSupport.h"
#include "server/model/tournaments/ScoreTournament.h"
#include "server/model/tournaments/ScoreTournamentClanLeaderboard.h"
#include "server/model/tournaments/ScoreTournamentRequests.h"
#include "server/model/tournaments/SeasonShopRequests.h"

namespace Brask::Tezra::Online {
class IConnectionChecker;
}

namespace Brask::Tezra::Gateway::Clients::Tournament {

namespace Http = GameServer::Common::Http::Tournaments;
namespace Shop = GameServer::Common::Http::SeasonShop;
using ScoreTournamentSeasonReward = GameServer::Common::Models::Tournaments::ScoreTournamentSeasonReward;
using ScoreTournamentScoreRequestArg = std::optional<Http::ScoreTournamentScoreRequest>;

class IAqbClient {
public:
    virtual ~IAqbClient() = default;
    virtual Runtime::Task<Http::ScoreTournamentResponse> GetLeaderboardAsync() = 0;
    virtual Runtime::Task<Http::ScoreTournamentRewardResponse> ClaimRewardsAsync() = 0;
    virtual Runtime::Task<ScoreTournamentSeasonReward> GetSeasonRewardsAsync() = 0;
    virtual Runtime::Task<ScoreTournamentSeasonReward> ClaimSeasonRewardsAsync() = 0;
    virtual Runtime::Task<Http::ScoreTournamentClanLeaderboardResponse> GetClanLeaderboardsAsync() = 0;
    virtual Runtime::Task<Http::ScoreTournamentClanLeaderboardResponse> GetClanLeaderboardsAsync(
        Runtime::Guid clanId) = 0;
    virtual Runtime::Task<Http::ScoreTournamentStartRunResponse> StartRunAsync(int32_t tournamentId) = 0;
    virtual Runtime::Task<Http::ScoreTournamentScoreResponse> SetScoreAsync(ScoreTournamentScoreRequestArg request) = 0;
};

class AqbClient final : public IAqbClient {
public:
    // ArgumentNullException "httpClient".
    explicit AqbClient(HttpClientPtr httpClient);

    Runtime::Task<Http::ScoreTournamentResponse> GetLeaderboardAsync() override;
    Runtime::Task<Http::ScoreTournamentRewardResponse> ClaimRewardsAsync() override;
    Runtime::Task<ScoreTournamentSeasonReward> GetSeasonRewardsAsync() override;
    Runtime::Task<ScoreTournamentSeasonReward> ClaimSeasonRewardsAsync() override;
    Runtime::Task<Http::ScoreTournamentClanLeaderboardResponse> GetClanLeaderboardsAsync() override;
    Runtime::Task<Http::ScoreTournamentClanLeaderboardResponse> GetClanLeaderboardsAsync(Runtime::Guid clanId) override;
    Runtime::Task<Http::ScoreTournamentStartRunResponse> StartRunAsync(int32_t tournamentId) override;
    Runtime::Task<Http::ScoreTournamentScoreResponse> SetScoreAsync(ScoreTournamentScoreRequestArg request) override;

    // "game/<version>/tournaments/score".
    static std::string BaseUrl(int32_t version);

private:
    HttpClientPtr m_httpClient;
};

class AqbClientAdapter final : public IAqbClient {
public:
    // ArgumentNullException for a null argument.
    explicit AqbClientAdapter(HttpClientPtr httpClient);
    explicit AqbClientAdapter(std::shared_ptr<AqbClient> client);

    Runtime::Task<Http::ScoreTournamentResponse> GetLeaderboardAsync() override;
    Runtime::Task<Http::ScoreTournamentRewardResponse> ClaimRewardsAsync() override;
    Runtime::Task<ScoreTournamentSeasonReward> GetSeasonRewardsAsync() override;
    Runtime::Task<ScoreTournamentSeasonReward> ClaimSeasonRewardsAsync() override;
    Runtime::Task<Http::ScoreTournamentClanLeaderboardResponse> GetClanLeaderboardsAsync() override;
    Runtime::Task<Http::ScoreTournamentClanLeaderboardResponse> GetClanLeaderboardsAsync(Runtime::Guid clanId) override;
    Runtime::Task<Http::ScoreTournamentStartRunResponse> StartRunAsync(int32_t tournamentId) override;
    // The client's task itself.
    Runtime::Task<Http::ScoreTournamentScoreResponse> SetScoreAsync(ScoreTournamentScoreRequestArg request) override;
    // Awaits the client's SetScoreAsync.
    Runtime::Task<Http::ScoreTournamentScoreResponse> SetScoreAsyncAsync(ScoreTournamentScoreRequestArg request);

private:
    std::shared_ptr<AqbClient> m_client;
};

}  // namespace Brask::Tezra::Gateway::Clients::Tournament

namespace Brask::Tezra::Commons::ApiGateway::Tournament {

namespace Http = GameServer::Common::Http::Tournaments;

// The run calls of a score tournament.
class IAqbClient {
public:
    virtual ~IAqbClient() = default;
    virtual Runtime::Task<Http::ScoreTournamentStartRunResponse> StartRunAsync(int32_t currentTournamentId) = 0;
    virtual Runtime::Task<Http::ScoreTournamentScoreResponse> SetScoreAsync(
        std::optional<Http::ScoreTournamentScoreRequest> request) = 0;
};

class AqbClientAdapterProxy final : public IAqbClient {
public:
    using Adapter = Gateway::Clients::Tournament::AqbClientAdapter;

    // ArgumentNullException for a null argument.
    AqbClientAdapterProxy(std::shared_ptr<Adapter> aqbClientAdapter,
                          std::shared_ptr<Online::IConnectionChecker> connectionChecker);

    Runtime::Task<Http::ScoreTournamentStartRunResponse> StartRunAsync(int32_t currentTournamentId) override;
    Runtime::Task<Http::ScoreTournamentScoreResponse> SetScoreAsync(
        std::optional<Http::ScoreTournamentScoreRequest> request) override;

    const std::shared_ptr<Adapter>& AqbClientAdapter() const noexcept { return m_aqbClientAdapter; }

private:
    Runtime::Task<void> CheckConnectionAsync();

    std::shared_ptr<Adapter> m_aqbClientAdapter;
    std::shared_ptr<Online::IConnectionChecker> m_connectionChecker;
};

class AqbClientAdapterExtensions {
public:
    // A new proxy over `client` and the service locator's IConnectionChecker
    // (ArgumentNullException "connectionChecker" when it has none).
    static std::shared_ptr<IAqbClient> WithNetworkErrorHandling(
        std::shared_ptr<Gateway::Clients::Tournament::AqbClientAdapter> client);
};

}  // namespace Brask::Tezra::Commons::ApiGateway::Tournament

namespace Brask::Tezra::Gateway::Clients::Tournament {

class IAqbShopClient {
public:
    virtual ~IAqbShopClient() = default;
    virtual Runtime::Task<Shop::SeasonShopItemsResponse> GetItemsAsync() = 0;
    virtual Runtime::Task<Shop::SeasonShopPurchaseResponse> PurchaseItemAsync(int32_t itemId) = 0;
    virtual Runtime::Task<Shop::SeasonShopUnclaimedItemsResponse> GetUnclaimedItemsAsync(int32_t transactionId) = 0;
};

class AqbShopClient final : public IAqbShopClient {
public:
    static constexpr const char* BaseUrl = "game/1/seasonshop";

    // ArgumentNullException "httpClient".
    explicit AqbShopClient(HttpClientPtr httpClient);

    Runtime::Task<Shop::SeasonShopItemsResponse> GetItemsAsync() override;
    Runtime::Task<Shop::SeasonShopPurchaseResponse> PurchaseItemAsync(int32_t itemId) override;
    Runtime::Task<Shop::SeasonShopUnclaimedItemsResponse> GetUnclaimedItemsAsync(int32_t transactionId) override;

private:
    HttpClientPtr m_httpClient;
};

class AqbShopClientAdapter final : public IAqbShopClient {
public:
    // ArgumentNullException for a null argument.
    AqbShopClientAdapter(HttpClientPtr httpClient, PlayerResourceCachePtr playerResourceRepository);
    AqbShopClientAdapter(std::shared_ptr<AqbShopClient> client, PlayerResourceCachePtr playerResourceRepository);

    Runtime::Task<Shop::SeasonShopItemsResponse> GetItemsAsync() override;
    Runtime::Task<Shop::SeasonShopPurchaseResponse> PurchaseItemAsync(int32_t itemId) override;
    Runtime::Task<Shop::SeasonShopUnclaimedItemsResponse> GetUnclaimedItemsAsync(int32_t transactionId) override;

private:
    PlayerResourceCachePtr m_playerResourceRepository;
    std::shared_ptr<AqbShopClient> m_client;
};

}  // namespace Brask::Tezra::Gateway::Clients::Tournament
