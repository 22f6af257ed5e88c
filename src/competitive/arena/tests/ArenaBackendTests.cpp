// The arena player lookup through the application's cache, and the controller kept unbuilt.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/arena/ArenaBackend.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Competitive::Arena {
namespace {

// Stands in for the API calls these tests do not expect. ADD_FAILURE marks the test as failed
// without leaving the function, so a completed, default-valued response still goes back and the
// caller is not left waiting on a task.
template <class T>
Runtime::Task<ArenaHttpResponse<T>> Unused() {
    ADD_FAILURE() << "only the player lookup is used";
    return Runtime::FromResult(ArenaHttpResponse<T>{});
}

// Answers each player request with the next scripted answer; a missing answer throws.
class ArenaBackendTestsApi final : public IArenaApiService {
public:
    using PlayerAnswer = ArenaHttpResponse<std::optional<ArenaPlayer>>;

    // Throws straight out of the call instead of returning a faulted task, so the controller
    // itself has to turn the exception into a failed lookup.
    Runtime::Task<PlayerAnswer> GetPlayerAsync(std::string playerId) override {
        // Recorded before the script is checked, so a request that ends in the exception still
        // counts as sent.
        requested.push_back(playerId);
        if (answers.empty()) throw Runtime::InvalidOperationException("connection lost");
        PlayerAnswer answer = answers.front();
        // Answers are used up from the front. A test that scripts two answers and causes a third
        // request therefore gets the exception, not a repeated record.
        answers.erase(answers.begin());
        return Runtime::FromResult(answer);
    }

    Runtime::Task<ArenaHttpResponse<ArenaStartupAction>> GetArenaStartupActionAsync() override {
        return Unused<ArenaStartupAction>();
    }
    Runtime::Task<ArenaHttpResponse<ArenaStartupData>> GetArenaStartupDataAsync() override {
        return Unused<ArenaStartupData>();
    }
    Runtime::Task<ArenaHttpResponse<GetMatchResult>> GetMatchAsync(GetMatchRequest) override {
        return Unused<GetMatchResult>();
    }
    Runtime::Task<ArenaHttpResponse<std::vector<GetMatchResult>>> GetMultipleMatchesAsync(GetMatchRequest) override {
        return Unused<std::vector<GetMatchResult>>();
    }
    Runtime::Task<ArenaHttpResponse<GetMatchTicketResult>> GetMatchTicketAsync(GetMatchTicketRequest) override {
        return Unused<GetMatchTicketResult>();
    }
    Runtime::Task<ArenaHttpResponse<std::vector<ArenaLeagueResponse>>> GetLeagueInfoAsync() override {
        return Unused<std::vector<ArenaLeagueResponse>>();
    }
    Runtime::Task<ArenaHttpResponse<MatchResult>> SubmitScoreAsync(SetMatchScoreRequest) override {
        return Unused<MatchResult>();
    }
    Runtime::Task<ArenaHttpResponse<SeasonInfoResponse>> GetSeasonInfoAsync() override {
        return Unused<SeasonInfoResponse>();
    }
    Runtime::Task<ArenaHttpResponse<PlayerSeasonResult>> GetEndSeasonResultAsync() override {
        return Unused<PlayerSeasonResult>();
    }
    Runtime::Task<ArenaHttpResponse<ClaimSeasonResponse>> ClaimEndSeasonAsync() override {
        return Unused<ClaimSeasonResponse>();
    }
    Runtime::Task<ArenaHttpResponse<WeeklyTrainingInfoResponse>> GetWeeklyChallengeDataAsync() override {
        return Unused<WeeklyTrainingInfoResponse>();
    }
    Runtime::Task<ArenaHttpResponse<PlayerWeeklyTrainingResult>> GetEndWeeklyChallengeResultAsync() override {
        return Unused<PlayerWeeklyTrainingResult>();
    }
    Runtime::Task<ArenaHttpResponse<std::string>> ClaimEndWeeklyChallengeAsync() override {
        return Unused<std::string>();
    }
    Runtime::Task<ArenaHttpResponse<std::string>> RequestCalibrationAsync(ArenaCalibrationRequest) override {
        return Unused<std::string>();
    }
    Runtime::Task<ArenaHttpResponse<GameServer::Common::Models::Shared::RunSettings>> GetArenaRunSettingsAsync()
        override {
        return Unused<GameServer::Common::Models::Shared::RunSettings>();
    }

    // The script, in the order the requests are expected. Assigning a new list replaces whatever
    // is left of the old one.
    std::vector<PlayerAnswer> answers;
    // The player ids asked for, oldest first and never cleared, so its size is the running total
    // of requests in a test.
    std::vector<std::string> requested;
};

// A successful answer: the record is set and Error keeps its default. The rating serves as a
// marker that tells which scripted answer a lookup returned.
ArenaBackendTestsApi::PlayerAnswer Found(const std::string& id, int32_t rating) {
    ArenaPlayer player;
    player.PlayerId = id;
    player.SkillRating = rating;
    ArenaBackendTestsApi::PlayerAnswer answer;
    answer.Response = player;
    return answer;
}

// An answer that arrives but reports an error, with Response left at its default. It differs from
// an empty script, where the request itself throws.
ArenaBackendTestsApi::PlayerAnswer Failed() {
    ArenaBackendTestsApi::PlayerAnswer answer;
    answer.Error = Online::DetailedErrorResponse{};
    return answer;
}

// One controller wired to a fresh cache and a scripted API. Members are initialised in declaration
// order, so cache and api must stay above controller, which is built from both. The test keeps its
// own references to them in order to script answers and inspect the cache directly.
struct Lookup {
    std::shared_ptr<InMemoryArenaPlayerBackendCache> cache = std::make_shared<InMemoryArenaPlayerBackendCache>();
    std::shared_ptr<ArenaBackendTestsApi> api = std::make_shared<ArenaBackendTestsApi>();
    ArenaPlayerBackendController controller{cache, api};

    std::optional<ArenaPlayer> Get(const std::string& id, bool useCache) {
        Runtime::Task<std::optional<ArenaPlayer>> task = controller.GetArenaPlayer(id, useCache);
        // The scripted API returns finished tasks, so the lookup should be finished too and
        // reading the result needs no message loop.
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
};

TEST(ArenaPlayerLookup, CachedLookupsSendOneRequestAndUncachedOnesRefresh) {
    Lookup l;
    l.api->answers = {Found("p1", 10), Found("p1", 25)};
    EXPECT_EQ(l.Get("p1", true)->SkillRating, 10);
    // A second request would have consumed the next answer and returned 25, so the repeated 10
    // already shows that the cache was used.
    EXPECT_EQ(l.Get("p1", true)->SkillRating, 10);
    EXPECT_EQ(l.api->requested.size(), 1u) << "the second lookup is served by the cache";

    // Without the cache each lookup asks, and a successful answer replaces the cached record.
    EXPECT_EQ(l.Get("p1", false)->SkillRating, 25);
    EXPECT_EQ(l.api->requested.size(), 2u);
    // Both scripted answers are gone by now, so a request would throw. The 25 can only come from
    // the cache, where the uncached lookup stored it.
    EXPECT_EQ(l.Get("p1", true)->SkillRating, 25);

    // Invalidation makes the next cached lookup miss. The new script holds a single answer, rated
    // 30 so that it cannot be mistaken for the old record.
    l.cache->InvalidatePlayer("p1");
    l.api->answers = {Found("p1", 30)};
    EXPECT_EQ(l.Get("p1", true)->SkillRating, 30);
    EXPECT_EQ(l.api->requested.size(), 3u) << "an invalidated player is asked for again";
}

TEST(ArenaPlayerLookup, FailedLookupsAreNotCached) {
    Lookup l;
    l.api->answers = {Failed(), Found("p2", 7)};
    // An error answer gives an empty optional and not a faulted task, so callers see "no player"
    // here and an exception only when the request itself fails.
    EXPECT_FALSE(l.Get("p2", true).has_value());
    // Had the failure been cached as an empty result, this lookup would return it and the scripted
    // rating of 7 would stay unused.
    EXPECT_EQ(l.Get("p2", true)->SkillRating, 7);
    EXPECT_EQ(l.api->requested.size(), 2u) << "the failed answer left nothing in the cache";

    // A failing request fails the task and leaves the cache as it was.
    Runtime::Task<std::optional<ArenaPlayer>> failing = l.controller.GetArenaPlayer("p3", true);
    // The script ran out with p2, so the API threw for p3. The assertion stops the test here if
    // the task is still pending, since its fault state means nothing before then.
    ASSERT_TRUE(failing.IsCompleted());
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_NE(failing.Exception(), nullptr);
    // Only a target for TryGetPlayer to write to; the checks look at the returned bool and not at
    // the record.
    ArenaPlayer none;
    EXPECT_FALSE(l.cache->TryGetPlayer("p3", none));

    // A record without a player id cannot be keyed and is not kept.
    ArenaPlayer anonymous;
    l.cache->AddPlayer(anonymous);
    EXPECT_FALSE(l.cache->TryGetPlayer("", none));
}

TEST(ArenaBackendController, EveryOperationIsNotImplemented) {
    ArenaBackendController c;
    // Each call sits in its own lambda so that one loop can check them all. The exception must
    // leave the call itself: one stored in a returned task would go unnoticed, because the result
    // is discarded.
    const std::vector<std::function<void()>> calls = {[&] { (void)c.FetchWeeklyChallengeData(); },
                                                      [&] { (void)c.GetSeasonLeaderboard(); },
                                                      [&] { (void)c.GetDailyEndTime(); },
                                                      [&] { (void)c.UploadFlockPower(); },
                                                      [&] { (void)c.GetDailyFlock(); },
                                                      [&] { (void)c.GetLocalArenaPlayer(); },
                                                      [&] { (void)c.ClaimWeeklyChallengeRewards(); },
                                                      [&] { (void)c.FetchSeasonInformation(); },
                                                      [&] { (void)c.FetchStartupData(); },
                                                      [&] { (void)c.RequestCalibration(true); },
                                                      [&] { (void)c.FetchArenaRunSettings(); },
                                                      [&] { (void)c.UpdateShopProducts(); }};
    // The index is streamed into the failure message, since the lambdas carry no names; 0 is
    // FetchWeeklyChallengeData and 11 is UpdateShopProducts.
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_THROW(calls[i](), Runtime::NotImplementedException) << i;
}

}  // namespace
}  // namespace Brask::Tezra::Competitive::Arena
