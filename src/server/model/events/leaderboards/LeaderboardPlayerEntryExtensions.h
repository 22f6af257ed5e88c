#pragma once
// Finding a player on a board of entries. Thread-safe, no state.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "server/model/events/leaderboards/ILeaderboardPlayerEntry.h"

namespace Brask::Tezra::GameServer::Common::Models::Leaderboards {

class LeaderboardPlayerEntryExtensions {
public:
    // The 1-based place of the first entry whose PlayerId equals playerId
    // exactly; false with position at the number of entries plus one when
    // none does. Elements are ILeaderboardPlayerEntry objects or (smart)
    // pointers to them.
    template <class R>
    static bool TryGetPlayerPositionInEntries(const R& entries, std::string_view playerId, int32_t& position) {
        position = 1;
        for (const auto& element : entries) {
            if (AsEntry(element).PlayerId() == playerId) return true;
            ++position;
        }
        return false;
    }

private:
    template <class E>
    static const ILeaderboardPlayerEntry& AsEntry(const E& element) {
        if constexpr (std::is_base_of_v<ILeaderboardPlayerEntry, E>) return element;
        else return *element;
    }
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Leaderboards
