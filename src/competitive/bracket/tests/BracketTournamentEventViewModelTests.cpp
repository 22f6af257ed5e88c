// The bracket tournament's view model: the local player's standing, the bracket redrawn around the
// local player, the timers and the guarded server operations.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/bracket/BracketTournamentEventViewModel.h"
#include "competitive/bracket/tests/BracketTestSupport.h"
#include "game/ports/events/BracketTournamentEventExtensions.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

using Testing::MakeProgress;
using Testing::ViewModelRig;
using State = BracketTournamentState;
using Status = BracketTournamentPurchaseStatus;

// The id is optional; a missing one becomes empty text, so a failed comparison prints two ids
// instead of throwing.
std::string IdOf(const GameServer::Common::Models::Players::PublicPlayer& player) {
    return player.PlayerId.value_or("");
}

// One row of input and expected standing. An empty optional means that the model must hold no such
// value, not that the check is skipped.
struct StandingCase {
    const char* name;
    State state;
    int32_t localWins;
    bool equalScores;
    bool signedUp;
    // Must be set or empty together with latestState, which is read whenever this one is set.
    std::optional<int32_t> latestRound;
    std::optional<BracketMatchState> latestState;
    bool out;
    std::optional<int32_t> total;
    // Runs from 1 to 5: 1 to 3 for reaching those rounds, 4 for second place and 5 for first.
    std::optional<int32_t> step;
    std::optional<int32_t> latestReward;
};

// A round's reward counts from reaching the round, not from winning it: a loser of round 1 still
// has 10, and a player in round 3 has 10 + 20 + 30 = 60 while behind. The final adds 40 for both
// finalists and 50 more for the winner, giving 100 or 150. A finished tournament counts as out for
// the winner too.
TEST(BracketTournamentEventViewModelTest, StandingFollowsTheLatestMatch) {
    const StandingCase cases[] = {
        {"eliminated in round 1", State::Round2, 0, false, true, 1, BracketMatchState::Lose, true, 10, 1, 10},
        {"won the final", State::GracePeriod, 4, false, true, 4, BracketMatchState::Win, true, 150, 5, 50},
        {"lost the final", State::GracePeriod, 3, false, true, 4, BracketMatchState::Lose, true, 100, 4, 40},
        {"round in play, level", State::Round1, 0, true, true, 1, BracketMatchState::Draw, false, 10, 1, 10},
        {"round in play, behind", State::Round3, 4, false, true, 3, BracketMatchState::Lose, false, 60, 3, 30},
        {"not signed up", State::Round2, 0, false, false, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt,
         std::nullopt},
    };
    for (const StandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewModelRig rig;
        // Index 10 matches the rig's default "p10". The wins beyond the current round do not show
        // in the standing: the round 3 row passes 4 and is still judged by its scores.
        auto progress = MakeProgress(c.state, 10, c.localWins);
        progress.HasSignedUp = c.signedUp;
        // Slots 10 and 11 are p10 and p11 in round 1, with 110 and 111 points. Levelling them
        // gives a draw; left alone, p10 would be behind.
        if (c.equalScores) progress.BracketScores[10].Score = progress.BracketScores[11].Score;
        auto model = rig.Make(progress);
        // Asserted, not just expected, because the block below dereferences the match.
        ASSERT_EQ(model->LatestPlayerMatch.has_value(), c.latestRound.has_value());
        if (c.latestRound) {
            EXPECT_EQ(std::get<0>(*model->LatestPlayerMatch), *c.latestRound);
            EXPECT_EQ(std::get<2>(*model->LatestPlayerMatch), *c.latestState);
        }
        EXPECT_EQ(model->IsPlayerOutOfTournament(), c.out);
        EXPECT_EQ(model->TotalEarnedReward ? std::optional(model->TotalEarnedReward->Quantity) : std::nullopt, c.total);
        EXPECT_EQ(model->GetLatestEarnedRewardStep(), c.step);
        EXPECT_EQ(model->LatestEarnedReward ? std::optional(model->LatestEarnedReward->Quantity) : std::nullopt,
                  c.latestReward);
        // The tree still contains p10 here, so these values must be withheld because of the
        // sign-up flag, not because the player cannot be found.
        if (!c.signedUp) {
            EXPECT_FALSE(model->RewardForWinningCurrentRound);
            EXPECT_FALSE(model->LatestUnseenPlayerCompletedMatch);
        }
    }
}

// p10 starts as side A of match 5. Read as reversals of the first matches, lengths 8, 4 and 2 move
// it from 5 to 2, to 1 and to 0. The last length covers match 0 alone, where only the two sides
// can change places.
TEST(BracketTournamentEventViewModelTest, TheBracketIsRedrawnAroundTheLocalPlayer) {
    ViewModelRig rig;
    auto model = rig.Make(MakeProgress(State::GracePeriod, 10, 4));
    const auto round1 = Events::BracketTournamentEventExtensions::GetRoundMatches(model->TournamentProgress(), 1);
    EXPECT_EQ(BracketTournamentEventViewModel::CalculateFlippingLengthsForPlayerCentricRound1(round1, "p10"),
              (std::vector<int32_t>{8, 4, 2, 1}));

    const std::vector<BracketMatch> bracket = model->GetPlayerCentricTournamentBrackets();
    // Eight, four, two and one matches, stored round after round, so the rounds begin at 0, 8, 12
    // and 14.
    ASSERT_EQ(bracket.size(), 15U);
    for (size_t first : {0U, 8U, 12U, 14U}) EXPECT_EQ(IdOf(bracket[first].PlayerA.first), "p10") << first;

    // The redrawn tree stays a tree: the winner of match i of a round is side A (even i) or B (odd i)
    // of match i/2 of the next round.
    const auto players = model->GetPlayersForBracketRoundMatches(bracket);
    // Two entries per match: side A of match m is at 2m and side B at 2m + 1.
    ASSERT_EQ(players.size(), 30U);
    const size_t starts[] = {0, 8, 12, 14};
    // Stops before the final, which has no next round to compare with.
    for (int32_t round = 1; round < 4; ++round) {
        // The shift halves the count for each round: 8, 4, then 2 matches.
        for (size_t i = 0; i < (8U >> (round - 1)); ++i) {
            const BracketMatch& match = bracket[starts[round - 1] + i];
            const BracketMatch& next = bracket[starts[round] + i / 2];
            const auto& advanced = i % 2 == 0 ? next.PlayerA : next.PlayerB;
            const auto& a = players[2 * (starts[round - 1] + i)];
            // The winner is taken from the result the model computed, so the loop checks the
            // redrawn order and the match results against each other.
            const auto& winner = a.MatchResult() == BracketMatchState::Win ? match.PlayerA : match.PlayerB;
            EXPECT_EQ(IdOf(winner.first), IdOf(advanced.first)) << "round " << round << " match " << i;
        }
    }
    // The local player won all rounds and so leads each of them as side A. For the final, match
    // 14, that is entry 28, with the opponent at 29.
    for (size_t first : {0U, 8U, 12U, 14U}) {
        const auto& local = players[2 * first];
        EXPECT_TRUE(local.IsLocalPlayer());
        EXPECT_TRUE(local.ComesFromLocalPlayerMatches());
        EXPECT_EQ(local.MatchResult(), BracketMatchState::Win);
        EXPECT_FALSE(players[2 * first + 1].ComesFromLocalPlayerMatches());
        EXPECT_EQ(players[2 * first + 1].MatchResult(), BracketMatchState::Lose);
    }
}

TEST(BracketTournamentEventViewModelTest, APlayerAlreadyFirstKeepsTheServerOrder) {
    ViewModelRig rig;
    // The rig's id and the index given to MakeProgress change together; p0 already is side A of
    // match 0.
    rig.localId = "p0";
    auto model = rig.Make(MakeProgress(State::Round3, 0, 4));
    const auto& progress = model->TournamentProgress();
    std::vector<BracketMatch> served;
    for (int32_t round = 1; round <= 3; ++round) {
        auto matches = Events::BracketTournamentEventExtensions::GetRoundMatches(progress, round);
        served.insert(served.end(), matches.begin(), matches.end());
    }
    // No lengths means no flips, so the served order is left as it is.
    EXPECT_TRUE(BracketTournamentEventViewModel::CalculateFlippingLengthsForPlayerCentricRound1(
                    Events::BracketTournamentEventExtensions::GetRoundMatches(progress, 1), "p0")
                    .empty());
    const auto bracket = model->GetPlayerCentricTournamentBrackets();
    // Rounds 1 to 3 give 8 + 4 + 2 = 14 matches. The final is left out while round 3 is in play,
    // although the test data already has its slots.
    ASSERT_EQ(bracket.size(), served.size());
    for (size_t i = 0; i < served.size(); ++i) {
        EXPECT_EQ(IdOf(bracket[i].PlayerA.first), IdOf(served[i].PlayerA.first)) << i;
        EXPECT_EQ(IdOf(bracket[i].PlayerB.first), IdOf(served[i].PlayerB.first)) << i;
    }
    // Round 3 is in play: its match is undecided, the earlier ones are.
    const auto players = model->GetPlayersForBracketRoundMatches(bracket);
    ASSERT_EQ(players.size(), 28U);
    // Entry 24 is side A of match 12, the first of round 3. An undecided match reads as a draw
    // here even though p0 trails by 124 to 125, whereas LatestPlayerMatch judges a match in play
    // by its scores.
    EXPECT_EQ(players[24].MatchResult(), BracketMatchState::Draw);
    // p0 has 100 points against 101 and still counts as the winner, because a finished round is
    // read from who stands in the next one.
    EXPECT_EQ(players[0].MatchResult(), BracketMatchState::Win);
    EXPECT_EQ(players[1].MatchResult(), BracketMatchState::Lose);
}

TEST(BracketTournamentEventViewModelTest, AShortMatchListIsNeverReadPastItsEnd) {
    ViewModelRig rig;
    auto model = rig.Make(MakeProgress(State::Round2, 10, 4));
    auto round1 = Events::BracketTournamentEventExtensions::GetRoundMatches(model->TournamentProgress(), 1);
    // Six matches instead of eight, so a flip over a full half of the tree would run past the end.
    round1.resize(6);
    // p10 is side A of match 5 of 6.
    const auto lengths = BracketTournamentEventViewModel::CalculateFlippingLengthsForPlayerCentricRound1(round1, "p10");
    // The second bound is inclusive, hence the minus one. A length above 6 would reach beyond the
    // list, so the lengths must depend on its real size and still bring p10 to the front.
    for (int32_t length : lengths) BracketTournamentEventViewModel::FlipMatches(round1, 0, length - 1);
    EXPECT_EQ(IdOf(round1[0].PlayerA.first), "p10");

    // The model's state is Round2, but the list passed in ends with round 1, so the lookup of a
    // next match must cope with finding none.
    const auto players = model->GetPlayersForBracketRoundMatches(round1);
    ASSERT_EQ(players.size(), 12U);
    // Round 1 is over, but without round 2 in the list nobody is named its winner.
    for (const auto& player : players) EXPECT_EQ(player.MatchResult(), BracketMatchState::Draw);
}

TEST(BracketTournamentEventViewModelTest, ContradictoryBracketDataRaises) {
    ViewModelRig rig;
    auto model = rig.Make(MakeProgress(State::Round1, 10, 4));
    auto round1 = Events::BracketTournamentEventExtensions::GetRoundMatches(model->TournamentProgress(), 1);
    // No number of flips can bring forward a player who is not in round 1, so this raises instead
    // of returning an empty list, which would mean that the player is already first.
    EXPECT_THROW(BracketTournamentEventViewModel::CalculateFlippingLengthsForPlayerCentricRound1(round1, "stranger"),
                 Runtime::InvalidOperationException);
    // The range runs backwards, first index after last, and is refused.
    EXPECT_THROW(BracketTournamentEventViewModel::FlipMatches(round1, 3, 2), Runtime::ArgumentException);

    rig.localId = "stranger";
    auto progress = MakeProgress(State::Round1, 10, 4);
    // A player who has not signed up has no latest match, so there is no opponent to return.
    progress.HasSignedUp = false;
    auto outsider = rig.Make(progress);
    EXPECT_THROW(outsider->GetOpponentFromLatestMatch(), Runtime::InvalidOperationException);
}

TEST(BracketTournamentEventViewModelTest, TimersStopAtZeroAndARunIsFreeOneSecondEarly) {
    ViewModelRig rig;
    auto progress = MakeProgress(State::Round1, 10, 4);
    progress.NextAvailableRun = Testing::kStart + Runtime::TimeSpan::FromMinutes(90);
    auto model = rig.Make(progress);
    // The limit is inclusive: 1001 milliseconds before the free run is too early, 1000 is enough.
    // The timer still reports the remaining second, so CanPlayRun does not wait for it to reach
    // zero.
    rig.now = Testing::kStart + Runtime::TimeSpan::FromMinutes(90) - Runtime::TimeSpan::FromMilliseconds(1001);
    EXPECT_FALSE(model->CanPlayRun());
    rig.now = Testing::kStart + Runtime::TimeSpan::FromMinutes(90) - Runtime::TimeSpan::FromSeconds(1);
    EXPECT_TRUE(model->CanPlayRun());
    EXPECT_EQ(model->GetTimeLeftForNextFreeRun(), Runtime::TimeSpan::FromSeconds(1));
    // Round 1 ends 180 minutes after the start; the last match 420.
    EXPECT_EQ(model->GetTimeLeftForCurrentTournamentState(),
              Runtime::TimeSpan::FromMinutes(90) + Runtime::TimeSpan::FromSeconds(1));
    // The clock stands one second before minute 90, which leaves 420 - 90 = 330 minutes and that
    // second.
    EXPECT_EQ(model->GetTimeLeftForTheLastMatch(),
              Runtime::TimeSpan::FromMinutes(330) + Runtime::TimeSpan::FromSeconds(1));
    // Two days is far beyond minute 450, so without a lower bound all four differences would be
    // negative.
    rig.now = Testing::kStart + Runtime::TimeSpan::FromDays(2);
    for (auto left : {model->GetTimeLeftForCurrentTournamentState(), model->GetTimeLeftForEndOfTheTournament(),
                      model->GetTimeLeftForTheLastMatch(), model->GetTimeLeftForNextFreeRun()}) {
        EXPECT_EQ(left, Runtime::TimeSpan());
    }
}

TEST(BracketTournamentEventViewModelTest, UnseenMatchesAndOpponentsFollowTheSeenMarkers) {
    ViewModelRig rig;
    // The marker must be set before Make, since the model's unseen match is checked straight after
    // it. Sign-up lies before all rounds, so no result counts as seen.
    rig.eventData->LastSeenTournamentState() = State::SignUp;
    auto model = rig.Make(MakeProgress(State::Round3, 10, 4));
    ASSERT_TRUE(model->LatestUnseenPlayerCompletedMatch);
    // Round 3 is still in play, so the latest completed match is that of round 2.
    EXPECT_EQ(model->LatestUnseenPlayerCompletedMatch->first, 2);
    EXPECT_TRUE(model->HasNewOpponent());
    // The current match itself has no stored state yet, and a first look at it is not an update.
    EXPECT_FALSE(model->HasPlayerUnseenMatchUpdatesForCurrentRound());

    model->SetCurrentMatchUpdatesAsSeen();
    EXPECT_FALSE(model->HasNewOpponent());
    model->SetCurrentTournamentStateAsLastSeen();
    // The two calls above store the markers once between them.
    EXPECT_EQ(rig.saves, 1);
    // Worked out again with the marker now at Round3, which leaves the completed round 2 match
    // nothing new to show.
    model->UpdateTournamentData(false);
    EXPECT_FALSE(model->LatestUnseenPlayerCompletedMatch);

    // The player was ahead when last looking; the opponent has overtaken since.
    rig.eventData->LastSeenMatchState() = Events::BracketRoundMatchState{3, BracketMatchState::Win};
    // In round 3 p10 has 126 points against 127 for p12, so the match now reads as lost while the
    // stored state says won. The difference is what makes it an update.
    EXPECT_TRUE(model->HasPlayerUnseenMatchUpdatesForCurrentRound());
}

TEST(BracketTournamentEventViewModelTest, ASecondRefreshWhileOneRunsAnswersAtOnceWithoutFetching) {
    ViewModelRig rig;
    auto model = rig.Make(MakeProgress(State::Round1, 10, 4));
    // Keeps the first fetch open, so the second refresh arrives while it is running.
    rig.controller->pendingFetch.emplace();
    auto first = model->RefreshTournamentProgressAsync();
    auto second = model->RefreshTournamentProgressAsync();
    ASSERT_TRUE(second.IsCompleted());
    // Neither progress nor an error: a caller cannot take the missing error as proof of a
    // successful refresh.
    EXPECT_FALSE(second.Result().first);
    EXPECT_FALSE(second.Result().second);
    EXPECT_EQ(rig.controller->fetches, 1);

    // Setting the result runs the waiting refresh to its end within this call, so the model can be
    // checked on the next lines.
    rig.controller->pendingFetch->SetResult({MakeProgress(State::Round2, 10, 4), std::nullopt});
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result().first);
    EXPECT_EQ(model->CurrentTournamentState(), State::Round2);
    // The source must go before the third refresh, or the fake would answer from it again and
    // ignore nextProgress.
    rig.controller->pendingFetch.reset();
    rig.controller->nextProgress = MakeProgress(State::Round2, 10, 4);
    auto third = model->RefreshTournamentProgressAsync();
    // A second fetch shows that the guard was released when the first refresh ended.
    EXPECT_EQ(rig.controller->fetches, 2);
    EXPECT_TRUE(third.Result().first);
}

// The view model checks sign-up, state and claim by itself before asking the server. A refusal is
// an empty or CannotPurchase result plus one logged line, not an exception.
TEST(BracketTournamentEventViewModelTest, CallsInTheWrongStateAreRefusedWithALine) {
    struct Case {
        const char* line;
        State state;
        bool signedUp;
        bool claimed;
        std::function<bool(BracketTournamentEventViewModel&)> call;  // true: the result is empty
    };
    // The three claim rows each break a single condition, so the line logged shows which check
    // refused the call.
    const Case cases[] = {
        {"Error: Player is already signed up to this event", State::SignUp, true, false,
         [](auto& m) { return !m.SignUpPlayerAsync().Result().first; }},
        {"Error: Sign up period is over", State::Round1, false, false,
         [](auto& m) { return !m.SignUpPlayerAsync().Result().first; }},
        {"Player can't purchase tickets outside round periods", State::GracePeriod, true, false,
         [](auto& m) { return m.PayForRunTicketAsync().Result().first == Status::CannotPurchase; }},
        {"Player can't start runs outside round periods", State::SignUp, true, false,
         [](auto& m) { return !m.StartRunAsync().Result().first; }},
        {"Player didn't sign up for this tournament, rewards can't be claimed", State::GracePeriod, false, false,
         [](auto& m) { return !m.ClaimRewardsAsync().Result().first; }},
        {"Rewards can be claimed only during grace period", State::Round4, true, false,
         [](auto& m) { return !m.ClaimRewardsAsync().Result().first; }},
        {"Rewards have already been claimed for this tournament", State::GracePeriod, true, true,
         [](auto& m) { return !m.ClaimRewardsAsync().Result().first; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ViewModelRig rig;
        auto progress = MakeProgress(c.state, 10, 4);
        progress.HasSignedUp = c.signedUp;
        progress.HasClaimedRewards = c.claimed;
        auto model = rig.Make(progress);
        // Created after the model and before the call, so the count covers just the lines that the
        // call logs.
        TestSupport::ExpectLoggedErrors expected(c.line);
        EXPECT_TRUE(c.call(*model));
        EXPECT_EQ(expected.Count(), 1U);
        // The sum of the counters proves that the refusal came before any request left the model.
        EXPECT_EQ(rig.controller->signUps + rig.controller->purchases + rig.controller->runs + rig.controller->claims,
                  0);
    }
}

// A Forbidden answer refreshes as a success does, since the server's view of the player may differ
// from the model's; another error leaves the progress alone. The refresh does not turn the refusal
// into a success: the result stays false and the error is still handed back.
TEST(BracketTournamentEventViewModelTest, SignUpRefreshesAfterSuccessAndAfterARefusal) {
    Online::DetailedErrorResponse forbidden;
    forbidden.errorCode = Online::ErrorCode::Forbidden;
    Online::DetailedErrorResponse other;
    other.errorCode = Online::ErrorCode::NotFound;
    struct Case {
        BracketResult<bool> server;
        bool success;
        int32_t fetches;
    };
    const Case cases[] = {{{true, std::nullopt}, true, 1}, {{false, forbidden}, false, 1}, {{false, other}, false, 0}};
    for (const Case& c : cases) {
        ViewModelRig rig;
        auto progress = MakeProgress(State::SignUp, 10, 0);
        // MakeProgress marks the player as signed up, which would make the model refuse the call
        // before it reached the server.
        progress.HasSignedUp = false;
        auto model = rig.Make(progress);
        rig.controller->signUpResult = c.server;
        rig.controller->nextProgress = MakeProgress(State::SignUp, 10, 0);
        auto result = model->SignUpPlayerAsync().Result();
        EXPECT_EQ(result.first, c.success);
        EXPECT_EQ(result.second.has_value(), c.server.second.has_value());
        EXPECT_EQ(rig.controller->fetches, c.fetches);
    }
}

TEST(BracketTournamentEventViewModelTest, RetryTicketsAndRuns) {
    ViewModelRig rig;
    auto progress = MakeProgress(State::Round2, 10, 4);
    // The free run comes at minute 300 and the clock is set to 240, inside round 2 (180 to 300),
    // so a run needs a ticket at that point.
    progress.NextAvailableRun = Testing::kStart + Runtime::TimeSpan::FromHours(5);
    auto model = rig.Make(progress);
    rig.now = Testing::kStart + Runtime::TimeSpan::FromHours(4);

    Online::DetailedErrorResponse failure;
    rig.controller->fetchError = failure;
    // The purchase itself succeeds in the fake; the failure comes from the refresh that follows
    // it. A ticket that cannot be confirmed by fresh progress is not reported as Success.
    EXPECT_EQ(model->PayForRunTicketAsync().Result().first, Status::UnexpectedPurchaseFailure);

    rig.controller->fetchError.reset();
    auto paid = MakeProgress(State::Round2, 10, 4);
    // The refreshed progress allows a run from now on, which is how the model learns that the
    // ticket is there.
    paid.NextAvailableRun = rig.now;
    rig.controller->nextProgress = paid;
    EXPECT_EQ(model->PayForRunTicketAsync().Result().first, Status::Success);
    // Answered from the model's own data, without asking the server: the count below stays at 2,
    // one for the failed refresh and one for the success.
    EXPECT_EQ(model->PayForRunTicketAsync().Result().first, Status::AlreadyOwned);
    EXPECT_EQ(rig.controller->purchases, 2);

    EXPECT_TRUE(model->StartRunAsync().Result().first);
    EXPECT_EQ(rig.controller->runRound, 2);
    // Round 2, match 2: p8 against p10, slots 20 and 21.
    EXPECT_EQ(rig.controller->runOpponent, "p8");
    EXPECT_EQ(rig.controller->runOpponentScore, 120);
    // Sign-up and two rounds make 60 + 120 + 120 = 300 minutes: the run gets the end of its round,
    // not the end of the event.
    EXPECT_EQ(rig.controller->runRoundEnd, Testing::kStart + Runtime::TimeSpan::FromMinutes(300));
}

TEST(BracketTournamentEventViewModelTest, AClaimedRewardIsFollowedByARefresh) {
    ViewModelRig rig;
    auto model = rig.Make(MakeProgress(State::GracePeriod, 10, 4));
    EXPECT_TRUE(model->CanClaimRewards());
    // The full sum for a winner, 10 + 20 + 30 + 40 + 50, is set by hand as the server's answer and
    // must come back unchanged.
    rig.controller->claimResult = {Testing::Feathers(150), std::nullopt};
    auto claimed = MakeProgress(State::GracePeriod, 10, 4);
    claimed.HasClaimedRewards = true;
    rig.controller->nextProgress = claimed;
    auto result = model->ClaimRewardsAsync().Result();
    ASSERT_TRUE(result.first);
    EXPECT_EQ(result.first->Quantity, 150);
    EXPECT_EQ(rig.controller->fetches, 1);
    // The claimed flag arrives with the refreshed progress, so without the refresh the same reward
    // would still look claimable.
    EXPECT_FALSE(model->CanClaimRewards());
}

}  // namespace
}  // namespace Brask::Tezra::Competitive::Bracket
