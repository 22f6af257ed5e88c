#pragma once
// What the backend session controller reads and hands to the player state: whether the backend
// player controller holds a player, the private profile of the launch answer, and the tweak
// values the launch request carries. The player state implements them (the composition root
// adapts its player controllers and tweak data).

#include <cstdint>
#include <optional>
#include <string>

#include <vector>

#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/players/PlayerProfile.h"
#include "server/model/players/PrivatePlayerProfile.h"
#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::Player {

class IPlayerSessionProfile {
public:
    virtual ~IPlayerSessionProfile() = default;
    virtual bool HasPlayer() = 0;
    virtual void UpdatePrivatePlayerProfile(
        const std::optional<GameServer::Common::Models::Players::PrivatePlayerProfile>& profile) = 0;
};

class ISessionTweakData {
public:
    virtual ~ISessionTweakData() = default;
    virtual std::string HatchlingIapConfig() = 0;
    virtual int32_t ClanChestGroup() = 0;
    virtual std::string HatchlingFoodGroup() = 0;
};

// The backend player controller's reads of other players, as the backend cache fetches them.
class IBackendPlayerQueries {
public:
    virtual ~IBackendPlayerQueries() = default;
    virtual Runtime::Task<Online::HttpResponse<std::vector<GameServer::Common::Models::Players::PublicPlayer>>>
    QueryPlayersAsync(std::vector<std::string> playerIds, bool generateMissingPlayers) = 0;
    virtual Runtime::Task<Online::HttpResponse<GameServer::Common::Models::Players::PlayerProfile>>
    GetPlayerProfileAsync(std::string playerId) = 0;
};

}  // namespace Brask::Tezra::Player
