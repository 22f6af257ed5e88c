#pragma once
// The client-side owner of the daily score challenge's tournament state: it fetches the
// leaderboards, starts tournament runs on the server, posts scores, claims the daily and the
// season rewards and keeps the server's last answers for every screen and badge that asks.
//
// Every server call answers an HttpResponse; the cached state changes only when that response
// is successful, and the response goes back to the caller unchanged. Nothing is persisted.
//
// Main thread only; two overlapping fetches each overwrite the cache when they finish.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/ports/competitive/ScoreTournamentFlag.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/clans/events/ClanEventResponses.h"
#include "server/model/runs/RunSettings.h"
#include "server/model/tournaments/ScoreTournament.h"
#include "server/model/tournaments/ScoreTournamentClanLeaderboard.h"
#include "server/model/tournaments/ScoreTournamentRequests.h"

namespace Brask::Tezra::Online {
template <class TClient>
class IApiGatewayClientProvider;
}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Gateway::Clients::Tournament {
class IAqbClient;
}  // namespace Brask::Tezra::Gateway::Clients::Tournament

namespace Brask::Tezra::Commons::ApiGateway::Tournament {
class IAqbClient;
}  // namespace Brask::Tezra::Commons::ApiGateway::Tournament

namespace Brask::Tezra::Analytics {
class IPerformanceMonitor;
}  // namespace Brask::Tezra::Analytics

namespace Brask::Tezra::Competitive {
class IAQBScoreSubmissionHandler;
}  // namespace Brask::Tezra::Competitive

namespace Brask::Tezra::GameStates {
struct StartEventRunInfo;
class IRunLeaveHandler;
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::Events {
struct EventDefinition;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::ScoreTournament {

namespace TournamentHttp = GameServer::Common::Http::Tournaments;
namespace TournamentModels = GameServer::Common::Models::Tournaments;
using Online::HttpResponse;

class IScoreTournamentController {
public:
    virtual ~IScoreTournamentController() = default;

    virtual const std::optional<TournamentHttp::ScoreTournamentClanLeaderboardResponse>& ClanLeaderboard() const = 0;
    virtual const std::optional<TournamentModels::ScoreTournamentSeason>& CurrentSeason() const = 0;
    virtual void SetCurrentSeason(std::optional<TournamentModels::ScoreTournamentSeason> season) = 0;
    // True exactly when a leaderboard answer is cached and it holds a season reward.
    virtual bool HasSeasonReward() const = 0;
    virtual bool IsScoreTournamentActionable() const = 0;
    virtual void SetIsScoreTournamentActionable(bool value) = 0;
    // The last leaderboard answer; none before the first fetch and from every run start until
    // the next successful fetch.
    virtual const std::optional<TournamentHttp::ScoreTournamentResponse>& ScoreTournamentResponse() const = 0;

    virtual Runtime::Task<HttpResponse<TournamentModels::ScoreTournamentSeasonReward>> ClaimSeasonRewardsAsync() = 0;
    virtual Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentRewardResponse>>
    ClaimTournamentRewardsAsync() = 0;
    virtual Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentResponse>> GetTournamentLeaderboardsAsync() = 0;
    virtual Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentStartRunResponse>> StartTournamentRunAsync() = 0;
    virtual Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentScoreResponse>> SetTournamentScoreAsync(
        int32_t roomsCleared, GameServer::Common::Http::Clans::RunCompletionContext context) = 0;
    virtual Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentClanLeaderboardResponse>>
    GetClanLeaderboardsAsync(std::optional<Runtime::Guid> clanId) = 0;
    virtual void StartTournamentRun(GameServer::Common::Models::Shared::RunSettings runSettings, int32_t highScore,
                                    int32_t roomsCleared, std::optional<int32_t> coinRushMultiplier,
                                    const std::vector<int32_t>& roomRewards, Runtime::DateTime endDateTime) = 0;
};

// Also the backend session's receiver of the tournament-notification flag.
class ScoreTournamentController final : public IScoreTournamentController,
                                        public Competitive::IScoreTournamentActionable {
public:
    using AqbClients = Online::IApiGatewayClientProvider<Gateway::Clients::Tournament::IAqbClient>;
    using RunClient = Commons::ApiGateway::Tournament::IAqbClient;

    struct Services {
        std::shared_ptr<AqbClients> AqbClient;
        std::shared_ptr<Online::IHttpResponseFactory> HttpResponseFactory;
        // The client of the start-run and set-score requests: the gateway's client behind the
        // connection check. Unset, the provider's adapter gets the network error handling.
        std::function<std::shared_ptr<RunClient>()> GuardedClient;
        // The game-server player record.
        std::function<void(int32_t xp, int32_t seasonId)> SetFrameXpAndLastSeason;
        std::function<void(int32_t coins)> SetEagleCoins;
        std::function<void(const TournamentModels::ScoreTournamentSeasonReward&)> OnSeasonRewardClaimed;
        // The local player's game-server id, as the leaderboards' records carry it (not the
        // account's customer id). Unset, it is looked up at each use (see LocalGameServerPlayerId).
        std::function<std::string()> PlayerId;
        // The run's recipe from its settings and event id (the live events make it).
        std::function<std::shared_ptr<const Events::EventDefinition>(
            const GameServer::Common::Models::Shared::RunSettings&, const std::string& eventId)>
            ToEventDefinition;
        // Generates the score run of a recipe; its post-run popups submit through `submission`.
        std::function<std::shared_ptr<GameStates::StartEventRunInfo>(
            std::shared_ptr<const Events::EventDefinition>,
            std::shared_ptr<Competitive::IAQBScoreSubmissionHandler> submission)>
            PrepareScoreEventRun;
        // A score submission for one run.
        std::function<std::shared_ptr<Competitive::IAQBScoreSubmissionHandler>()> ScoreSubmission;
        // What leaving the run does (back to the lobby).
        std::function<std::shared_ptr<GameStates::IRunLeaveHandler>()> LeaveHandler;
        // May answer none.
        std::function<std::shared_ptr<Analytics::IPerformanceMonitor>()> PerformanceMonitor;
        // The run entry point's PlayEventRun.
        std::function<void(std::shared_ptr<GameStates::StartEventRunInfo>)> PlayEventRun;
    };

    // ArgumentNullException for a missing client provider, response factory or player hook. The
    // run services may be missing: a run start then fails.
    explicit ScoreTournamentController(Services services);

    // The GUID text of a tournament: the id as the first component, every other one zero.
    static std::string TournamentEventId(int32_t tournamentId);
    // The run start's steps after the cache is cleared: the room count, the recipe and the run, its
    // submission and leave handler, the measure, the validator's context, the metadata, the play.
    // InvalidOperationException "No run entry to start the run with." without the run services.
    static void PlayTournamentRun(const Services& services, int32_t tournamentId,
                                  GameServer::Common::Models::Shared::RunSettings runSettings, int32_t highScore,
                                  int32_t roomsCleared, std::optional<int32_t> coinRushMultiplier,
                                  const std::vector<int32_t>& roomRewards, Runtime::DateTime endDateTime);

    const std::optional<TournamentHttp::ScoreTournamentClanLeaderboardResponse>& ClanLeaderboard() const override {
        return m_clanLeaderboard;
    }
    void SetClanLeaderboard(std::optional<TournamentHttp::ScoreTournamentClanLeaderboardResponse> value) {
        m_clanLeaderboard = std::move(value);
    }
    const std::optional<TournamentModels::ScoreTournamentSeason>& CurrentSeason() const override {
        return m_currentSeason;
    }
    void SetCurrentSeason(std::optional<TournamentModels::ScoreTournamentSeason> season) override {
        m_currentSeason = std::move(season);
    }
    bool HasSeasonReward() const override;
    bool IsScoreTournamentActionable() const override { return m_isActionable; }
    void SetIsScoreTournamentActionable(bool value) override { m_isActionable = value; }
    const std::optional<TournamentHttp::ScoreTournamentResponse>& ScoreTournamentResponse() const override {
        return m_response;
    }
    void SetScoreTournamentResponse(std::optional<TournamentHttp::ScoreTournamentResponse> value) {
        m_response = std::move(value);
    }
    // The season's id; 0 without a season.
    int32_t CurrentSeasonId() const { return m_currentSeason ? m_currentSeason->Id : 0; }
    int32_t CurrentTournamentId() const noexcept { return m_currentTournamentId; }

    Runtime::Task<HttpResponse<TournamentModels::ScoreTournamentSeasonReward>> ClaimSeasonRewardsAsync() override;
    // Without a cached leaderboard answer the season, XP and coins are still applied.
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentRewardResponse>> ClaimTournamentRewardsAsync() override;
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentResponse>> GetTournamentLeaderboardsAsync() override;
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentStartRunResponse>> StartTournamentRunAsync() override;
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentScoreResponse>> SetTournamentScoreAsync(
        int32_t roomsCleared, GameServer::Common::Http::Clans::RunCompletionContext context) override;
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentClanLeaderboardResponse>> GetClanLeaderboardsAsync(
        std::optional<Runtime::Guid> clanId) override;
    // Clears the cached answer, then generates the run (exactly max(NumRooms.Max, rewards) rooms),
    // fills the validator's context and the run metadata ("EndDate", "Type", "HighScore",
    // "RoomsCleared", "RoomRewards", "CoinRushMultiplier" when there is a coin rush) and plays it.
    // InvalidOperationException, with nothing changed, when a run service is missing.
    void StartTournamentRun(GameServer::Common::Models::Shared::RunSettings runSettings, int32_t highScore,
                            int32_t roomsCleared, std::optional<int32_t> coinRushMultiplier,
                            const std::vector<int32_t>& roomRewards, Runtime::DateTime endDateTime) override;

private:
    std::shared_ptr<Gateway::Clients::Tournament::IAqbClient> Client() const;
    std::shared_ptr<RunClient> Guarded() const;

    Services m_services;
    int32_t m_currentTournamentId = 0;
    std::optional<TournamentHttp::ScoreTournamentResponse> m_response;
    std::optional<TournamentModels::ScoreTournamentSeason> m_currentSeason;
    std::optional<TournamentHttp::ScoreTournamentClanLeaderboardResponse> m_clanLeaderboard;
    bool m_isActionable = false;
};

// The local player's game-server id from the service locator (the local identity, else the
// player controller); empty while neither is set.
std::string LocalGameServerPlayerId();

}  // namespace Brask::Tezra::ScoreTournament
