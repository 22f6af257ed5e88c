/*
 * Plays the tournament server from canned values, steered by a small data record that is read from
 * a text asset. Each query reads the record again and builds its answer from scratch; the record's
 * state decides whether a previous tournament or a season reward is included. The async methods
 * wait for nothing and record nothing, so a claim leaves the next answer as it was. Getters that
 * return references refill a member first, so a later call replaces what an earlier reference
 * shows. Starting a run is the exception: it goes to ScoreTournamentController's own
 * PlayTournamentRun, with a leave handler made here.
 */
#include "competitive/bootcamp/MockScoreTournamentController.h"

#include <exception>
#include <utility>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/MockScoreTournamentLeaveHandler.h"
#include "engine/Debug.h"
#include "player/controller/SocialManager.h"
#include "runtime/json/JsonRecord.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::ScoreTournament {

TEZRA_JSON_RECORD_IMPL(MockAQBData)

namespace {

namespace Models = GameServer::Common::Models;

// Takes the value by copy, because a coroutine keeps its by-value parameters in its own frame; the
// callers' locals are gone once they return. Error is left as constructed, so failures have to be
// built elsewhere, as SetTournamentScoreAsync does.
template <class T>
Runtime::Task<HttpResponse<T>> Answered(T value) {
    HttpResponse<T> response;
    response.Response = std::move(value);
    co_return response;
}

Models::Players::PublicPlayer MockPlayer(const std::string& id, const std::string& name) {
    Models::Players::PublicPlayer player;
    player.PlayerId = id;
    player.Name = name;
    Models::Players::ClientSettings settings;
    // Each mock player wears the local player's avatar; without the identity service the avatar
    // keeps its default.
    if (auto identity = ::ServiceLocator<Player::ILocalPlayerIdentity>::Service())
        settings.Avatar = identity->AvatarId();
    settings.Frame = 1;
    player.ClientSettings = settings;
    player.FlockPower = 1;
    player.LastSeason = 1;
    player.AutoGen = true;
    return player;
}

// The ids are \"1\" to \"3\" and the names the prefix plus the same number, for example \"Season
// player 2\". Unlike the daily board, no entry is given the local player's id.
Models::Tournaments::ScoreTournamentSeasonLeaderboard SeasonBoard(
    const Models::Tournaments::ScoreTournamentSeason& season, const std::string& namePrefix) {
    Models::Tournaments::ScoreTournamentSeasonLeaderboard board;
    board.Season = season;
    for (int32_t i = 1; i <= 3; ++i) {
        Models::Tournaments::ScoreTournamentSeasonEntry entry;
        entry.Player = MockPlayer(std::to_string(i), namePrefix + std::to_string(i));
        entry.SeasonXp = 1;
        board.TopPlayers.push_back(std::move(entry));
    }
    return board;
}

}  // namespace

MockAQBDataProvider::MockAQBDataProvider(LoadText load) : m_load(std::move(load)) {
    if (!m_load) {
        // The loader is looked up on each call and not at construction, so the provider can be
        // created before the loader is registered. A missing loader or asset gives nullopt, which
        // GetData turns into default data.
        m_load = []() -> std::optional<std::string> {
            auto loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
            if (!loader) return std::nullopt;
            auto asset = loader->Load<::Brask::Frameworks::Assets::TextAsset>(AssetName);
            if (!asset) return std::nullopt;
            return asset->Text();
        };
    }
}

// Never cached: each call runs m_load again, so two calls may see different data if the text
// changes between them. Missing text gives defaults silently, unreadable text gives defaults and a
// log line.
MockAQBData MockAQBDataProvider::GetData() const {
    std::optional<std::string> text = m_load();
    if (!text) return {};
    try {
        return Runtime::Json::Deserialize<MockAQBData>(*text);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[MockAQBDataProvider] Unreadable ") + AssetName + ": " + error.what());
        return {};
    }
}

// m_handle is an aliasing pointer: it owns only the dummy int but points at this controller.
// Releasing it therefore never deletes the controller, while weak pointers taken from it expire
// once the handle is destroyed along with its owner.
MockScoreTournamentController::MockScoreTournamentController(MockAQBDataProvider data,
                                                             ScoreTournamentController::Services runServices,
                                                             std::function<Runtime::DateTime()> today)
    : m_data(std::move(data)),
      m_runServices(std::move(runServices)),
      m_today(std::move(today)),
      m_handle(std::make_shared<int>(0), this) {
    if (!m_today) m_today = [] { return Runtime::DateTime::UtcNow(); };
}

// The switch decides, not the number: a multiplier in the data is ignored while
// useCoinRushMultiplier is off.
std::optional<int32_t> MockScoreTournamentController::Multiplier() const {
    const MockAQBData data = m_data.GetData();
    return data.useCoinRushMultiplier ? std::optional<int32_t>(data.coinRushMultiplier) : std::nullopt;
}

TournamentModels::ScoreTournamentSeason MockScoreTournamentController::BuildSeason() const {
    // Cutting off the time makes the season start at midnight, so it is already running at any
    // hour. With a clock at day 10, 15:30, it starts on day 10 at 0:00, ends on day 11, its grace
    // period ends on day 12 and its shop closes on day 13.
    const Runtime::DateTime today = m_today().Date();
    TournamentModels::ScoreTournamentSeason season;
    season.Id = 1;
    season.StartTime = today;
    season.EndTime = today.AddDays(1);
    season.GracePeriodEndTime = today.AddDays(2);
    season.SeasonShopCloseTime = today.AddDays(3);
    return season;
}

// Depends on neither the data nor the clock, so the seeds and limits are the same in each answer.
GameServer::Common::Models::Shared::RunSettings MockScoreTournamentController::BuildRunSettings() const {
    GameServer::Common::Models::Shared::RunSettings settings;
    settings.BaseSeed = 46;
    settings.TerrainSeeds = {326820437};
    settings.Difficulty = {2, 4};
    settings.NumRooms = {15, 15};
    settings.NumTNTsPerRoom = {1, 3};
    settings.NumPigsPerRoom = {7, 12};
    settings.MaxNumFloatingTowers = {0, 2};
    settings.PigList = "Randomize/PigLists/PigList_ClanEvent_Easy.txt";
    settings.SpellsAllowed = false;
    settings.CardsRefillAllowed = false;
    settings.Themes = {"Theme01", "Theme02", "Theme03", "Theme04", "Theme05",
                       "Theme06", "Theme07", "Theme08", "Theme09"};
    return settings;
}

TournamentHttp::ScoreTournamentResponse MockScoreTournamentController::BuildResponse() const {
    // Read once for the whole answer, so that the state and the multiplier come from the same
    // text. Calling Multiplier() here would read the data a second time.
    const MockAQBData data = m_data.GetData();
    const std::optional<int32_t> multiplier =
        data.useCoinRushMultiplier ? std::optional<int32_t>(data.coinRushMultiplier) : std::nullopt;
    const std::string me = m_runServices.PlayerId ? m_runServices.PlayerId() : LocalGameServerPlayerId();
    const TournamentModels::ScoreTournamentSeason season = BuildSeason();

    TournamentModels::ScoreTournamentLeaderboard current;
    TournamentModels::ScoreTournament& tournament = current.Tournament.emplace();
    tournament.Id = 1;
    tournament.SeasonId = 1;
    tournament.StartTime = season.StartTime;
    tournament.EndTime = season.StartTime.AddDays(1);
    // Only the season reward state shows the current tournament as completed; in the other states
    // it is still pending.
    tournament.Status = data.state == MockAQBState::SeasonRewards
                            ? TournamentModels::ScoreTournament::CompletedScoreTournamentStatus
                            : TournamentModels::ScoreTournament::PendingScoreTournamentStatus;
    // The local player has to stay first, because the player's own entries are taken from the
    // front of both lists below.
    const std::string ids[] = {me, "2", "3"};
    for (int32_t i = 0; i < 3; ++i) {
        TournamentModels::ScoreTournamentEntry entry;
        entry.Player = MockPlayer(ids[i], "Local Current Player " + std::to_string(i + 1));
        auto& attempt = entry.Attempt.emplace();
        // Places count from 1 in this list but from 0 in the local one. For i = 1 the attempt here
        // has place 2, while the local attempt has place 1 and score 10.
        attempt.PlayerPosition = i + 1;
        attempt.PlayerScore = 1;
        attempt.RewardableXp = 1;
        attempt.IsValid = true;
        auto& slot = entry.ScoreSlot.emplace();
        slot.MinPosition = 1;
        slot.MaxPosition = 1;
        slot.Points = 1;
        current.TopPlayers.push_back(std::move(entry));

        TournamentModels::LocalScoreTournamentEntry local;
        local.SetPlayerId(ids[i]);
        auto& localAttempt = local.Attempt.emplace();
        localAttempt.PlayerPosition = i;
        localAttempt.PlayerScore = i * 10;
        auto& reward = localAttempt.Reward.emplace();
        reward.Type = Models::Rewards::RewardType::EagleCoin;
        reward.Quantity = 10;
        localAttempt.RewardMultiplier = multiplier;
        current.LocalTopPlayers.push_back(std::move(local));
    }
    // Copied after the loop, when both lists are complete. Later changes to a list would not reach
    // these copies.
    current.PlayerEntry = current.TopPlayers.front();
    current.PlayerEntryInLocalLeaderboard = current.LocalTopPlayers.front();

    TournamentHttp::ScoreTournamentResponse response;
    response.CurrentLeaderboard = current;
    // The previous tournament is a copy of the current one, so its id 1 matches the reward's
    // TournamentId. In other states it stays empty.
    if (data.state == MockAQBState::TopPlayers || data.state == MockAQBState::DailyRewards) {
        auto& previous = response.PreviousTournament.emplace();
        previous.Leaderboard = current;
        auto& reward = previous.Reward.emplace();
        reward.TournamentId = 1;
        auto& attempt = reward.Attempt.emplace();
        attempt.PlayerPosition = 1;
        attempt.PlayerScore = 1;
        attempt.RewardableXp = 1;
        attempt.IsValid = true;
        auto& local = reward.LocalLeaderboardAttempt.emplace();
        local.PlayerPosition = 0;
        local.PlayerScore = 10;
    }
    response.RunSettings = BuildRunSettings();
    response.SeasonLeaderboard = SeasonBoard(season, "Season player ");
    // Both season boards are equal, down to season id 1, which is also the id the season reward
    // names.
    response.PreviousSeasonLeaderboard = response.SeasonLeaderboard;
    auto& localSeason = response.CurrentLocalSeasonTournamentLeaderboard.emplace();
    // Only the entries are kept; the season stored with this temporary board is dropped.
    localSeason.LocalSeasonLeaderboard = SeasonBoard(season, "Local Season Player ").TopPlayers;
    // The same condition as HasSeasonReward, so the flag and the reward agree as long as the data
    // does not change between the calls. The amounts repeat those of ClaimSeasonRewardsAsync; keep
    // the two in step.
    if (data.state == MockAQBState::SeasonRewards) {
        auto& reward = response.PreviousSeasonReward.emplace();
        reward.SeasonId = 1;
        reward.TotalXp = 1;
        reward.SeasonPosition = 1;
        reward.EagleCoins = 10;
    }
    return response;
}

// Places count from 0 and season XP runs 10, 20, 30. The player's own entry repeats the values of
// the first one, and all entries share one clan id, so the id does not tell them apart.
TournamentHttp::ScoreTournamentClanLeaderboardResponse MockScoreTournamentController::BuildClanLeaderboard() const {
    TournamentHttp::ScoreTournamentClanLeaderboardResponse board;
    for (int32_t i = 0; i < 3; ++i) {
        TournamentModels::ScoreTournamentClanLeaderboardEntry entry;
        entry.ClanId = Runtime::Guid(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        entry.SeasonId = i + 1;
        entry.SeasonXp = (i + 1) * 10;
        entry.Position = i;
        board.TopClans.push_back(std::move(entry));
    }
    auto& own = board.ClanEntry.emplace();
    own.ClanId = Runtime::Guid(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    own.SeasonId = 1;
    own.SeasonXp = 10;
    own.Position = 0;
    return board;
}

// Rebuilds the member on each call, even though the method is const. Copy the result if it must
// outlast the next call.
const std::optional<TournamentHttp::ScoreTournamentClanLeaderboardResponse>&
MockScoreTournamentController::ClanLeaderboard() const {
    m_clans = BuildClanLeaderboard();
    return m_clans;
}

const std::optional<TournamentModels::ScoreTournamentSeason>& MockScoreTournamentController::CurrentSeason() const {
    // A season held in m_season wins. The built one goes to a separate member, so m_season stays
    // empty and the next call builds again, following the clock into a new day.
    if (m_season) return m_season;
    m_builtSeason = BuildSeason();
    return m_builtSeason;
}

bool MockScoreTournamentController::HasSeasonReward() const {
    return m_data.GetData().state == MockAQBState::SeasonRewards;
}

// Each call replaces m_response, so references into an earlier answer, such as to its player
// lists, must not be kept across calls.
const std::optional<TournamentHttp::ScoreTournamentResponse>& MockScoreTournamentController::ScoreTournamentResponse()
    const {
    m_response = BuildResponse();
    return m_response;
}

// Claiming does not touch the data, so HasSeasonReward stays true afterwards and the reward can be
// claimed again.
Runtime::Task<HttpResponse<TournamentModels::ScoreTournamentSeasonReward>>
MockScoreTournamentController::ClaimSeasonRewardsAsync() {
    TournamentModels::ScoreTournamentSeasonReward reward;
    reward.SeasonId = 1;
    reward.TotalXp = 1;
    reward.SeasonPosition = 1;
    reward.EagleCoins = 10;
    return Answered(reward);
}

Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentRewardResponse>>
MockScoreTournamentController::ClaimTournamentRewardsAsync() {
    // Built only for its two season boards, so the claim answer shows the same standings as the
    // leaderboard answer.
    const TournamentHttp::ScoreTournamentResponse built = BuildResponse();
    TournamentHttp::ScoreTournamentRewardResponse reward;
    reward.OldXp = 1;
    reward.NewXp = 51;
    reward.EarnedCoins = 10;
    reward.NewCoins = 1;
    reward.RewardMultiplier = Multiplier();
    reward.SeasonLeaderboard = built.SeasonLeaderboard;
    reward.LocalSeasonLeaderboard = built.CurrentLocalSeasonTournamentLeaderboard;
    return Answered(reward);
}

Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentResponse>>
MockScoreTournamentController::GetTournamentLeaderboardsAsync() {
    // Leaves m_response alone, so a reference obtained from ScoreTournamentResponse() is not
    // changed by this call.
    return Answered(BuildResponse());
}

Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentStartRunResponse>>
MockScoreTournamentController::StartTournamentRunAsync() {
    TournamentHttp::ScoreTournamentStartRunResponse start;
    start.RoomsCleared = 2;
    start.RoomRewards = {1, 1, 1, 2, 2, 2};
    start.RewardMultiplier = Multiplier();
    return Answered(start);
}

// Both arguments are ignored: the answer is the same for any score. The data's error switch is the
// way to exercise a failed submission; then Error holds a default error and Response stays as
// constructed.
Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentScoreResponse>>
MockScoreTournamentController::SetTournamentScoreAsync(int32_t, GameServer::Common::Http::Clans::RunCompletionContext) {
    HttpResponse<TournamentHttp::ScoreTournamentScoreResponse> response;
    if (m_data.GetData().simulateErrorResponse) {
        response.Error = Online::DetailedErrorResponse{};
    } else {
        response.Response.PlayerEagleCoins = 100;
        response.Response.RewardedEagleCoins = 2;
        response.Response.RewardMultiplier = Multiplier();
        response.Response.RoomsClearedDelta = 0;
    }
    co_return response;
}

// The requested clan id is ignored, so asking for any clan gives the same board.
Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentClanLeaderboardResponse>>
MockScoreTournamentController::GetClanLeaderboardsAsync(std::optional<Runtime::Guid>) {
    return Answered(BuildClanLeaderboard());
}

void MockScoreTournamentController::StartTournamentRun(GameServer::Common::Models::Shared::RunSettings runSettings,
                                                       int32_t highScore, int32_t roomsCleared,
                                                       std::optional<int32_t> coinRushMultiplier,
                                                       const std::vector<int32_t>& roomRewards,
                                                       Runtime::DateTime endDateTime) {
    // A copy, so that setting the leave handler does not alter the services kept for later runs.
    ScoreTournamentController::Services services = m_runServices;
    // Holds the controller weakly, since the run may still keep this callback after the controller
    // is gone. The services are located when the callback is invoked, not when the run starts.
    services.LeaveHandler = [weak = std::weak_ptr<IScoreTournamentController>(m_handle),
                             endDateTime]() -> std::shared_ptr<GameStates::IRunLeaveHandler> {
        MockScoreTournamentLeaveHandler::Services leave;
        leave.EventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
        leave.UICore = ::ServiceLocator<UI::IUICore>::Service();
        leave.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
        // The event manager and the server time are required here; a missing UI core does not stop
        // the handler from being made.
        if (!leave.EventManager || !leave.ServerTime) {
            Engine::Debug::LogError(
                "[MockScoreTournamentController] No event manager or server time: the run has no leave handler.");
            return nullptr;
        }
        return std::make_shared<MockScoreTournamentLeaveHandler>(weak, endDateTime, std::move(leave));
    };
    ScoreTournamentController::PlayTournamentRun(services, 1, std::move(runSettings), highScore, roomsCleared,
                                                 coinRushMultiplier, roomRewards, endDateTime);
}

}  // namespace Brask::Tezra::ScoreTournament
