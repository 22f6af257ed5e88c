/*
 * Plays the tournament controller from memory, so that services can be tested without a server.
 * Cached state such as the season, the response and the clan board is whatever the test stored,
 * while the score post and the two leaderboard fetches return prepared answers and leave a line in
 * the shared step list. The remaining server calls, and a leaderboard fetch without a prepared
 * answer, report a test failure and still hand back an empty result where one is due, so the
 * awaiting code can finish.
 */
#pragma once
// Test double of the score tournament controller for the bootcamp's services.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "competitive/bootcamp/ScoreTournamentController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::ScoreTournament::Testing {

// The co_return after the throw is not reached, but it makes this function a coroutine. Without it
// the exception would leave the call itself instead of ending up in the task, and code that
// handles a faulted request at the await would not be exercised.
template <class T>
Runtime::Task<T> Faulted() {
    throw Runtime::InvalidOperationException("request faulted");
    co_return T{};
}

// The value is taken by copy into the coroutine's frame, so changing the prepared answer
// afterwards does not alter a task already handed out.
template <class T>
Runtime::Task<T> Done(T value) {
    co_return value;
}

// A tournament controller with settable cached state; of the server calls it answers the score
// post only, recording each post (and "post" in `steps`).
class FakeScoreTournamentController final : public IScoreTournamentController {
public:
    // Only a reference is kept: the test's list must outlive this controller, and other fakes can
    // write to the same list so that the order between them can be compared.
    explicit FakeScoreTournamentController(std::vector<std::string>& steps) : m_steps(steps) {}

    std::optional<TournamentHttp::ScoreTournamentResponse> response;
    std::optional<TournamentModels::ScoreTournamentSeason> season;

    HttpResponse<TournamentHttp::ScoreTournamentScoreResponse> answer;
    std::vector<std::pair<int32_t, GameServer::Common::Http::Clans::RunCompletionContext>> posts;

    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentScoreResponse>> SetTournamentScoreAsync(
        int32_t roomsCleared, GameServer::Common::Http::Clans::RunCompletionContext context) override {
        m_steps.push_back("post");
        posts.emplace_back(roomsCleared, std::move(context));
        // The post is recorded before this check, so a faulting post still counts as an attempt in
        // both `posts` and the steps.
        if (postFaults) return Faulted<HttpResponse<TournamentHttp::ScoreTournamentScoreResponse>>();
        return Done(answer);
    }
    // The post's task faults instead of answering.
    bool postFaults = false;

    const std::optional<TournamentHttp::ScoreTournamentClanLeaderboardResponse>& ClanLeaderboard() const override {
        return m_clan;
    }
    void SetClanLeaderboardForTests(std::optional<TournamentHttp::ScoreTournamentClanLeaderboardResponse> board) {
        m_clan = std::move(board);
    }
    const std::optional<TournamentModels::ScoreTournamentSeason>& CurrentSeason() const override { return season; }
    void SetCurrentSeason(std::optional<TournamentModels::ScoreTournamentSeason> value) override {
        season = std::move(value);
    }
    bool HasSeasonReward() const override { return false; }
    bool IsScoreTournamentActionable() const override { return actionable; }
    void SetIsScoreTournamentActionable(bool value) override { actionable = value; }
    bool actionable = false;
    const std::optional<TournamentHttp::ScoreTournamentResponse>& ScoreTournamentResponse() const override {
        return response;
    }
    Runtime::Task<HttpResponse<TournamentModels::ScoreTournamentSeasonReward>> ClaimSeasonRewardsAsync() override {
        return Unused<TournamentModels::ScoreTournamentSeasonReward>();
    }
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentRewardResponse>> ClaimTournamentRewardsAsync() override {
        return Unused<TournamentHttp::ScoreTournamentRewardResponse>();
    }
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentResponse>> GetTournamentLeaderboardsAsync() override {
        // The check comes before the step is recorded, so an unexpected fetch shows as a test
        // failure and not as a step.
        if (!leaderboardAnswer) return Unused<TournamentHttp::ScoreTournamentResponse>();
        m_steps.push_back("fetch leaderboards");
        return Done(*leaderboardAnswer);
    }
    // The fetches' answers; a fetch not given one fails the test.
    std::optional<HttpResponse<TournamentHttp::ScoreTournamentResponse>> leaderboardAnswer;
    std::optional<HttpResponse<TournamentHttp::ScoreTournamentClanLeaderboardResponse>> clanAnswer;
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentStartRunResponse>> StartTournamentRunAsync() override {
        return Unused<TournamentHttp::ScoreTournamentStartRunResponse>();
    }
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentClanLeaderboardResponse>> GetClanLeaderboardsAsync(
        std::optional<Runtime::Guid> clanId) override {
        if (!clanAnswer) return Unused<TournamentHttp::ScoreTournamentClanLeaderboardResponse>();
        // The clan id becomes part of the step when one was passed, which lets a test tell a
        // request for a particular clan from one without an id.
        m_steps.push_back(clanId ? "fetch clan board " + clanId->ToString() : std::string("fetch clan board"));
        return Done(*clanAnswer);
    }
    void StartTournamentRun(GameServer::Common::Models::Shared::RunSettings, int32_t, int32_t, std::optional<int32_t>,
                            const std::vector<int32_t>&, Runtime::DateTime) override {
        ADD_FAILURE() << "not faked";
    }

private:
    // ADD_FAILURE marks the test as failed but lets it run on. FAIL would not compile here,
    // because it returns without a value and this function has to return a task.
    template <class T>
    Runtime::Task<HttpResponse<T>> Unused() {
        ADD_FAILURE() << "not faked";
        return Done(HttpResponse<T>{});
    }

    std::vector<std::string>& m_steps;
    std::optional<TournamentHttp::ScoreTournamentClanLeaderboardResponse> m_clan;
};

}  // namespace Brask::Tezra::ScoreTournament::Testing
