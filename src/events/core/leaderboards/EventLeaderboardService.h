#pragma once
// The client of the game server's event leaderboards: post the player's score, read a board and
// read the player's own entry. EventLeaderboardService talks to the game server; the in-memory
// MockEventLeaderboardService answers the same way for tools and tests (nothing in the client
// builds it).
//
// Every answer is a task of the record or null (no answer): the HTTP client yields null for any
// unsuccessful response and drops its error record; an exception faults the task.
//
// Main thread only. The mock builds its answers on the calling thread and hands the finished
// object to a pool task; its tables are the stored objects themselves, not copies.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/Guid.h"
#include "runtime/tasks/Fwd.h"
#include "server/client/rest/HttpService.h"
#include "server/model/events/leaderboards/LeaderboardScoreResponse.h"

namespace Brask::Tezra::Events::Leaderboards {

using LeaderboardScoreResponsePtr = std::shared_ptr<GameServer::Common::Http::Leaderboards::LeaderboardScoreResponse>;
using LeaderboardTableResponsePtr = std::shared_ptr<GameServer::Common::Http::Leaderboards::LeaderboardTableResponse>;

class IEventLeaderboardService {
public:
    virtual ~IEventLeaderboardService() = default;
    virtual Runtime::Task<LeaderboardScoreResponsePtr> AddScore(Runtime::Guid eventId, int32_t score) = 0;
    virtual Runtime::Task<LeaderboardTableResponsePtr> GetLeaderboard(Runtime::Guid eventId) = 0;
    // The signed-in player's entry: the request carries no player id, only the credentials.
    virtual Runtime::Task<LeaderboardScoreResponsePtr> GetPlayerScore(Runtime::Guid eventId, std::string playerId) = 0;
};

// URLs: the game URL of "1/events", the event id and the operation's path.
class EventLeaderboardService final : public Online::OnlineService, public IEventLeaderboardService {
public:
    using Online::OnlineService::OnlineService;

    std::string _routePrefix() const override { return "1/events"; }

    Runtime::Task<LeaderboardScoreResponsePtr> AddScore(Runtime::Guid eventId, int32_t score) override;
    Runtime::Task<LeaderboardTableResponsePtr> GetLeaderboard(Runtime::Guid eventId) override;
    Runtime::Task<LeaderboardScoreResponsePtr> GetPlayerScore(Runtime::Guid eventId, std::string playerId) override;

private:
    std::string Url(const Runtime::Guid& eventId, std::string path) const;
};

// Keeps one table per event, keyed "leaderboard:<event id>:1", made on first use. AddScore sets the
// local player's score (it replaces, it does not add); tables are sorted best first and ranked
// (equal scores share the first one's rank) when added to, read or populated.
class MockEventLeaderboardService final : public IEventLeaderboardService {
public:
    Runtime::Task<LeaderboardScoreResponsePtr> AddScore(Runtime::Guid eventId, int32_t score) override;
    Runtime::Task<LeaderboardTableResponsePtr> GetLeaderboard(Runtime::Guid eventId) override;
    // Null for a player without an entry; the table is neither sorted nor ranked here.
    Runtime::Task<LeaderboardScoreResponsePtr> GetPlayerScore(Runtime::Guid eventId, std::string playerId) override;
    // Fills the table up to LeaderboardSize with new players whose scores start at minScore and
    // grow by (maxScore - minScore) / (free places), truncated; a full table gets nothing.
    Runtime::Task<LeaderboardTableResponsePtr> AutoPopulateLeaderboard(Runtime::Guid eventId, int32_t minScore,
                                                                       int32_t maxScore);

    int32_t LeaderboardSize() const noexcept { return m_leaderboardSize; }
    void SetLeaderboardSize(int32_t value) noexcept { m_leaderboardSize = value; }
    const std::string& LocalPlayerId() const noexcept { return m_localPlayerId; }
    void SetLocalPlayerId(std::string value) { m_localPlayerId = std::move(value); }

private:
    LeaderboardTableResponsePtr FindOrCreate(const Runtime::Guid& eventId);
    static void SortAndRank(GameServer::Common::Http::Leaderboards::LeaderboardTableResponse& table);

    int32_t m_leaderboardSize = 0;
    std::string m_localPlayerId;
    std::unordered_map<Runtime::Guid, LeaderboardTableResponsePtr> m_leaderboards;
};

}  // namespace Brask::Tezra::Events::Leaderboards
