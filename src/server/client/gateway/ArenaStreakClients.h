/*
 * Declares the arena streak interface and two implementations, one stacked on the other.
 * ArenaStreakClient maps each call to one HTTP client call; ArenaStreakClientAdapter holds such a
 * client and forwards to it, adding a cache step to the two match-score calls alone. Both keep
 * only pointers set at construction, so no call here prepares state for another. Status and reset
 * exist only as tasks, while the other four operations also have a blocking form.
 */
#pragma once
// The arena's match results and win streaks on the game server.
//
//   POST "matchmaking/1/arenasr/match/set"               SetMatchScoreRequest -> MatchResult
//   GET  "game/1/arenasr/players/streak"                 int
//   POST "game/1/arenasr/rewards/streak/current"         ClaimedStreakRequest -> ClaimedStreakResponse
//   GET  "game/1/arenasr/rewards/streak/current"         int
//   GET  "game/1/arenasr/rewards/streak/status"          StreakStatusResponse
//   POST "game/1/arenasr/rewards/streak/resetcompleted"  no body, answer not read
//
// ArenaStreakClientAdapter is what the gateway client hands out: after a won
// match it drops the player-resource cache (the server paid out), before the
// caller sees the result; a loss, an empty answer or a failed request leave
// it loaded. An empty answer is no result (none). The blocking forms run the request on the worker pool and block
// the caller.

#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/tasks/Task.h"
#include "server/client/gateway/GatewayClientSupport.h"
#include "server/model/resources/IPlayerResourceCache.h"
#include "server/ports/competitive/ArenaRecords.h"

namespace Brask::Tezra::Gateway::Clients {

namespace Arena = Competitive::Arena;

class IArenaStreakClient {
public:
    virtual ~IArenaStreakClient() = default;
    // Takes the request by value so that it can be moved along with the task and need not outlive
    // the call at the caller.
    virtual Runtime::Task<std::optional<Arena::MatchResult>> SetMatchScoreAsync(
        Arena::SetMatchScoreRequest request) = 0;
    // A const reference is enough here, as the caller stays blocked, and its argument alive, until
    // the answer is in.
    virtual std::optional<Arena::MatchResult> SetMatchScore(const Arena::SetMatchScoreRequest& request) = 0;
    virtual Runtime::Task<int32_t> GetPlayerStreakAsync() = 0;
    virtual int32_t GetPlayerStreak() = 0;
    virtual Runtime::Task<Arena::ClaimedStreakResponse> SetRewardClaimedIndexAsync(
        Arena::ClaimedStreakRequest request) = 0;
    virtual Arena::ClaimedStreakResponse SetRewardClaimedIndex(const Arena::ClaimedStreakRequest& request) = 0;
    virtual Runtime::Task<int32_t> GetRewardClaimedIndexAsync() = 0;
    virtual int32_t GetRewardClaimedIndex() = 0;
    virtual Runtime::Task<Arena::StreakStatusResponse> GetStreakStatusAsync() = 0;
    virtual Runtime::Task<void> ResetCompletedStreakAsync() = 0;
};

class ArenaStreakClient final : public IArenaStreakClient {
public:
    // The one path under "matchmaking/1"; the other four start with "game/1".
    static constexpr const char* MatchScoreUri = "matchmaking/1/arenasr/match/set";
    static constexpr const char* PlayerStreakUri = "game/1/arenasr/players/streak";
    // Serves both the read and the write of the claimed index, so a change here moves both.
    static constexpr const char* ClaimedIndexUri = "game/1/arenasr/rewards/streak/current";
    static constexpr const char* StreakStatusUri = "game/1/arenasr/rewards/streak/status";
    static constexpr const char* ResetCompletedUri = "game/1/arenasr/rewards/streak/resetcompleted";

    // Required throws before the object exists, so the methods use m_httpClient without a null
    // test.
    explicit ArenaStreakClient(HttpClientPtr httpClient)
        : m_httpClient(Required(std::move(httpClient), "httpClient")) {}

    Runtime::Task<std::optional<Arena::MatchResult>> SetMatchScoreAsync(Arena::SetMatchScoreRequest request) override;
    std::optional<Arena::MatchResult> SetMatchScore(const Arena::SetMatchScoreRequest& request) override;
    Runtime::Task<int32_t> GetPlayerStreakAsync() override;
    int32_t GetPlayerStreak() override;
    Runtime::Task<Arena::ClaimedStreakResponse> SetRewardClaimedIndexAsync(
        Arena::ClaimedStreakRequest request) override;
    Arena::ClaimedStreakResponse SetRewardClaimedIndex(const Arena::ClaimedStreakRequest& request) override;
    Runtime::Task<int32_t> GetRewardClaimedIndexAsync() override;
    int32_t GetRewardClaimedIndex() override;
    Runtime::Task<Arena::StreakStatusResponse> GetStreakStatusAsync() override;
    Runtime::Task<void> ResetCompletedStreakAsync() override;

private:
    HttpClientPtr m_httpClient;
};

// Holds the concrete ArenaStreakClient rather than the interface, so it cannot wrap another
// adapter or a different IArenaStreakClient.
class ArenaStreakClientAdapter final : public IArenaStreakClient {
public:
    using CachePtr = std::shared_ptr<Resources::Commons::HttpRepositories::IPlayerResourceCache>;

    // Builds its own client first, so a null httpClient is reported by ArenaStreakClient's
    // constructor before the cache is checked.
    ArenaStreakClientAdapter(HttpClientPtr httpClient, CachePtr cachedPlayerResourceRepository)
        : ArenaStreakClientAdapter(std::make_shared<ArenaStreakClient>(std::move(httpClient)),
                                   std::move(cachedPlayerResourceRepository)) {}
    // m_client is declared before the cache and so is checked first: with both null the exception
    // names client.
    ArenaStreakClientAdapter(std::shared_ptr<ArenaStreakClient> client, CachePtr cachedPlayerResourceRepository)
        : m_client(Required(std::move(client), "client")),
          m_cachedPlayerResourceRepository(
              Required(std::move(cachedPlayerResourceRepository), "cachedPlayerResourceRepository")) {}

    // This and the blocking form below are the only methods here that touch the cache. Another way
    // to report a match would also have to call HandleMatchResult, or the cache would keep the
    // resources loaded before a win.
    Runtime::Task<std::optional<Arena::MatchResult>> SetMatchScoreAsync(Arena::SetMatchScoreRequest request) override;
    std::optional<Arena::MatchResult> SetMatchScore(const Arena::SetMatchScoreRequest& request) override;
    Runtime::Task<int32_t> GetPlayerStreakAsync() override { return m_client->GetPlayerStreakAsync(); }
    int32_t GetPlayerStreak() override { return m_client->GetPlayerStreak(); }
    // Forwards only: the resource cache stays as it was, whatever the claim returns.
    Runtime::Task<Arena::ClaimedStreakResponse> SetRewardClaimedIndexAsync(
        Arena::ClaimedStreakRequest request) override {
        return m_client->SetRewardClaimedIndexAsync(std::move(request));
    }
    Arena::ClaimedStreakResponse SetRewardClaimedIndex(const Arena::ClaimedStreakRequest& request) override {
        return m_client->SetRewardClaimedIndex(request);
    }
    Runtime::Task<int32_t> GetRewardClaimedIndexAsync() override { return m_client->GetRewardClaimedIndexAsync(); }
    int32_t GetRewardClaimedIndex() override { return m_client->GetRewardClaimedIndex(); }
    Runtime::Task<Arena::StreakStatusResponse> GetStreakStatusAsync() override {
        return m_client->GetStreakStatusAsync();
    }
    // Returns the client's own task, so a failure reaches the caller unchanged.
    Runtime::Task<void> ResetCompletedStreakAsync() override { return m_client->ResetCompletedStreakAsync(); }

private:
    // Shared by the awaited and blocking forms so that both apply the same rule to the cache.
    void HandleMatchResult(const std::optional<Arena::MatchResult>& result);

    std::shared_ptr<ArenaStreakClient> m_client;
    // Shared with the cache's other holders, so an invalidation made here affects them too. Never
    // null after construction, which HandleMatchResult relies on.
    CachePtr m_cachedPlayerResourceRepository;
};

}  // namespace Brask::Tezra::Gateway::Clients
