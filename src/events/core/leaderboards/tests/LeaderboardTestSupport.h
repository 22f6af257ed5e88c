#pragma once
// Fakes for the event leaderboard tests: a leaderboard service that records the scores it is sent
// and answers from a script (or holds its answer until released), and an event with a local
// leaderboard.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "events/core/leaderboards/EventLeaderboardService.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/Event.h"
#include "server/model/events/leaderboards/LocalLeaderboardConfiguration.h"

namespace Brask::Tezra::Events::Leaderboards::Testing {

class ScriptedLeaderboardService final : public IEventLeaderboardService {
public:
    Runtime::Task<LeaderboardScoreResponsePtr> AddScore(Runtime::Guid, int32_t score) override {
        sentScores.push_back(score);
        if (holdAnswers) {
            held.emplace_back();
            return held.back().Task();
        }
        return Runtime::FromResult(Answer(score));
    }
    Runtime::Task<LeaderboardTableResponsePtr> GetLeaderboard(Runtime::Guid) override {
        return Runtime::FromResult(table);
    }
    Runtime::Task<LeaderboardScoreResponsePtr> GetPlayerScore(Runtime::Guid, std::string) override {
        return Runtime::FromResult(playerScore);
    }

    // The server's answer to a sent score: the scripted score (the sent one by default), or none.
    LeaderboardScoreResponsePtr Answer(int32_t sent) const {
        if (noAnswer) return nullptr;
        auto response = std::make_shared<GameServer::Common::Http::Leaderboards::LeaderboardScoreResponse>();
        response->LeaderboardKey = "board-key";
        GameServer::Common::Models::Events::RankedLeaderboardEntry entry;
        entry.SetPlayerId("me");
        entry.SetScore(serverScore.value_or(sent));
        response->LeaderboardEntry = entry;
        return response;
    }

    std::vector<int32_t> sentScores;
    std::optional<int32_t> serverScore;
    bool noAnswer = false;
    bool holdAnswers = false;
    std::vector<Runtime::TaskCompletionSource<LeaderboardScoreResponsePtr>> held;
    LeaderboardTableResponsePtr table;
    LeaderboardScoreResponsePtr playerScore;
};

inline std::string LeaderboardEventData(GameServer::Common::Models::Events::LeaderboardField field,
                                        const std::string& trackedId, int32_t minimumFlockPower = 0) {
    return R"({"MinimumFlockPower":)" + std::to_string(minimumFlockPower) + R"(,"Leaderboard":{"TrackedField":")" +
           std::string(Runtime::EnumToString(field)) + R"(","TrackedFieldId":")" + trackedId +
           R"(","MaxNumPlayers":50}})";
}

}  // namespace Brask::Tezra::Events::Leaderboards::Testing
