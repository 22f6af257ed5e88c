/*
 * Checks the tournament controller that answers from a JSON asset and a given clock instead of a
 * server. The asset's state decides which claims an answer contains, and further switches make the
 * score post fail or add a multiplier; no asset, or one that cannot be read, gives the defaults.
 * Starting a run goes through the same callbacks as the real controller's services, which the last
 * test records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/bootcamp/MockScoreTournamentController.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "player/sections/events/core/config/EventDefinition.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

// The time of day is deliberately not midnight, so the season checks can tell a date cut to
// midnight from the plain clock value.
const Runtime::DateTime kToday(2026, 3, 1, 15, 30, 0, Runtime::DateTimeKind::Utc);

// Builds the controller on the given asset text, where nullopt means that there is no asset.
// PlayerId is filled in when the caller left it unset, so tests that pass their own run callbacks
// need not supply it.
MockScoreTournamentController Mock(std::optional<std::string> asset, ScoreTournamentController::Services run = {}) {
    if (!run.PlayerId) run.PlayerId = [] { return std::string("me"); };
    return MockScoreTournamentController(MockAQBDataProvider([asset] { return asset; }), std::move(run),
                                         [] { return kToday; });
}

TEST(MockScoreTournamentController, TheAssetsStateDecidesTheClaimsAndEveryAnswerSucceeds) {
    struct Case {
        const char* asset;
        bool previousTournament;
        bool seasonReward;
    };
    // States 1 and 2 both bring a tournament to claim, state 3 brings the season reward instead,
    // and state 0 brings neither; no state brings both.
    const std::vector<Case> cases = {
        {R"({"state":0})", false, false},
        {R"({"state":1})", true, false},
        {R"({"state":2})", true, false},
        {R"({"state":3})", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        MockScoreTournamentController mock = Mock(std::string(c.asset));
        auto fetched = mock.GetTournamentLeaderboardsAsync();
        ASSERT_TRUE(fetched.IsCompletedSuccessfully());
        const auto answer = fetched.Result();
        ASSERT_TRUE(answer.IsSuccessful());
        EXPECT_EQ(answer.Response.PreviousTournament.has_value(), c.previousTournament);
        EXPECT_EQ(answer.Response.PreviousSeasonReward.has_value(), c.seasonReward);
        EXPECT_EQ(mock.HasSeasonReward(), c.seasonReward);
        // Both optionals are checked together because the next lines dereference them.
        ASSERT_TRUE(answer.Response.CurrentLeaderboard && answer.Response.CurrentLeaderboard->PlayerEntry);
        EXPECT_EQ(answer.Response.CurrentLeaderboard->PlayerEntry->Player->PlayerId, "me");
        // The current tournament has status 1 in state 3 alone; a claimable previous tournament
        // leaves it at 0.
        EXPECT_EQ(answer.Response.CurrentLeaderboard->Tournament->Status, c.seasonReward ? 1 : 0);
    }
    // The season runs from today's date; without an asset the defaults answer.
    MockScoreTournamentController plain = Mock(std::nullopt);
    ASSERT_TRUE(plain.CurrentSeason());
    EXPECT_EQ(plain.CurrentSeason()->StartTime, kToday.Date());
    // Counted from midnight and not from 15:30: 1 March 00:00 plus two days is 3 March 00:00.
    EXPECT_EQ(plain.CurrentSeason()->GracePeriodEndTime, kToday.Date().AddDays(2));
    EXPECT_FALSE(plain.ScoreTournamentResponse()->PreviousTournament);
}

TEST(MockScoreTournamentController, TheScorePostFailsOnRequestAndTheCoinRushMultiplierIsPassedOn) {
    MockScoreTournamentController failing = Mock(std::string(R"({"simulateErrorResponse":true})"));
    auto posted = failing.SetTournamentScoreAsync(3, {});
    ASSERT_TRUE(posted.IsCompletedSuccessfully());
    // The simulated error arrives as an unsuccessful answer in a task that completed normally, so
    // a caller has to look at the answer and cannot rely on an exception.
    EXPECT_FALSE(posted.Result().IsSuccessful());

    MockScoreTournamentController rush = Mock(std::string(R"({"useCoinRushMultiplier":true,"coinRushMultiplier":3})"));
    auto score = rush.SetTournamentScoreAsync(3, {}).Result();
    ASSERT_TRUE(score.IsSuccessful());
    EXPECT_EQ(score.Response.PlayerEagleCoins, 100);
    EXPECT_EQ(score.Response.RewardMultiplier, 3);
    auto start = rush.StartTournamentRunAsync().Result();
    EXPECT_EQ(start.Response.RoomRewards, (std::vector<int32_t>{1, 1, 1, 2, 2, 2}));
    // The start answer carries the same multiplier as the score answer, so the run and its result
    // agree.
    EXPECT_EQ(start.Response.RewardMultiplier, 3);
    // Without an asset the multiplier is absent, which differs from a multiplier of 1.
    EXPECT_FALSE(Mock(std::nullopt).StartTournamentRunAsync().Result().Response.RewardMultiplier);

    // An unreadable asset falls back to the defaults, said once per read.
    ::TestSupport::ExpectLoggedErrors expected("Unreadable MockAQBData");
    // The text is not valid JSON. The post succeeds because the defaults do not simulate an error.
    EXPECT_TRUE(Mock(std::string("{oops")).SetTournamentScoreAsync(1, {}).Result().IsSuccessful());
}

TEST(MockScoreTournamentController, ARunStartsAsTheRealOneDoesForTournamentOne) {
    // The callbacks below fill these two lists by reference, so they are declared before the
    // controller and outlive it.
    std::vector<std::string> recipeIds;
    std::vector<std::shared_ptr<GameStates::StartEventRunInfo>> runs;
    ScoreTournamentController::Services run;
    // The callbacks form a chain: the settings become an event definition, the definition a run
    // info, and that info is what PlayEventRun receives. Each returns a non-null object so that
    // the chain reaches its end.
    run.ToEventDefinition = [&recipeIds](const GameServer::Common::Models::Shared::RunSettings&,
                                         const std::string& eventId) {
        recipeIds.push_back(eventId);
        return std::shared_ptr<const Events::EventDefinition>(std::make_shared<Events::EventDefinition>());
    };
    run.PrepareScoreEventRun = [](std::shared_ptr<const Events::EventDefinition>,
                                  std::shared_ptr<Competitive::IAQBScoreSubmissionHandler>) {
        return std::make_shared<GameStates::StartEventRunInfo>();
    };
    run.PlayEventRun = [&runs](std::shared_ptr<GameStates::StartEventRunInfo> info) { runs.push_back(info); };
    MockScoreTournamentController mock = Mock(std::nullopt, run);
    // Without an event bus and a server clock in the service locator the run cannot leave to
    // the lobby: it gets no leave handler, which is logged.
    ::TestSupport::ExpectLoggedErrors noLeave("the run has no leave handler");
    mock.StartTournamentRun(mock.BuildRunSettings(), 10, 0, std::nullopt, {1, 2}, kToday);
    // The event id is tournament number 1 written as a Guid, with the number in the first group.
    EXPECT_EQ(recipeIds, std::vector<std::string>{"00000001-0000-0000-0000-000000000000"});
    ASSERT_EQ(runs.size(), 1u);
    // Looks for the entry under its name and as an int32_t; the value itself is not compared.
    EXPECT_NE(GameStates::TryGetMetadata<int32_t>(runs[0]->Metadata, "HighScore"), nullptr);
    EXPECT_EQ(runs[0]->RunLeaveHandler, nullptr);
    // A missing leave handler does not stop the run: it was still played, with this one message.
    EXPECT_EQ(noLeave.Count(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
