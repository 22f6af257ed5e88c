#include "events/core/leaderboards/EventLeaderboardService.h"

#include <algorithm>
#include <utility>

#include "runtime/json/JsonRecord.h"  // the mapping of the bodies its requests read and write
#include "runtime/tasks/Task.h"
#include "runtime/tasks/ThreadPool.h"
#include "server/model/events/leaderboards/LeaderboardHelper.h"
#include "server/ports/player/RestUrls.h"

namespace Brask::Tezra::Events::Leaderboards {

namespace LeaderboardHttp = GameServer::Common::Http::Leaderboards;
using GameServer::Common::Models::Events::RankedLeaderboardEntry;

namespace {

template <class T>
std::shared_ptr<T> EventLeaderboardServiceBody(Online::HttpResponse<T> response) {
    if (!response.IsSuccessful()) return nullptr;
    return std::make_shared<T>(std::move(response.Response));
}

// The finished answer, handed over from a pool task.
template <class T>
Runtime::Task<std::shared_ptr<T>> EventLeaderboardMockAnswer(std::shared_ptr<T> answer) {
    return Runtime::Run([answer = std::move(answer)] { return answer; });
}

}  // namespace

std::string EventLeaderboardService::Url(const Runtime::Guid& eventId, std::string path) const {
    return _urlConfig->CreateGameUrl({_routePrefix(), Online::RestPart(eventId), std::move(path)});
}

Runtime::Task<LeaderboardScoreResponsePtr> EventLeaderboardService::AddScore(Runtime::Guid eventId, int32_t score) {
    LeaderboardHttp::LeaderboardScoreRequest request;
    request.Score = score;
    Online::HttpResponse<LeaderboardHttp::LeaderboardScoreResponse> response =
        co_await _httpServiceV2->Post<LeaderboardHttp::LeaderboardScoreResponse>(
            Url(eventId, "leaderboard/add_score"), request, Online::HttpRequestHandleFlags::Default);
    co_return EventLeaderboardServiceBody(std::move(response));
}

Runtime::Task<LeaderboardTableResponsePtr> EventLeaderboardService::GetLeaderboard(Runtime::Guid eventId) {
    Online::HttpResponse<LeaderboardHttp::LeaderboardTableResponse> response =
        co_await _httpServiceV2->Get<LeaderboardHttp::LeaderboardTableResponse>(
            Url(eventId, "leaderboard"), Online::HttpRequestHandleFlags::Default);
    co_return EventLeaderboardServiceBody(std::move(response));
}

Runtime::Task<LeaderboardScoreResponsePtr> EventLeaderboardService::GetPlayerScore(Runtime::Guid eventId, std::string) {
    Online::HttpResponse<LeaderboardHttp::LeaderboardScoreResponse> response =
        co_await _httpServiceV2->Get<LeaderboardHttp::LeaderboardScoreResponse>(
            Url(eventId, "leaderboard/score"), Online::HttpRequestHandleFlags::Default);
    co_return EventLeaderboardServiceBody(std::move(response));
}

LeaderboardTableResponsePtr MockEventLeaderboardService::FindOrCreate(const Runtime::Guid& eventId) {
    if (auto found = m_leaderboards.find(eventId); found != m_leaderboards.end()) return found->second;
    auto table = std::make_shared<LeaderboardHttp::LeaderboardTableResponse>();
    table->LeaderboardKey = "leaderboard:" + eventId.ToString() + ":1";
    m_leaderboards.emplace(eventId, table);
    return table;
}

void MockEventLeaderboardService::SortAndRank(LeaderboardHttp::LeaderboardTableResponse& table) {
    std::sort(table.LeaderboardEntries.begin(), table.LeaderboardEntries.end(),
              [](const RankedLeaderboardEntry& a, const RankedLeaderboardEntry& b) { return a.Score() > b.Score(); });
    GameServer::Common::Models::Leaderboards::LeaderboardHelper::RankEntries(table.LeaderboardEntries, 0);
}

Runtime::Task<LeaderboardScoreResponsePtr> MockEventLeaderboardService::AddScore(Runtime::Guid eventId, int32_t score) {
    LeaderboardTableResponsePtr table = FindOrCreate(eventId);
    auto& entries = table->LeaderboardEntries;
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [&](const RankedLeaderboardEntry& e) { return e.PlayerId() == m_localPlayerId; });
    if (entry == entries.end()) {
        RankedLeaderboardEntry added;
        added.SetPlayerId(m_localPlayerId);
        entries.push_back(std::move(added));
        entry = std::prev(entries.end());
    }
    entry->SetScore(score);
    SortAndRank(*table);
    auto response = std::make_shared<LeaderboardHttp::LeaderboardScoreResponse>();
    response->LeaderboardKey = table->LeaderboardKey;
    for (const RankedLeaderboardEntry& e : entries)
        if (e.PlayerId() == m_localPlayerId) {
            response->LeaderboardEntry = e;
            break;
        }
    return EventLeaderboardMockAnswer(std::move(response));
}

Runtime::Task<LeaderboardTableResponsePtr> MockEventLeaderboardService::GetLeaderboard(Runtime::Guid eventId) {
    LeaderboardTableResponsePtr table = FindOrCreate(eventId);
    SortAndRank(*table);
    return EventLeaderboardMockAnswer(std::move(table));
}

Runtime::Task<LeaderboardScoreResponsePtr> MockEventLeaderboardService::GetPlayerScore(Runtime::Guid eventId,
                                                                                       std::string playerId) {
    LeaderboardTableResponsePtr table = FindOrCreate(eventId);
    LeaderboardScoreResponsePtr response;
    for (const RankedLeaderboardEntry& e : table->LeaderboardEntries)
        if (e.PlayerId() == playerId) {
            response = std::make_shared<LeaderboardHttp::LeaderboardScoreResponse>();
            response->LeaderboardKey = table->LeaderboardKey;
            response->LeaderboardEntry = e;
            break;
        }
    return EventLeaderboardMockAnswer(std::move(response));
}

Runtime::Task<LeaderboardTableResponsePtr> MockEventLeaderboardService::AutoPopulateLeaderboard(Runtime::Guid eventId,
                                                                                                int32_t minScore,
                                                                                                int32_t maxScore) {
    LeaderboardTableResponsePtr table = FindOrCreate(eventId);
    auto& entries = table->LeaderboardEntries;
    const auto count = static_cast<int32_t>(entries.size());
    // The step is only needed, and only defined, while places are free.
    if (count < m_leaderboardSize) {
        const int32_t step = (maxScore - minScore) / (m_leaderboardSize - count);
        int32_t score = minScore;
        while (static_cast<int32_t>(entries.size()) < m_leaderboardSize) {
            RankedLeaderboardEntry added;
            added.SetPlayerId(Runtime::Guid::NewGuid().ToString());
            added.SetScore(score);
            entries.push_back(std::move(added));
            score += step;
        }
    }
    SortAndRank(*table);
    return EventLeaderboardMockAnswer(std::move(table));
}

}  // namespace Brask::Tezra::Events::Leaderboards
