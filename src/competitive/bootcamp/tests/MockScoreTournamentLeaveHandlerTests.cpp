/*
 * Checks what happens when a player leaves a run that the asset-driven controller started: the
 * run's outcome is claimed with its validator, the score is posted if the end date has not passed,
 * and the lobby is requested in either case. The fixture collects the state changes from the event
 * bus and the posts from a fake controller, so a test can compare both after one leave. The last
 * test follows the whole path from the start of a run to its leave, with the bus and the clock
 * taken from the service locator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeStateInfo.h"
#include "competitive/bootcamp/MockScoreTournamentController.h"
#include "competitive/bootcamp/MockScoreTournamentLeaveHandler.h"
#include "competitive/bootcamp/tests/FakeScoreTournamentController.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "player/sections/events/core/config/EventDefinition.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;

// Score and rooms have different values, so a post that mixed them up would be noticed.
class MockScoreTournamentLeaveHandlerTestsOutcome final : public GameStates::IScoreRunOutcome {
public:
    int32_t Score() const override { return 4200; }
    int32_t RoomsCleared() const override { return 3; }
};

struct MockScoreTournamentLeaveHandlerTestsFixture {
    // Has to precede controller, whose initializer uses it; members are initialized in declaration
    // order.
    std::vector<std::string> steps;
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Testing::FakeScoreTournamentController> controller =
        std::make_shared<Testing::FakeScoreTournamentController>(steps);
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    // Shared with the validator that Run creates, so a test can read here whether the outcome was
    // claimed.
    std::shared_ptr<RunValidation::Common::RunValidationClientContext> validation =
        std::make_shared<RunValidation::Common::RunValidationClientContext>();
    std::vector<GameStateChangeEventArgs> changes;
    GameStates::EventHandlerKey key;

    MockScoreTournamentLeaveHandlerTestsFixture() {
        key = events->RegisterHandler<GameStateChangeEventArgs>(
            [this](const GameStateChangeEventArgs& change) { changes.push_back(change); });
    }
    // The bus is shared and can outlive the fixture, for instance through the service locator. The
    // handler holds this, so it has to be removed before the fixture goes.
    ~MockScoreTournamentLeaveHandlerTestsFixture() { events->RemoveHandler<GameStateChangeEventArgs>(key); }

    MockScoreTournamentLeaveHandler::Services Services() {
        MockScoreTournamentLeaveHandler::Services services;
        services.EventManager = events;
        services.ServerTime = clock;
        return services;
    }
    // A run with the two things a submission needs, an outcome with a score and a validator. Each
    // call makes a new validator on the same validation context.
    std::shared_ptr<GameStates::StartEventRunInfo> Run() {
        auto info = std::make_shared<GameStates::StartEventRunInfo>();
        info->RunOutcome = std::make_shared<MockScoreTournamentLeaveHandlerTestsOutcome>();
        info->RunValidator = std::make_shared<RunValidation::Common::SimpleRunValidationManager>(validation, 2);
        return info;
    }
    void Leave(MockScoreTournamentLeaveHandler& handler, std::shared_ptr<Run::StartRunInfo> run) {
        auto leave = handler.OnLeaveAsync(std::move(run));
        // Guards the dereference on the next line. An ASSERT in a helper returns from the helper
        // alone, so the calling test carries on after a failure here.
        ASSERT_TRUE(leave.has_value());
        EXPECT_TRUE(leave->IsCompletedSuccessfully());
    }
    // The one request for the lobby, on its own screen without tournament data.
    void ExpectLobbyOnce() const {
        // Exactly one change is allowed, and front() below needs at least one. The list
        // accumulates, so a test that leaves twice has to clear it in between.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes.front().RequestedState(), Code::System::GameState::DailyScoreChallengeLobby);
        auto info =
            std::dynamic_pointer_cast<const Competitive::DailyScoreChallengeStateInfo>(changes.front().StateInfo());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ScoreTournamentStartScreen, Competitive::ScoreTournamentStartScreenType::Lobby);
        ASSERT_NE(info->EventData, nullptr);
        // The lobby gets event data without a tournament response in it, so the old answer from
        // before the run is not carried along.
        EXPECT_FALSE(info->EventData->ScoreTournamentReponse.has_value());
    }
};

TEST(MockScoreTournamentLeaveHandler, TheScoreIsSentUpToTheEndDateAndTheLobbyOpensEitherWay) {
    const DateTime end(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    struct Case {
        DateTime now;
        bool sent;
    };
    // The end date itself still counts: leaving at 11:59:59 or 12:00:00 sends the score, leaving
    // at 12:00:01 does not.
    for (const Case& c : {Case{end.AddSeconds(-1), true}, Case{end, true}, Case{end.AddSeconds(1), false}}) {
        SCOPED_TRACE(c.now.ToString());
        // A fresh fixture for each case, so the posts and changes counted below belong to one
        // leave.
        MockScoreTournamentLeaveHandlerTestsFixture f;
        f.clock->now = c.now;
        MockScoreTournamentLeaveHandler handler(f.controller, end, f.Services());
        auto run = f.Run();
        f.Leave(handler, run);
        // Claimed in all three cases, so the claim does not depend on whether the score is still
        // accepted.
        EXPECT_TRUE(f.validation->RunOutcomeSuccessfulClaimed);
        // An ASSERT because front() below would be undefined on an empty list.
        ASSERT_EQ(f.controller->posts.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            const auto& [rooms, context] = f.controller->posts.front();
            EXPECT_EQ(rooms, 3);
            EXPECT_EQ(context.Score, 4200);
            EXPECT_TRUE(context.Success);
            EXPECT_EQ(context.Ticket, Runtime::Guid{});
            ASSERT_TRUE(context.RunData.has_value());
            // The posted data must be the encoding of this run's own validator, which is why the
            // run is kept in a variable instead of being passed straight to Leave.
            EXPECT_EQ(context.RunData->Data, run->RunValidator->GetEncodedData().Data);
        }
        f.ExpectLobbyOnce();
    }
}

TEST(MockScoreTournamentLeaveHandler, ARunItCannotSubmitIsLoggedAndStillReturnsToTheLobby) {
    const DateTime end(2026, 3, 2, 0, 0, 0, DateTimeKind::Utc);
    {
        MockScoreTournamentLeaveHandlerTestsFixture f;
        MockScoreTournamentLeaveHandler handler(f.controller, end, f.Services());
        ::TestSupport::ExpectLoggedErrors logged("not a score run outcome");
        // A bare run info has no score outcome to read, so nothing can be posted. The leave still
        // completes and asks for the lobby.
        f.Leave(handler, std::make_shared<Run::StartRunInfo>());
        EXPECT_EQ(logged.Count(), 1u);
        EXPECT_TRUE(f.controller->posts.empty());
        f.ExpectLobbyOnce();
    }
    {
        MockScoreTournamentLeaveHandlerTestsFixture f;
        // Makes the post fail. Leave expects the task to complete successfully, so the handler has
        // to catch and log the fault and not pass it on.
        f.controller->postFaults = true;
        MockScoreTournamentLeaveHandler handler(f.controller, end, f.Services());
        ::TestSupport::ExpectLoggedErrors logged("The score was not submitted");
        f.Leave(handler, f.Run());
        EXPECT_EQ(logged.Count(), 1u);
        f.ExpectLobbyOnce();
    }
    {
        MockScoreTournamentLeaveHandlerTestsFixture f;
        // An empty weak pointer locks to null just as one does whose controller has been
        // destroyed, so this covers a controller that is gone before the leave.
        MockScoreTournamentLeaveHandler handler(std::weak_ptr<IScoreTournamentController>(), end, f.Services());
        ::TestSupport::ExpectLoggedErrors logged("has gone");
        f.Leave(handler, f.Run());
        EXPECT_EQ(logged.Count(), 1u);
        EXPECT_TRUE(f.controller->posts.empty());
        f.ExpectLobbyOnce();
    }
    MockScoreTournamentLeaveHandlerTestsFixture f;
    // The event bus and the clock are required, and their absence is reported at construction, not
    // later when the player leaves the run.
    EXPECT_THROW(MockScoreTournamentLeaveHandler(f.controller, end, {}), Runtime::ArgumentNullException);
}

// A run started from the mock leaves through the mock's own handler, which posts to that mock
// while it lives.
TEST(MockScoreTournamentLeaveHandler, TheMocksRunLeavesThroughItAndPostsToTheMock) {
    MockScoreTournamentLeaveHandlerTestsFixture f;
    ::ServiceLocator<GameStates::IEventManager>::SetService(f.events);
    ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(f.clock);
    // The bus and the clock are registered above because the leave handler is made during
    // StartTournamentRun and gets its services from the locator.
    std::vector<std::shared_ptr<GameStates::StartEventRunInfo>> runs;
    ScoreTournamentController::Services run;
    run.PlayerId = [] { return std::string("me"); };
    run.ToEventDefinition = [](const GameServer::Common::Models::Shared::RunSettings&, const std::string&) {
        return std::shared_ptr<const Events::EventDefinition>(std::make_shared<Events::EventDefinition>());
    };
    run.PrepareScoreEventRun = [](std::shared_ptr<const Events::EventDefinition>,
                                  std::shared_ptr<Competitive::IAQBScoreSubmissionHandler>) {
        return std::make_shared<GameStates::StartEventRunInfo>();
    };
    run.PlayEventRun = [&runs](std::shared_ptr<GameStates::StartEventRunInfo> info) { runs.push_back(info); };
    // Held by a unique_ptr so that the test can destroy it while the run is still there. Its asset
    // makes the score post answer with an error, and the leave must reach the lobby even so.
    auto mock = std::make_unique<MockScoreTournamentController>(
        MockAQBDataProvider([] { return std::optional<std::string>(R"({"simulateErrorResponse":true})"); }), run,
        [] { return DateTime(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc); });
    // The end lies one hour after the fixture's clock, so the leave falls within the time in which
    // scores are posted.
    mock->StartTournamentRun(mock->BuildRunSettings(), 0, 0, std::nullopt, {1}, f.clock->now.AddHours(1));
    ASSERT_EQ(runs.size(), 1u);
    // A plain pointer into the run info, valid as long as runs keeps that info; destroying the
    // controller does not affect it.
    auto* handler = dynamic_cast<MockScoreTournamentLeaveHandler*>(runs[0]->RunLeaveHandler.get());
    ASSERT_NE(handler, nullptr);
    // Added after the start because PrepareScoreEventRun above returns a bare run info, and the
    // leave needs both an outcome and a validator.
    runs[0]->RunOutcome = std::make_shared<MockScoreTournamentLeaveHandlerTestsOutcome>();
    runs[0]->RunValidator = std::make_shared<RunValidation::Common::SimpleRunValidationManager>(f.validation, 2);
    f.Leave(*handler, runs[0]);
    EXPECT_TRUE(f.validation->RunOutcomeSuccessfulClaimed);
    f.ExpectLobbyOnce();

    // Gone, the mock takes no post; the run still returns to the lobby.
    mock.reset();
    // Forgets the first leave's request, so that the next ExpectLobbyOnce counts the second one
    // alone.
    f.changes.clear();
    {
        ::TestSupport::ExpectLoggedErrors logged("has gone");
        // The same handler and run are used again: the handler does not keep the controller alive,
        // so the post is replaced by one logged message.
        f.Leave(*handler, runs[0]);
        EXPECT_EQ(logged.Count(), 1u);
    }
    f.ExpectLobbyOnce();
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
