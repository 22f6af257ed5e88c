#pragma once
// Ranking of sorted leaderboard entries, and the local-leaderboard settings
// of an event. Thread-safe, no state.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>

#include "server/model/events/Event.h"
#include "server/model/events/leaderboards/ILeaderboardPlayerEntry.h"
#include "server/model/events/leaderboards/LocalLeaderboardConfiguration.h"

namespace Brask::Tezra::GameServer::Common::Models::Leaderboards {

class LeaderboardHelper {
public:
    // Ranks entries already sorted by score, best first: equal scores in a
    // run share the rank of the run's first entry, and the next score takes
    // its own position (start 1 and scores 900, 800, 800, 700 give 1, 2, 2,
    // 4). The order is not changed. Elements are IRankedLeaderboardEntry
    // objects or (smart) pointers to them.
    template <class R>
    static void RankEntries(R&& sortedEntries, int32_t start = 0) {
        int32_t groupStart = 0;
        int32_t previousScore = std::numeric_limits<int32_t>::min();
        int32_t index = 0;
        for (auto&& element : sortedEntries) {
            IRankedLeaderboardEntry& entry = AsEntry(element);
            const int32_t score = entry.Score();
            if (score != previousScore) {
                groupStart = index;
                previousScore = score;
            }
            entry.SetRank(start + groupStart);
            ++index;
        }
    }

    // The leaderboard settings of an event whose kind's class meets
    // IEventLocalLeaderboardConfiguration, parsed afresh from its Data; false
    // (config absent) for other kinds, which are not parsed, and for a
    // configuration without one. The registry's and the parser's errors pass.
    static bool TryGetLeaderboardConfiguration(const Events::Event& e,
                                               std::optional<Events::LocalLeaderboardConfiguration>& config);

private:
    template <class E>
    static IRankedLeaderboardEntry& AsEntry(E& element) {
        if constexpr (std::is_base_of_v<IRankedLeaderboardEntry, std::remove_cvref_t<E>>) return element;
        else return *element;
    }
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Leaderboards
