/*
 * Talks to the tournament service and keeps the last successful answers, so that they can be read
 * between requests. Each request goes through the response factory, and only a successful answer
 * is stored or applied to the player. GetTournamentLeaderboardsAsync sets the tournament id that
 * the run start, the score submission and a run's event id rely on, so it has to succeed before
 * them. Claiming rewards patches the cached answer in place instead of fetching it again. Starting
 * a run drops that answer but keeps the id, which the score submission still needs.
 */
#include "competitive/bootcamp/ScoreTournamentController.h"

#include <algorithm>
#include <utility>

#include "analytics/core/AnalyticsLifecycle.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "game/ports/competitive/ScoreSubmission.h"
#include "player/controller/PlayerController.h"
#include "player/sections/events/core/config/EventDefinition.h"
#include "runtime/Exception.h"
#include "server/client/gateway/AqbClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"

namespace Brask::Tezra::ScoreTournament {

ScoreTournamentController::ScoreTournamentController(Services services) : m_services(std::move(services)) {
    if (!m_services.AqbClient) throw Runtime::ArgumentNullException("aqbClient");
    if (!m_services.HttpResponseFactory) throw Runtime::ArgumentNullException("httpResponseFactory");
    // The three callbacks that write to the player are required together; a missing one is
    // reported under the same name whichever it is.
    if (!m_services.SetFrameXpAndLastSeason || !m_services.SetEagleCoins || !m_services.OnSeasonRewardClaimed)
        throw Runtime::ArgumentNullException("backendPlayer");
    if (!m_services.PlayerId) {
        // Unlike LocalGameServerPlayerId itself, this default throws on an empty id, so a reward
        // claim does not compare leaderboard entries with an empty string.
        m_services.PlayerId = [] {
            std::string id = LocalGameServerPlayerId();
            if (id.empty()) throw Runtime::InvalidOperationException("No player controller is set.");
            return id;
        };
    }
}

// The identity service wins whenever it is registered, even if its id is empty; the player
// controller is asked only without it. With neither, the result is an empty string, and callers
// have to deal with that.
std::string LocalGameServerPlayerId() {
    if (auto identity = ::ServiceLocator<Player::ILocalPlayerIdentity>::Service()) return identity->PlayerId();
    if (auto player = ::ServiceLocator<Player::PlayerController>::Service()) return player->PlayerId();
    return std::string();
}

std::string ScoreTournamentController::TournamentEventId(int32_t tournamentId) {
    // The id fills the first field and the other ten are zero, so tournament 26 gives a Guid whose
    // first field is 0x1a. PlayTournamentRun parses the string back into a Guid for the run's
    // validation context, so it must stay in a form that Guid::Parse reads.
    return Runtime::Guid(static_cast<uint32_t>(tournamentId), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0).ToString();
}

bool ScoreTournamentController::HasSeasonReward() const {
    return m_response.has_value() && m_response->PreviousSeasonReward.has_value();
}

std::shared_ptr<Gateway::Clients::Tournament::IAqbClient> ScoreTournamentController::Client() const {
    auto client = m_services.AqbClient->GetClient();
    if (!client) throw Runtime::InvalidOperationException("The tournament client is not available.");
    return client;
}

// Used for the run start and the score submission; the other requests take the plain client. A
// GuardedClient service replaces the whole chain. Otherwise the client must be an
// AqbClientAdapter, because the network error handling is wrapped around that type.
std::shared_ptr<ScoreTournamentController::RunClient> ScoreTournamentController::Guarded() const {
    if (m_services.GuardedClient) return m_services.GuardedClient();
    auto adapter = std::dynamic_pointer_cast<Gateway::Clients::Tournament::AqbClientAdapter>(Client());
    if (!adapter) throw Runtime::InvalidOperationException("The tournament client is not a gateway adapter.");
    return Commons::ApiGateway::Tournament::AqbClientAdapterExtensions::WithNetworkErrorHandling(std::move(adapter));
}

Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentResponse>>
ScoreTournamentController::GetTournamentLeaderboardsAsync() {
    HttpResponse<TournamentHttp::ScoreTournamentResponse> answer =
        co_await m_services.HttpResponseFactory->CreateFromTaskResultAsync(Client()->GetLeaderboardAsync());
    if (answer.IsSuccessful()) {
        const auto& response = answer.Response;
        // Falls back to 0 when the answer has no current tournament, so an id from an earlier
        // answer is not reused.
        m_currentTournamentId = response.CurrentLeaderboard && response.CurrentLeaderboard->Tournament
                                    ? response.CurrentLeaderboard->Tournament->Id
                                    : 0;
        m_response = response;
        m_currentSeason = response.SeasonLeaderboard ? response.SeasonLeaderboard->Season : std::nullopt;
    }
    co_return answer;
}

Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentStartRunResponse>>
ScoreTournamentController::StartTournamentRunAsync() {
    auto client = Guarded();
    HttpResponse<TournamentHttp::ScoreTournamentStartRunResponse> answer =
        co_await m_services.HttpResponseFactory->CreateFromTaskResultAsync(
            client->StartRunAsync(m_currentTournamentId));
    co_return answer;
}

Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentScoreResponse>>
ScoreTournamentController::SetTournamentScoreAsync(int32_t roomsCleared,
                                                   GameServer::Common::Http::Clans::RunCompletionContext context) {
    TournamentHttp::ScoreTournamentScoreRequest request;
    request.TournamentId = m_currentTournamentId;
    request.CompletionContext = std::move(context);
    request.RoomsCleared = roomsCleared;
    auto client = Guarded();
    HttpResponse<TournamentHttp::ScoreTournamentScoreResponse> answer =
        co_await m_services.HttpResponseFactory->CreateFromTaskResultAsync(client->SetScoreAsync(std::move(request)));
    co_return answer;
}

Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentRewardResponse>>
ScoreTournamentController::ClaimTournamentRewardsAsync() {
    HttpResponse<TournamentHttp::ScoreTournamentRewardResponse> answer =
        co_await m_services.HttpResponseFactory->CreateFromTaskResultAsync(Client()->ClaimRewardsAsync());
    // A failed claim leaves the cache and the player as they were.
    if (!answer.IsSuccessful()) co_return answer;
    const auto& reward = answer.Response;
    m_currentSeason = reward.SeasonLeaderboard ? reward.SeasonLeaderboard->Season : std::nullopt;
    // Without a cached answer there is no list to update; the player record still takes the reward.
    if (m_response) {
        m_response->SeasonLeaderboard = reward.SeasonLeaderboard;
        m_response->CurrentLocalSeasonTournamentLeaderboard = reward.LocalSeasonLeaderboard;
        m_response->PreviousTournament.reset();
    }
    m_services.SetFrameXpAndLastSeason(reward.NewXp, CurrentSeasonId());
    m_services.SetEagleCoins(reward.NewCoins);
    if (m_response && m_response->CurrentLeaderboard) {
        const std::string playerId = m_services.PlayerId();
        auto& players = m_response->CurrentLeaderboard->TopPlayers;
        auto entry = std::find_if(players.begin(), players.end(), [&](const auto& candidate) {
            // Entries without a player are skipped, which also makes the dereference of the found
            // entry's player valid below. A player who is not in the list has no entry to update.
            return candidate.Player && candidate.Player->PlayerId == playerId;
        });
        if (entry != players.end()) entry->Player->ScoreTournamentXp = reward.NewXp;
    }
    co_return answer;
}

Runtime::Task<HttpResponse<TournamentModels::ScoreTournamentSeasonReward>>
ScoreTournamentController::ClaimSeasonRewardsAsync() {
    HttpResponse<TournamentModels::ScoreTournamentSeasonReward> answer =
        co_await m_services.HttpResponseFactory->CreateFromTaskResultAsync(Client()->ClaimSeasonRewardsAsync());
    if (answer.IsSuccessful()) {
        // Cleared before the callback, so HasSeasonReward is already false when the callback runs.
        if (m_response) m_response->PreviousSeasonReward.reset();
        m_services.OnSeasonRewardClaimed(answer.Response);
    }
    co_return answer;
}

Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentClanLeaderboardResponse>>
ScoreTournamentController::GetClanLeaderboardsAsync(std::optional<Runtime::Guid> clanId) {
    // Kept in a local because the request is created in one statement and awaited in a later one;
    // a temporary reference would be gone by then.
    auto client = Client();
    Runtime::Task<TournamentHttp::ScoreTournamentClanLeaderboardResponse> request =
        clanId.has_value() ? client->GetClanLeaderboardsAsync(*clanId) : client->GetClanLeaderboardsAsync();
    HttpResponse<TournamentHttp::ScoreTournamentClanLeaderboardResponse> answer =
        co_await m_services.HttpResponseFactory->CreateFromTaskResultAsync(std::move(request));
    // Both variants share one cache slot: the last successful answer wins, whether or not it was
    // for a given clan.
    if (answer.IsSuccessful()) m_clanLeaderboard = answer.Response;
    co_return answer;
}

void ScoreTournamentController::StartTournamentRun(GameServer::Common::Models::Shared::RunSettings runSettings,
                                                   int32_t highScore, int32_t roomsCleared,
                                                   std::optional<int32_t> coinRushMultiplier,
                                                   const std::vector<int32_t>& roomRewards,
                                                   Runtime::DateTime endDateTime) {
    // Checked here as well as in PlayTournamentRun, so that a start without a run entry leaves the
    // cached answer in place.
    if (!m_services.ToEventDefinition || !m_services.PrepareScoreEventRun || !m_services.PlayEventRun) {
        throw Runtime::InvalidOperationException("No run entry to start the run with.");
    }
    // Until the next successful fetch HasSeasonReward is false and a tournament reward claim has
    // no cached answer to patch.
    m_response.reset();
    PlayTournamentRun(m_services, m_currentTournamentId, std::move(runSettings), highScore, roomsCleared,
                      coinRushMultiplier, roomRewards, endDateTime);
}

void ScoreTournamentController::PlayTournamentRun(const Services& services, int32_t tournamentId,
                                                  GameServer::Common::Models::Shared::RunSettings runSettings,
                                                  int32_t highScore, int32_t roomsCleared,
                                                  std::optional<int32_t> coinRushMultiplier,
                                                  const std::vector<int32_t>& roomRewards,
                                                  Runtime::DateTime endDateTime) {
    if (!services.ToEventDefinition || !services.PrepareScoreEventRun || !services.PlayEventRun) {
        throw Runtime::InvalidOperationException("No run entry to start the run with.");
    }
    const std::string eventId = TournamentEventId(tournamentId);
    // Never fewer rooms than rewards.
    const int32_t rooms = std::max(runSettings.NumRooms.MaxValue(), static_cast<int32_t>(roomRewards.size()));
    // Both bounds get the same number, which fixes the length of the run: a maximum of 10 with 12
    // rewards gives 12 and 12, and a maximum of 15 with 12 rewards gives 15 and 15. This has to
    // come before the event definition is built from the settings.
    runSettings.NumRooms = decltype(runSettings.NumRooms)(rooms, rooms);

    std::shared_ptr<const Events::EventDefinition> definition = services.ToEventDefinition(runSettings, eventId);
    std::shared_ptr<Competitive::IAQBScoreSubmissionHandler> submission =
        services.ScoreSubmission ? services.ScoreSubmission() : nullptr;
    std::shared_ptr<GameStates::StartEventRunInfo> info =
        services.PrepareScoreEventRun(std::move(definition), std::move(submission));
    if (!info) throw Runtime::InvalidOperationException("The score run could not be prepared.");
    info->RunLeaveHandler = services.LeaveHandler ? services.LeaveHandler() : nullptr;

    if (auto monitor = services.PerformanceMonitor ? services.PerformanceMonitor() : nullptr) {
        monitor->StartMeasure("StartScoreEvent");
    }
    // Without a validator or a context the run still starts, just without these ids.
    if (auto context = info->RunValidator ? info->RunValidator->GetContext() : nullptr) {
        context->Ticket = Runtime::Guid();
        context->EventId = Runtime::Guid::Parse(eventId);
        // Services that did not go through the constructor may lack PlayerId; this fallback can
        // yield an empty id where the constructor's default would throw.
        context->PlayerId = services.PlayerId ? services.PlayerId() : LocalGameServerPlayerId();
    }
    info->Metadata["EndDate"] = endDateTime;
    info->Metadata["Type"] = static_cast<int32_t>(GameStates::EventRunType::ScoreEvent);
    info->Metadata["HighScore"] = highScore;
    info->Metadata["RoomsCleared"] = roomsCleared;
    info->Metadata["RoomRewards"] = roomRewards;
    // Without a multiplier this adds no key, so readers must treat it as optional.
    if (coinRushMultiplier) info->Metadata["CoinRushMultiplier"] = *coinRushMultiplier;
    // Comes last because it gives up info: the validation context and the metadata have to be
    // complete by now.
    services.PlayEventRun(std::move(info));
}

}  // namespace Brask::Tezra::ScoreTournament
