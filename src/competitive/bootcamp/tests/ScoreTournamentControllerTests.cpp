/*
 * Exercises ScoreTournamentController and ScoreTournamentLeaveHandler against scripted fakes. The
 * fixture gives the controller a server whose answers are optional values, plus callbacks that
 * record what reaches the player record, the run start and the performance monitor. A typical test
 * fetches a leaderboard to fill the controller's cache, performs a claim, run start or post, then
 * compares the cache with the recorded effects. Requests finish without suspending, so results can
 * be read straight away. The leave handler tests need only an event manager and a fake UI, and
 * check when the request for the lobby state is sent.
 */
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "competitive/bootcamp/ScoreTournamentLeaveHandler.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "game/ports/competitive/ScoreSubmission.h"
#include "player/sections/events/core/config/EventDefinition.h"
#include "runtime/Exception.h"
#include "server/client/gateway/AqbClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "bootstrap/ports/run/RunServices.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "ui/core/IUICore.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/SocialManager.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

using GatewayClient = Gateway::Clients::Tournament::IAqbClient;
using Commons::ApiGateway::Tournament::IAqbClient;
namespace ScoreTournamentControllerTestsModels = TournamentModels;
using TournamentHttp::ScoreTournamentClanLeaderboardResponse;
using TournamentHttp::ScoreTournamentResponse;
using TournamentHttp::ScoreTournamentRewardResponse;
using TournamentHttp::ScoreTournamentScoreRequest;
using TournamentHttp::ScoreTournamentScoreResponse;
using TournamentHttp::ScoreTournamentStartRunResponse;

template <class T>
Runtime::Task<T> Answer(std::optional<T> answer) {
    // The co_return below makes this function a coroutine, so the throw happens inside its body
    // and ends up in the task instead of escaping at the call. The controller tests rely on that
    // to see a failed request, and they find this text in the error message.
    if (!answer) throw Runtime::InvalidOperationException("connection lost");
    co_return *answer;
}

// Scripted server: an unset answer fails the request.
class FakeServer final : public GatewayClient, public IAqbClient {
public:
    // These answers stay in place until a test changes them, so one value can serve several
    // requests. Resetting one in the middle of a test simulates a connection that drops after an
    // earlier success.
    std::optional<ScoreTournamentResponse> leaderboard;
    std::optional<ScoreTournamentRewardResponse> claim;
    std::optional<ScoreTournamentControllerTestsModels::ScoreTournamentSeasonReward> seasonClaim;
    std::optional<ScoreTournamentClanLeaderboardResponse> clanBoard;
    std::optional<ScoreTournamentStartRunResponse> start;
    std::optional<ScoreTournamentScoreResponse> score;
    // Logs the clan leaderboard, run start and score requests. Tournament leaderboard fetches and
    // claims are not logged, so a preceding Fetch adds nothing to the list a test compares.
    std::vector<std::string> calls;
    std::optional<ScoreTournamentScoreRequest> postedScore;

    Runtime::Task<ScoreTournamentResponse> GetLeaderboardAsync() override { return Answer(leaderboard); }
    Runtime::Task<ScoreTournamentRewardResponse> ClaimRewardsAsync() override { return Answer(claim); }
    Runtime::Task<ScoreTournamentControllerTestsModels::ScoreTournamentSeasonReward> GetSeasonRewardsAsync() override {
        // Fails the test on contact: season rewards are expected to be collected through the claim
        // request below, which shares the same scripted answer.
        ADD_FAILURE() << "not used by the controller";
        return Answer(seasonClaim);
    }
    Runtime::Task<ScoreTournamentControllerTestsModels::ScoreTournamentSeasonReward> ClaimSeasonRewardsAsync()
        override {
        return Answer(seasonClaim);
    }
    Runtime::Task<ScoreTournamentClanLeaderboardResponse> GetClanLeaderboardsAsync() override {
        calls.push_back("clanlb");
        return Answer(clanBoard);
    }
    Runtime::Task<ScoreTournamentClanLeaderboardResponse> GetClanLeaderboardsAsync(Runtime::Guid clanId) override {
        // The id is part of the entry, so the log shows which of the two overloads was chosen and
        // for which clan.
        calls.push_back("clanlb/" + clanId.ToString());
        return Answer(clanBoard);
    }
    Runtime::Task<ScoreTournamentStartRunResponse> StartRunAsync(int32_t tournamentId) override {
        calls.push_back("start/" + std::to_string(tournamentId));
        return Answer(start);
    }
    Runtime::Task<ScoreTournamentScoreResponse> SetScoreAsync(std::optional<ScoreTournamentScoreRequest> r) override {
        calls.push_back("score");
        // Stored before the answer is produced, so the request can be inspected even if the post
        // is scripted to fail.
        postedScore = r;
        return Answer(score);
    }
};

class FakeProvider final : public Online::IApiGatewayClientProvider<GatewayClient> {
public:
    explicit FakeProvider(std::shared_ptr<FakeServer> server) : m_server(std::move(server)) {}
    // Hands out the same object that the guarded client callback returns, so both routes to the
    // server see one script and one call log.
    std::shared_ptr<GatewayClient> GetClient() override { return m_server; }

private:
    std::shared_ptr<FakeServer> m_server;
};

// Stands in for the player's saved state. The -1 defaults mark values that were not written, which
// lets the failed claim test tell "untouched" from "set to 0".
struct PlayerRecord {
    int32_t xp = -1;
    int32_t lastSeason = -1;
    int32_t coins = -1;
    std::vector<int32_t> claimedSeasons;
};

ScoreTournamentControllerTestsModels::ScoreTournamentSeason Season(int32_t id) {
    ScoreTournamentControllerTestsModels::ScoreTournamentSeason season;
    season.Id = id;
    return season;
}

ScoreTournamentControllerTestsModels::ScoreTournamentEntry ScoreTournamentControllerTestsEntry(
    const std::string& playerId, int32_t xp) {
    ScoreTournamentControllerTestsModels::ScoreTournamentEntry entry;
    entry.Player.emplace();
    entry.Player->PlayerId = playerId;
    entry.Player->ScoreTournamentXp = xp;
    return entry;
}

// Builds the answer most tests start from: a current tournament, a season and a previous
// tournament still waiting to be claimed. It has no previous season reward and no local season
// list, so tests that need a season reward add it themselves.
ScoreTournamentResponse Leaderboard(int32_t tournamentId, int32_t seasonId) {
    ScoreTournamentResponse response;
    response.CurrentLeaderboard.emplace();
    response.CurrentLeaderboard->Tournament.emplace();
    response.CurrentLeaderboard->Tournament->Id = tournamentId;
    // Tests index into this list: position 0 is "other" with 5 XP, position 1 is "me" with 7 XP,
    // and "me" is also the fixture's default player id.
    response.CurrentLeaderboard->TopPlayers = {ScoreTournamentControllerTestsEntry("other", 5),
                                               ScoreTournamentControllerTestsEntry("me", 7)};
    response.SeasonLeaderboard.emplace();
    response.SeasonLeaderboard->Season = Season(seasonId);
    response.PreviousTournament.emplace();
    return response;
}

// Finishes at once without data. The run start test cares only about which handler object was
// passed along, not about what it does.
class NoSubmission final : public Competitive::IAQBScoreSubmissionHandler {
public:
    Runtime::Task<std::optional<Competitive::AQBScoreSubmissionData>> HandleScoreSubmission(
        std::shared_ptr<GameStates::StartEventRunInfo>) override {
        co_return std::nullopt;
    }
};

class Measures final : public Analytics::IPerformanceMonitor {
public:
    std::vector<std::string> started;
    void StartMeasure(const std::string& name) override { started.push_back(name); }
    void StartIODiagnostics() override {}
};

// The service callbacks capture this, so a fixture must stay where it was built and outlive each
// controller made from MakeServices().
struct ScoreTournamentControllerTestsFixture {
    std::shared_ptr<FakeServer> server = std::make_shared<FakeServer>();
    PlayerRecord player;
    std::string playerId = "me";
    // The run start's services record what they were given.
    std::vector<GameServer::Common::Models::Shared::RunSettings> recipes;
    std::vector<std::string> recipeIds;
    std::vector<std::shared_ptr<Competitive::IAQBScoreSubmissionHandler>> preparedWith;
    std::shared_ptr<Competitive::IAQBScoreSubmissionHandler> submission = std::make_shared<NoSubmission>();
    std::shared_ptr<GameStates::IRunLeaveHandler> leaveHandler = std::make_shared<GameStates::IRunLeaveHandler>();
    std::shared_ptr<Measures> measures = std::make_shared<Measures>();
    std::shared_ptr<RunValidation::Common::RunValidationClientContext> validation =
        std::make_shared<RunValidation::Common::RunValidationClientContext>();
    std::vector<std::shared_ptr<GameStates::StartEventRunInfo>> runs;
    // Last on purpose: MakeServices() reads the server pointer immediately, and the callbacks
    // touch the other members whenever the controller calls them. It is also destroyed first,
    // while those members still exist.
    ScoreTournamentController controller{MakeServices()};

    // Can be called again to obtain a second set of services that records into the same fixture.
    // Tests use this to blank out one service and build their own controller.
    ScoreTournamentController::Services MakeServices() {
        ScoreTournamentController::Services services;
        services.AqbClient = std::make_shared<FakeProvider>(server);
        services.HttpResponseFactory = std::make_shared<Online::HttpResponseFactory>();
        // The fake implements both client interfaces, so this is a plain upcast to the second one.
        services.GuardedClient = [this] { return std::static_pointer_cast<IAqbClient>(server); };
        // XP and last season arrive together in one call, so the record cannot show one updated
        // without the other.
        services.SetFrameXpAndLastSeason = [this](int32_t xp, int32_t season) {
            player.xp = xp;
            player.lastSeason = season;
        };
        services.SetEagleCoins = [this](int32_t coins) { player.coins = coins; };
        services.OnSeasonRewardClaimed =
            [this](const ScoreTournamentControllerTestsModels::ScoreTournamentSeasonReward& reward) {
                player.claimedSeasons.push_back(reward.SeasonId);
                // Adds to the balance, whereas SetEagleCoins above replaces it. A season claim
                // reports the coins gained; a daily claim reports the new total.
                player.coins += reward.EagleCoins;
            };
        // Reads the field on each call, so a test may change playerId after the controller has
        // been built.
        services.PlayerId = [this] { return playerId; };
        services.ToEventDefinition = [this](const GameServer::Common::Models::Shared::RunSettings& settings,
                                            const std::string& eventId) {
            // Records the settings as the controller passes them on, which is after it has fixed
            // the room count.
            recipes.push_back(settings);
            recipeIds.push_back(eventId);
            auto definition = std::make_shared<Events::EventDefinition>();
            // The id travels from here through the definition into the run info, so a run can be
            // traced back to its tournament.
            definition->EventId = eventId;
            return std::shared_ptr<const Events::EventDefinition>(definition);
        };
        services.PrepareScoreEventRun = [this](std::shared_ptr<const Events::EventDefinition> definition,
                                               std::shared_ptr<Competitive::IAQBScoreSubmissionHandler> with) {
            preparedWith.push_back(std::move(with));
            auto info = std::make_shared<GameStates::StartEventRunInfo>();
            info->EventId = definition->EventId;
            info->EventType = GameStates::EventRunType::ScoreEvent;
            // The validator is new for each run but wraps the fixture's one validation context,
            // which is how a test can inspect the ticket, event id and player id after a run
            // start.
            info->RunValidator = std::make_shared<RunValidation::Common::SimpleRunValidationManager>(validation, 2);
            return info;
        };
        services.ScoreSubmission = [this] { return submission; };
        services.LeaveHandler = [this] { return leaveHandler; };
        services.PerformanceMonitor = [this] {
            return std::static_pointer_cast<Analytics::IPerformanceMonitor>(measures);
        };
        // The run is only recorded, not played, so its metadata stays available for inspection.
        services.PlayEventRun = [this](std::shared_ptr<GameStates::StartEventRunInfo> info) { runs.push_back(info); };
        return services;
    }

    // Requires a task that is already complete, which holds because the fakes answer without
    // suspending. It is static so that it can be used without naming a fixture object.
    template <class T>
    static T Run(Runtime::Task<T> task) {
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // Fills the controller's cache through the real fetch path instead of the setter, so the
    // current tournament id and season are set as well. The scripted answer remains on the server
    // afterwards, so a test that wants the next fetch to fail has to reset it.
    void Fetch(int32_t tournamentId, int32_t seasonId) {
        server->leaderboard = Leaderboard(tournamentId, seasonId);
        ASSERT_TRUE(Run(controller.GetTournamentLeaderboardsAsync()).IsSuccessful());
    }
};

TEST(ScoreTournamentController, TournamentEventIdIsTheIdInTheFirstComponent) {
    // The id becomes the first 32-bit group of the Guid, printed as eight hex digits: 42 is 0x2a,
    // hence 0000002a, and the other groups stay zero.
    EXPECT_EQ(ScoreTournamentController::TournamentEventId(42), "0000002a-0000-0000-0000-000000000000");
    EXPECT_EQ(ScoreTournamentController::TournamentEventId(0), "00000000-0000-0000-0000-000000000000");
}

TEST(ScoreTournamentController, FetchCachesOnSuccessAndAFailureChangesNothing) {
    ScoreTournamentControllerTestsFixture f;
    EXPECT_FALSE(f.controller.ScoreTournamentResponse().has_value());
    f.Fetch(12, 3);
    EXPECT_EQ(f.controller.CurrentTournamentId(), 12);
    ASSERT_TRUE(f.controller.CurrentSeason().has_value());
    EXPECT_EQ(f.controller.CurrentSeason()->Id, 3);
    ASSERT_TRUE(f.controller.ScoreTournamentResponse().has_value());

    // From here the fetch fails. The controller turns the exception into an unsuccessful response
    // that keeps its message, so callers check IsSuccessful() and need no try block.
    f.server->leaderboard.reset();
    auto failed = ScoreTournamentControllerTestsFixture::Run(f.controller.GetTournamentLeaderboardsAsync());
    EXPECT_FALSE(failed.IsSuccessful());
    ASSERT_TRUE(failed.Error.has_value());
    EXPECT_EQ(failed.Error->message, "connection lost");
    // Tournament 12 and season 3 come from the earlier success: a failed fetch must leave the id,
    // the season and the cached response as they were.
    EXPECT_EQ(f.controller.CurrentTournamentId(), 12);
    EXPECT_EQ(f.controller.CurrentSeason()->Id, 3);
    ASSERT_TRUE(f.controller.ScoreTournamentResponse().has_value());
    EXPECT_EQ(f.controller.ScoreTournamentResponse()->CurrentLeaderboard->Tournament->Id, 12);

    // The run calls use the fetched tournament's id.
    f.server->start.emplace();
    EXPECT_TRUE(ScoreTournamentControllerTestsFixture::Run(f.controller.StartTournamentRunAsync()).IsSuccessful());
    EXPECT_EQ(f.server->calls.back(), "start/12");
}

TEST(ScoreTournamentController, HasSeasonRewardNeedsACachedAnswerWithAReward) {
    ScoreTournamentControllerTestsFixture f;
    // Nothing has been fetched yet, and the query has to cope with an empty cache.
    EXPECT_FALSE(f.controller.HasSeasonReward());
    auto response = Leaderboard(1, 1);
    f.server->leaderboard = response;
    ScoreTournamentControllerTestsFixture::Run(f.controller.GetTournamentLeaderboardsAsync());
    // A cached response alone is not enough; it must also contain a previous season reward.
    EXPECT_FALSE(f.controller.HasSeasonReward());
    response.PreviousSeasonReward.emplace();
    // The setter replaces the cache directly, without a request, and passing nullopt further down
    // empties it again.
    f.controller.SetScoreTournamentResponse(response);
    EXPECT_TRUE(f.controller.HasSeasonReward());
    f.controller.SetScoreTournamentResponse(std::nullopt);
    EXPECT_FALSE(f.controller.HasSeasonReward());
}

TEST(ScoreTournamentController, StartTournamentRunFixesTheRoomCountAndClearsTheCache) {
    struct Case {
        size_t rewards;
        int32_t expectedRooms;
    };
    // The recipe allows 4 to 5 rooms. Six rewards raise the count to 6 so that each has a room;
    // with three or none, the count settles on the range's maximum of 5.
    for (const Case c : {Case{6, 6}, Case{3, 5}, Case{0, 5}}) {
        ScoreTournamentControllerTestsFixture f;
        f.Fetch(42, 1);
        GameServer::Common::Models::Shared::RunSettings settings;
        settings.NumRooms = decltype(settings.NumRooms)(4, 5);
        // Parentheses select the count constructor: Case{6, 6} gives six rewards of 3 each, and
        // Case{0, 5} gives an empty list.
        const std::vector<int32_t> rewards(c.rewards, 3);
        const auto end = Runtime::DateTime(2026, 3, 2, 0, 0, 0, Runtime::DateTimeKind::Utc);
        f.controller.StartTournamentRun(settings, 900, 2, std::nullopt, rewards, end);

        // Starting a run makes the cached leaderboard stale, so it is dropped.
        EXPECT_FALSE(f.controller.ScoreTournamentResponse().has_value()) << c.rewards;
        ASSERT_EQ(f.recipes.size(), 1u);
        // Minimum and maximum must both equal the expected count. A range left open would let the
        // run end up with a room count that does not fit the rewards.
        EXPECT_EQ(f.recipes.front().NumRooms.MinValue(), c.expectedRooms) << c.rewards;
        EXPECT_EQ(f.recipes.front().NumRooms.MaxValue(), c.expectedRooms) << c.rewards;
        // The run still gets the id of tournament 42, although the cached response is gone by the
        // time the call returns.
        EXPECT_EQ(f.recipeIds.front(), "0000002a-0000-0000-0000-000000000000");
        ASSERT_EQ(f.runs.size(), 1u);
        const GameStates::Metadata& metadata = f.runs.front()->Metadata;
        // The lookup is typed and yields a pointer, so this check has to stop the test before the
        // next line dereferences it. An empty reward list is still stored under its key.
        ASSERT_NE(GameStates::TryGetMetadata<std::vector<int32_t>>(metadata, "RoomRewards"), nullptr);
        EXPECT_EQ(*GameStates::TryGetMetadata<std::vector<int32_t>>(metadata, "RoomRewards"), rewards);
        EXPECT_EQ(metadata.count("CoinRushMultiplier"), 0u) << "no coin rush, no key";

        // Only the next successful fetch fills the cache again.
        f.server->leaderboard.reset();
        ScoreTournamentControllerTestsFixture::Run(f.controller.GetTournamentLeaderboardsAsync());
        EXPECT_FALSE(f.controller.ScoreTournamentResponse().has_value());
        f.Fetch(43, 1);
        EXPECT_TRUE(f.controller.ScoreTournamentResponse().has_value());
    }
}

TEST(ScoreTournamentController, StartTournamentRunPlaysAPreparedScoreRunWithItsContextAndMetadata) {
    ScoreTournamentControllerTestsFixture f;
    f.Fetch(42, 1);
    // Differs from the id the fixture was built with, which shows that the player id is looked up
    // at run start and not remembered from construction.
    f.playerId = "player-7";
    const auto end = Runtime::DateTime(2026, 3, 2, 0, 0, 0, Runtime::DateTimeKind::Utc);
    // Plants a ticket as if left over from an earlier run. Starting a new run must clear it, or
    // the new run would be validated under the old ticket.
    f.validation->Ticket = Runtime::Guid::NewGuid();
    f.controller.StartTournamentRun({}, 900, 2, 3, {1, 2}, end);

    ASSERT_EQ(f.runs.size(), 1u);
    const auto& run = *f.runs.front();
    // The run's post-run popups submit through this run's score submission.
    ASSERT_EQ(f.preparedWith.size(), 1u);
    EXPECT_EQ(f.preparedWith.front(), f.submission);
    // The same leave handler object has to be attached to the run, because that is what takes the
    // player back to the lobby afterwards.
    EXPECT_EQ(run.RunLeaveHandler, f.leaveHandler);
    EXPECT_EQ(f.measures->started, std::vector<std::string>{"StartScoreEvent"});
    EXPECT_EQ(f.validation->Ticket, Runtime::Guid());
    // The validation context and the event definition must agree on the event id: both are the
    // Guid form of tournament 42.
    EXPECT_EQ(f.validation->EventId.ToString(), "0000002a-0000-0000-0000-000000000000");
    EXPECT_EQ(f.validation->PlayerId, "player-7");
    const GameStates::Metadata& metadata = run.Metadata;
    // The key and type matter beyond this test: the score submission handler looks for a DateTime
    // under "EndDate" and does not send a run without one.
    ASSERT_NE(GameStates::TryGetMetadata<Runtime::DateTime>(metadata, "EndDate"), nullptr);
    EXPECT_EQ(*GameStates::TryGetMetadata<Runtime::DateTime>(metadata, "EndDate"), end);
    struct IntKey {
        const char* key;
        int32_t value;
    };
    // With a coin rush the multiplier of 3 is stored, while the previous test checks that the key
    // is absent when none is given. Putting the key in the failure text shows which entry was
    // wrong.
    for (const IntKey k :
         {IntKey{"Type", 2}, IntKey{"HighScore", 900}, IntKey{"RoomsCleared", 2}, IntKey{"CoinRushMultiplier", 3}}) {
        const int32_t* value = GameStates::TryGetMetadata<int32_t>(metadata, k.key);
        ASSERT_NE(value, nullptr) << k.key;
        EXPECT_EQ(*value, k.value) << k.key;
    }
}

TEST(ScoreTournamentController, AMissingRunServiceFailsTheRunStartAndKeepsTheCache) {
    ScoreTournamentControllerTestsFixture f;
    f.Fetch(42, 1);
    auto services = f.MakeServices();
    // Takes away one required service. The controller built from this set has its own cache, so
    // that is filled through the setter before the run start.
    services.PrepareScoreEventRun = nullptr;
    ScoreTournamentController controller{std::move(services)};
    controller.SetScoreTournamentResponse(f.controller.ScoreTournamentResponse());
    // The failure has to come before the cache is cleared and before anything is played, so that a
    // run that could not start leaves the leaderboard usable.
    EXPECT_THROW(controller.StartTournamentRun({}, 0, 0, std::nullopt, {}, Runtime::DateTime::UnixEpoch()),
                 Runtime::InvalidOperationException);
    EXPECT_TRUE(controller.ScoreTournamentResponse().has_value());
    EXPECT_TRUE(f.runs.empty());
}

TEST(ScoreTournamentLeaveHandler, LeavingOpensTheLobbyWithItsStateInfo) {
    auto events = std::make_shared<GameStates::EventManager>();
    std::vector<GameStateChangeEventArgs> sent;
    auto key = events->RegisterHandler<GameStateChangeEventArgs>(
        [&sent](const GameStateChangeEventArgs& change) { sent.push_back(change); });
    auto lobby = std::make_shared<::StateInfo>();
    // A null UI is accepted and means there is no loading screen to wait for, so leaving completes
    // within the call.
    ScoreTournamentLeaveHandler handler(events, nullptr, lobby);
    auto leave = handler.OnLeaveAsync(std::make_shared<Run::StartRunInfo>());
    ASSERT_TRUE(leave.has_value());
    EXPECT_TRUE(leave->IsCompletedSuccessfully());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().RequestedState(), Code::System::GameState::DailyScoreChallengeLobby);
    // Compares pointers: the lobby must receive the very state object given to the constructor.
    EXPECT_EQ(sent.front().StateInfo(), lobby);
    // The handler holds a reference to the local list, so it is removed before that list goes
    // away.
    events->RemoveHandler<GameStateChangeEventArgs>(key);
    // The event manager, unlike the UI, is mandatory, and its absence is reported at construction
    // instead of when the player leaves.
    EXPECT_THROW(ScoreTournamentLeaveHandler(nullptr, nullptr, lobby), Runtime::ArgumentNullException);
}

TEST(ScoreTournamentLeaveHandler, TheLobbyOpensOnlyOnceTheRunsLoadingScreenCovers) {
    auto events = std::make_shared<GameStates::EventManager>();
    int sent = 0;
    auto key = events->RegisterHandler<GameStateChangeEventArgs>([&sent](const GameStateChangeEventArgs&) { ++sent; });
    auto ui = std::make_shared<UI::Testing::FakeUICore>();
    // Makes the fake's loading screen wait until SetResult is called below, so the moment before
    // it covers the screen can be examined.
    ui->loading.emplace();
    ScoreTournamentLeaveHandler handler(events, ui, std::make_shared<::StateInfo>());
    auto run = std::make_shared<Run::StartRunInfo>();
    run->ChapterSettings = std::make_shared<Saga::ChapterDefinition>();

    auto leave = handler.OnLeaveAsync(run);
    ASSERT_TRUE(leave.has_value());
    ASSERT_EQ(ui->loadingScreens.size(), 1u);
    // The loading screen belongs to the run being left, so it is shown with that run's chapter.
    EXPECT_EQ(ui->loadingScreens.front().chapter, run->ChapterSettings);
    // Nothing may be sent yet: opening the lobby now would show the change of state before the
    // screen is covered.
    EXPECT_EQ(sent, 0);
    EXPECT_FALSE(leave->IsCompleted());

    // The rest of the leave runs inside this call, which is why completion and the single event
    // can be checked right after it.
    ui->loading->SetResult();
    EXPECT_TRUE(leave->IsCompletedSuccessfully());
    EXPECT_EQ(sent, 1);
    events->RemoveHandler<GameStateChangeEventArgs>(key);
}

TEST(ScoreTournamentController, DailyClaimUpdatesSeasonListsAndPlayerRecord) {
    ScoreTournamentControllerTestsFixture f;
    // Starts in season 1 while the claim answers with season 2, so the checks below can tell an
    // updated season from a kept one.
    f.Fetch(5, 1);
    ScoreTournamentRewardResponse reward;
    reward.NewXp = 51;
    reward.NewCoins = 130;
    reward.SeasonLeaderboard.emplace();
    reward.SeasonLeaderboard->Season = Season(2);
    reward.LocalSeasonLeaderboard.emplace();
    f.server->claim = reward;

    EXPECT_TRUE(ScoreTournamentControllerTestsFixture::Run(f.controller.ClaimTournamentRewardsAsync()).IsSuccessful());
    EXPECT_EQ(f.controller.CurrentSeason()->Id, 2);
    const auto& cached = *f.controller.ScoreTournamentResponse();
    // Clearing the previous tournament is what marks the daily reward as collected in the cache.
    EXPECT_FALSE(cached.PreviousTournament.has_value());
    EXPECT_EQ(cached.SeasonLeaderboard->Season->Id, 2);
    // The claim calls this list LocalSeasonLeaderboard; the cache holds it under a different name,
    // and the fetched response did not have it.
    EXPECT_TRUE(cached.CurrentLocalSeasonTournamentLeaderboard.has_value());
    EXPECT_EQ(f.player.xp, 51);
    EXPECT_EQ(f.player.lastSeason, 2);
    EXPECT_EQ(f.player.coins, 130);
    EXPECT_EQ(cached.CurrentLeaderboard->TopPlayers[0].Player->ScoreTournamentXp, 5);
    // The local player's own entry is patched in place, from 7 to 51, so the list shows the new XP
    // without another fetch. The entry of "other" stays at 5.
    EXPECT_EQ(cached.CurrentLeaderboard->TopPlayers[1].Player->ScoreTournamentXp, 51);
}

TEST(ScoreTournamentController, DailyClaimOutsideTheTopPlayersOrWithoutACacheStillRewards) {
    for (const bool cached : {true, false}) {
        ScoreTournamentControllerTestsFixture f;
        // Matches neither leaderboard entry, so there is nothing to patch; the reward itself must
        // still be applied.
        f.playerId = "absent";
        if (cached) f.Fetch(5, 1);
        ScoreTournamentRewardResponse reward;
        reward.NewXp = 20;
        reward.NewCoins = 40;
        reward.SeasonLeaderboard.emplace();
        reward.SeasonLeaderboard->Season = Season(4);
        f.server->claim = reward;
        EXPECT_TRUE(
            ScoreTournamentControllerTestsFixture::Run(f.controller.ClaimTournamentRewardsAsync()).IsSuccessful());
        // Holds without a cache too, so the current season is kept up to date even when there is
        // no cached response to hold it.
        EXPECT_EQ(f.controller.CurrentSeason()->Id, 4) << cached;
        EXPECT_EQ(f.player.xp, 20) << cached;
        EXPECT_EQ(f.player.lastSeason, 4) << cached;
        EXPECT_EQ(f.player.coins, 40) << cached;
        // A claim updates an existing cache but does not create one: its answer contains only part
        // of what a leaderboard response holds.
        EXPECT_EQ(f.controller.ScoreTournamentResponse().has_value(), cached);
        if (cached) {
            const auto& players = f.controller.ScoreTournamentResponse()->CurrentLeaderboard->TopPlayers;
            EXPECT_EQ(players[0].Player->ScoreTournamentXp, 5);
            EXPECT_EQ(players[1].Player->ScoreTournamentXp, 7);
        }
    }
}

// Returns the id used in the leaderboard entries, so a match through this service changes the XP
// of "me".
class LocatedIdentity final : public Player::ILocalPlayerIdentity {
public:
    std::string PlayerId() override { return "me"; }
    std::optional<std::string> GetName() override { return std::nullopt; }
    int32_t AvatarId() override { return 0; }
};

// Its customer id matches no entry. If the controller used it to find the player, the XP would
// stay at 7 and the test would notice.
class LocatedCustomer final : public Player::IPlayerController {
public:
    std::string CustomerId() const override { return "customer-of-me"; }
    std::shared_ptr<Player::IGameCardRepository> CardRepository() override { return nullptr; }
};

// Without a given id the controller finds the local player in the leaderboards by the game
// server's id, never by the account's customer id; with no player at all the claim fails loudly.
TEST(ScoreTournamentController, TheLocatedPlayerIsTheGameServersPlayer) {
    ScoreTournamentControllerTestsFixture f;
    ScoreTournamentController::Services services = f.MakeServices();
    // An empty callback makes the controller fall back to the services registered in the service
    // locator.
    services.PlayerId = nullptr;
    ScoreTournamentController controller{std::move(services)};
    f.server->leaderboard = Leaderboard(5, 1);
    ASSERT_TRUE(ScoreTournamentControllerTestsFixture::Run(controller.GetTournamentLeaderboardsAsync()).IsSuccessful());
    ScoreTournamentRewardResponse reward;
    // No season leaderboard is set in this answer, and the claim is still expected to succeed.
    reward.NewXp = 51;
    f.server->claim = reward;

    ::ServiceLocator<Player::ILocalPlayerIdentity>::SetService(std::make_shared<LocatedIdentity>());
    ::ServiceLocator<Player::IPlayerController>::SetService(std::make_shared<LocatedCustomer>());
    // The result is stored instead of checked on the spot, so that the identity is unregistered
    // before the assertions. The locator is shared by the whole process, and a leftover service
    // would reach other tests.
    const bool claimed =
        ScoreTournamentControllerTestsFixture::Run(controller.ClaimTournamentRewardsAsync()).IsSuccessful();
    ::ServiceLocator<Player::ILocalPlayerIdentity>::SetService(nullptr);
    EXPECT_TRUE(claimed);
    EXPECT_EQ(controller.ScoreTournamentResponse()->CurrentLeaderboard->TopPlayers[1].Player->ScoreTournamentXp, 51);

    // Now only the customer service is registered. The server still has its scripted answer, so
    // the fault comes from looking up the player and not from the request.
    auto noPlayer = controller.ClaimTournamentRewardsAsync();
    ::ServiceLocator<Player::IPlayerController>::SetService(nullptr);
    ASSERT_TRUE(noPlayer.IsCompleted());
    // A failed request comes back as an unsuccessful response, but a player that cannot be
    // determined faults the task, so it cannot be mistaken for a connection problem.
    ASSERT_TRUE(noPlayer.IsFaulted());
    bool caught = false;
    try {
        std::rethrow_exception(noPlayer.Exception());
    } catch (const Runtime::AggregateException& aggregate) {
        caught = true;
        EXPECT_THROW(std::rethrow_exception(aggregate.InnerException()), Runtime::InvalidOperationException);
    }
    EXPECT_TRUE(caught);
}

TEST(ScoreTournamentController, FailedClaimsChangeNothing) {
    ScoreTournamentControllerTestsFixture f;
    f.Fetch(5, 1);
    // Works on a copy and puts it back through the setter, so that both a daily and a season
    // reward are pending when the claims fail.
    auto withReward = *f.controller.ScoreTournamentResponse();
    withReward.PreviousSeasonReward.emplace();
    f.controller.SetScoreTournamentResponse(withReward);

    EXPECT_FALSE(ScoreTournamentControllerTestsFixture::Run(f.controller.ClaimTournamentRewardsAsync()).IsSuccessful());
    EXPECT_FALSE(ScoreTournamentControllerTestsFixture::Run(f.controller.ClaimSeasonRewardsAsync()).IsSuccessful());
    // Both rewards stay claimable after the failure, so the player can try again.
    EXPECT_TRUE(f.controller.ScoreTournamentResponse()->PreviousTournament.has_value());
    EXPECT_TRUE(f.controller.HasSeasonReward());
    EXPECT_EQ(f.controller.CurrentSeason()->Id, 1);
    // Still -1, so the callbacks that write the player record did not run.
    EXPECT_EQ(f.player.xp, -1);
    EXPECT_EQ(f.player.coins, -1);
    EXPECT_TRUE(f.player.claimedSeasons.empty());
}

TEST(ScoreTournamentController, SeasonClaimClearsTheRewardAndAddsItsCoins) {
    ScoreTournamentControllerTestsFixture f;
    f.Fetch(5, 1);
    auto withReward = *f.controller.ScoreTournamentResponse();
    withReward.PreviousSeasonReward.emplace();
    f.controller.SetScoreTournamentResponse(withReward);
    // A non-zero start makes the difference between adding and replacing visible: 100 plus 10
    // gives 110, while overwriting would leave 10.
    f.player.coins = 100;
    ScoreTournamentControllerTestsModels::ScoreTournamentSeasonReward reward;
    reward.SeasonId = 1;
    // The coins come from the claim's answer; the cached reward was left at its defaults and
    // serves only as the sign that something is pending.
    reward.EagleCoins = 10;
    f.server->seasonClaim = reward;

    EXPECT_TRUE(ScoreTournamentControllerTestsFixture::Run(f.controller.ClaimSeasonRewardsAsync()).IsSuccessful());
    EXPECT_FALSE(f.controller.HasSeasonReward());
    EXPECT_EQ(f.player.coins, 110);
    EXPECT_EQ(f.player.claimedSeasons, std::vector<int32_t>{1});
}

TEST(ScoreTournamentController, ScorePostCarriesTheTournamentAndContext) {
    ScoreTournamentControllerTestsFixture f;
    f.Fetch(9, 1);
    f.server->score = ScoreTournamentScoreResponse{};
    GameServer::Common::Http::Clans::RunCompletionContext context;
    context.Score = 1234;
    context.Success = true;
    // The caller passes just the rooms and the context. The tournament id 9 is filled in by the
    // controller from the earlier fetch.
    EXPECT_TRUE(
        ScoreTournamentControllerTestsFixture::Run(f.controller.SetTournamentScoreAsync(4, context)).IsSuccessful());
    ASSERT_TRUE(f.server->postedScore.has_value());
    EXPECT_EQ(f.server->postedScore->TournamentId, 9);
    EXPECT_EQ(f.server->postedScore->RoomsCleared, 4);
    // The context is optional in the request, so its presence is established before the score is
    // read through it.
    ASSERT_TRUE(f.server->postedScore->CompletionContext.has_value());
    EXPECT_EQ(f.server->postedScore->CompletionContext->Score, 1234);
    // The response is the caller's; the cache does not change.
    EXPECT_EQ(f.controller.ScoreTournamentResponse()->CurrentLeaderboard->Tournament->Id, 9);
}

TEST(ScoreTournamentController, ClanLeaderboardWithAndWithoutAClan) {
    ScoreTournamentControllerTestsFixture f;
    f.server->clanBoard = ScoreTournamentClanLeaderboardResponse{};
    EXPECT_TRUE(
        ScoreTournamentControllerTestsFixture::Run(f.controller.GetClanLeaderboardsAsync(std::nullopt)).IsSuccessful());
    EXPECT_TRUE(f.controller.ClanLeaderboard().has_value());
    // Puts 1 in the first component and zero elsewhere, giving a fixed id that is distinct from
    // the default Guid.
    const Runtime::Guid clan(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ScoreTournamentControllerTestsFixture::Run(f.controller.GetClanLeaderboardsAsync(clan));
    // Without a clan the overload that takes no id is called; with one, the id reaches the server
    // unchanged. Comparing the whole list also rules out extra requests.
    EXPECT_EQ(f.server->calls, (std::vector<std::string>{"clanlb", "clanlb/" + clan.ToString()}));

    // Emptied first, so the last check shows that a failed request does not put anything into the
    // clan cache.
    f.controller.SetClanLeaderboard(std::nullopt);
    f.server->clanBoard.reset();
    EXPECT_FALSE(
        ScoreTournamentControllerTestsFixture::Run(f.controller.GetClanLeaderboardsAsync(std::nullopt)).IsSuccessful());
    EXPECT_FALSE(f.controller.ClanLeaderboard().has_value());
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
