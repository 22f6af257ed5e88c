/*
 * Keeps one player's id, score and rank behind two virtually inherited interfaces and names the
 * same three fields for JSON. An entry that was never filled reads as an empty id with score 0 and
 * rank 0.
 */
#pragma once
// One player's score and place on a server-kept event leaderboard.

#include <cstdint>
#include <string>

#include "runtime/json/JsonFwd.h"
#include "server/model/events/leaderboards/ILeaderboardPlayerEntry.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

class RankedLeaderboardEntry final : public virtual Leaderboards::ILeaderboardPlayerEntry,
                                     public virtual Leaderboards::IRankedLeaderboardEntry {
public:
    std::string PlayerId() const override { return m_playerId; }
    void SetPlayerId(std::string value) { m_playerId = std::move(value); }
    int32_t Score() const override { return m_score; }
    void SetScore(int32_t value) override { m_score = value; }
    int32_t Rank() const override { return m_rank; }
    void SetRank(int32_t value) override { m_rank = value; }

    // Self is a template parameter so that one field list can bind both a const and a mutable
    // entry. The key strings are the JSON names, so changing one changes the stored or sent
    // format.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerId", s.m_playerId);
        v("Score", s.m_score);
        v("Rank", s.m_rank);
    }

private:
    std::string m_playerId;
    int32_t m_score = 0;
    int32_t m_rank = 0;
};
TEZRA_JSON_RECORD(RankedLeaderboardEntry);

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
