/*
 * Lets lobby tests play the server's part of a tournament. A request is logged by name and returns
 * its queued answer; a successful claim or refresh also updates the stored response, so code that
 * reads the controller afterwards sees the new state. The response builders work in two steps:
 * TodayResponse makes the base, and AddPreviousTournament adds a claimable result to it in place.
 */
#pragma once
// Shared by the bootcamp lobby's tests: a tournament controller whose server calls answer what the
// test queued (recording each call in `calls`), and a tournament response builder.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "competitive/bootcamp/ScoreTournamentController.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::ScoreTournament::Testing {

// An error to queue as a refused answer, with a fixed message that a test can look for.
inline Online::DetailedErrorResponse Failure() {
    Online::DetailedErrorResponse error;
    error.message = "refused";
    return error;
}

// The tests write the public fields directly and the getters return references to those same
// fields, so a change is visible to the code under test at its next read.
class LobbyController final : public IScoreTournamentController {
public:
    std::vector<std::string> calls;
    std::optional<TournamentHttp::ScoreTournamentResponse> response;
    std::optional<TournamentModels::ScoreTournamentSeason> season;
    std::optional<TournamentHttp::ScoreTournamentClanLeaderboardResponse> clan;

    HttpResponse<TournamentModels::ScoreTournamentSeasonReward> seasonClaim;
    HttpResponse<TournamentHttp::ScoreTournamentRewardResponse> tournamentClaim;
    HttpResponse<TournamentHttp::ScoreTournamentResponse> refresh;
    // When set, the start request waits for the test to answer it.
    std::optional<Runtime::TaskCompletionSource<HttpResponse<TournamentHttp::ScoreTournamentStartRunResponse>>>
        pendingStart;
    // The answer used while pendingStart is empty; once that is set, this field is ignored.
    HttpResponse<TournamentHttp::ScoreTournamentStartRunResponse> start;

    // The arguments of one StartTournamentRun call that tests compare. The run settings and the
    // list of integers are dropped.
    struct StartedRun {
        int32_t highScore = 0;
        int32_t roomsCleared = 0;
        std::optional<int32_t> multiplier;
        Runtime::DateTime end;
    };
    std::vector<StartedRun> runs;

    const std::optional<TournamentHttp::ScoreTournamentClanLeaderboardResponse>& ClanLeaderboard() const override {
        return clan;
    }
    const std::optional<TournamentModels::ScoreTournamentSeason>& CurrentSeason() const override { return season; }
    void SetCurrentSeason(std::optional<TournamentModels::ScoreTournamentSeason> value) override {
        season = std::move(value);
    }
    // Needs both a stored response and a reward in it, so it is false before the first response
    // arrives.
    bool HasSeasonReward() const override { return response && response->PreviousSeasonReward; }
    // Fixed at true: the setter below discards its value, so a test cannot switch this off.
    bool IsScoreTournamentActionable() const override { return true; }
    void SetIsScoreTournamentActionable(bool) override {}
    const std::optional<TournamentHttp::ScoreTournamentResponse>& ScoreTournamentResponse() const override {
        return response;
    }
    Runtime::Task<HttpResponse<TournamentModels::ScoreTournamentSeasonReward>> ClaimSeasonRewardsAsync() override {
        calls.push_back("claim season");
        // A successful claim removes the reward before the caller gets the answer, so
        // HasSeasonReward is already false by then. A failed claim leaves it in place to be
        // claimed again. The check on response allows a success to be queued without one.
        if (seasonClaim.IsSuccessful() && response) response->PreviousSeasonReward.reset();
        co_return seasonClaim;
    }
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentRewardResponse>> ClaimTournamentRewardsAsync() override {
        calls.push_back("claim tournament");
        if (tournamentClaim.IsSuccessful() && response) response->PreviousTournament.reset();
        co_return tournamentClaim;
    }
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentResponse>> GetTournamentLeaderboardsAsync() override {
        calls.push_back("refresh");
        // Success replaces the whole stored response, so references into the old one must not be
        // kept across a refresh. A failure keeps the old data.
        if (refresh.IsSuccessful()) response = refresh.Response;
        co_return refresh;
    }
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentStartRunResponse>> StartTournamentRunAsync() override {
        calls.push_back("start request");
        // The call is logged before this wait, so a test can see that the request was made, look
        // at the state in between and then complete the source.
        if (pendingStart) co_return co_await pendingStart->Task();
        co_return start;
    }
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentScoreResponse>> SetTournamentScoreAsync(
        int32_t, GameServer::Common::Http::Clans::RunCompletionContext) override {
        // ADD_FAILURE marks the test as failed without leaving the function, so a value still has
        // to be returned.
        ADD_FAILURE() << "not faked";
        co_return HttpResponse<TournamentHttp::ScoreTournamentScoreResponse>{};
    }
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentClanLeaderboardResponse>> GetClanLeaderboardsAsync(
        std::optional<Runtime::Guid>) override {
        ADD_FAILURE() << "not faked";
        co_return HttpResponse<TournamentHttp::ScoreTournamentClanLeaderboardResponse>{};
    }
    void StartTournamentRun(GameServer::Common::Models::Shared::RunSettings, int32_t highScore, int32_t roomsCleared,
                            std::optional<int32_t> multiplier, const std::vector<int32_t>&,
                            Runtime::DateTime end) override {
        calls.push_back("start run");
        runs.push_back({highScore, roomsCleared, multiplier, end});
    }
};

// Sets the player and the score; the attempt's position keeps its default, so a test that depends
// on it has to assign it.
inline TournamentModels::ScoreTournamentEntry Entry(const std::string& id, const std::string& name, int32_t score) {
    TournamentModels::ScoreTournamentEntry entry;
    entry.Player.emplace();
    entry.Player->PlayerId = id;
    entry.Player->Name = name;
    entry.Attempt.emplace();
    entry.Attempt->PlayerScore = score;
    return entry;
}

// Today's tournament (id 813, pending, ending at `end`) in a season ending at `seasonEnd` whose
// grace period ends a day later.
inline TournamentHttp::ScoreTournamentResponse TodayResponse(Runtime::DateTime end, Runtime::DateTime seasonEnd) {
    TournamentHttp::ScoreTournamentResponse response;
    // Each nested optional has to be emplaced before it is written through, as dereferencing an
    // empty one is undefined. The tournament's Status is not assigned and keeps its default.
    response.CurrentLeaderboard.emplace();
    response.CurrentLeaderboard->Tournament.emplace();
    response.CurrentLeaderboard->Tournament->Id = 813;
    response.CurrentLeaderboard->Tournament->EndTime = end;
    response.SeasonLeaderboard.emplace();
    response.SeasonLeaderboard->Season.emplace();
    response.SeasonLeaderboard->Season->EndTime = seasonEnd;
    // The grace period and the shop share one closing time. A season ending on the 10th at 00:00
    // closes both on the 11th at 00:00.
    response.SeasonLeaderboard->Season->GracePeriodEndTime = seasonEnd.AddHours(24);
    response.SeasonLeaderboard->Season->SeasonShopCloseTime = seasonEnd.AddHours(24);
    return response;
}

// The finished tournament 812 with its reward to claim.
inline void AddPreviousTournament(TournamentHttp::ScoreTournamentResponse& response,
                                  std::vector<TournamentModels::ScoreTournamentEntry> topPlayers = {}) {
    // Emplacing drops a previous tournament that was added earlier, so a second call replaces the
    // first and does not merge with it.
    response.PreviousTournament.emplace();
    response.PreviousTournament->Leaderboard.emplace();
    response.PreviousTournament->Leaderboard->Tournament.emplace();
    response.PreviousTournament->Leaderboard->Tournament->Id = 812;
    response.PreviousTournament->Leaderboard->Tournament->Status = 1;
    response.PreviousTournament->Leaderboard->TopPlayers = std::move(topPlayers);
    response.PreviousTournament->Reward.emplace();
    response.PreviousTournament->Reward->Attempt.emplace();
    // Positions count from zero, so 4 is the fifth place.
    response.PreviousTournament->Reward->Attempt->PlayerPosition = 4;
}

}  // namespace Brask::Tezra::ScoreTournament::Testing
