#pragma once
// The backend's cache of other players' public game-server records, as the
// player state reads it to show other players.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::Backend::Vantor {

class IBackendCache {
public:
    virtual ~IBackendCache() = default;
    // Exactly one of the two callbacks: the records found for the ids, or the error.
    virtual void TryGetPlayers(
        const std::vector<std::string>& playerIds,
        std::function<void(const std::vector<GameServer::Common::Models::Players::PublicPlayer>&)> onSuccess,
        std::function<void()> onError) = 0;
};

}  // namespace Brask::Tezra::Backend::Vantor
