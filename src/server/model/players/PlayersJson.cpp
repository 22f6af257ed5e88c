// JSON mapping and validation of the player records.

#include "runtime/json/JsonRecord.h"
#include "server/model/common/CommonsConfig.h"
#include "server/model/players/PlayerRequests.h"
#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::GameServer::Common::Models::Players {

TEZRA_JSON_RECORD_IMPL(ClientSettings)
TEZRA_JSON_RECORD_IMPL(PublicPlayer)
TEZRA_JSON_RECORD_IMPL(Player)

}  // namespace Brask::Tezra::GameServer::Common::Models::Players

namespace Brask::Tezra::GameServer::Common::Http::Players {

TEZRA_JSON_RECORD_IMPL(PlayerRequestV3)
TEZRA_JSON_RECORD_IMPL(CreatePlayerRequestV3)
TEZRA_JSON_RECORD_IMPL(UpdatePlayerRequestV3)

using Validation::ValidationExtensions;
using Validation::ValidationResult;

ValidationResult PlayerRequestV3::Validate(Validation::IValidationContext&) { return Validate(); }

ValidationResult PlayerRequestV3::Validate() const {
    ValidationResult result;
    if (!Player) {
        result.AddNullReferenceError("Player");
        return result;
    }
    const Models::Players::Player& player = *Player;
    const auto notAllowed = [&result](const char* name) {
        result.AddError(name, std::string(name) + " is not allowed to be set.");
    };
    if (player.PlayerGuid != Runtime::Guid()) notAllowed("Player.PlayerGuid");
    if (player.PlayerId) notAllowed("Player.PlayerId");
    if (player.ClanRole) notAllowed("Player.ClanRole");
    if (player.ClanId) notAllowed("Player.ClanId");
    if (player.ClanJoinDate) notAllowed("Player.ClanJoinDate");
    if (!player.Name) {
        result.AddNullReferenceError("Player.Name");
    } else {
        ValidationExtensions::ValidateRange(std::string_view(*player.Name), result, "Player.Name",
                                            CommonsConfig::PlayerConfig::Name);
    }
    // The avatar lives in the client settings; without them there is no
    // avatar to check, which is reported like any other missing member.
    if (!player.ClientSettings) {
        result.AddNullReferenceError("Player.ClientSettings");
    } else {
        ValidationExtensions::ValidateRange(player.ClientSettings->Avatar, result, "Player.Avatar",
                                            CommonsConfig::PlayerConfig::Avatar);
    }
    ValidationExtensions::ValidateRange(player.FlockPower, result, "Player.FlockPower",
                                        CommonsConfig::PlayerConfig::FlockPower);
    if (!player.RegionId) {
        result.AddNullReferenceError("Player.RegionId");
    } else {
        ValidationExtensions::ValidateRange(std::string_view(*player.RegionId), result, "Player.RegionId",
                                            CommonsConfig::PlayerConfig::Region);
    }
    return result;
}

}  // namespace Brask::Tezra::GameServer::Common::Http::Players
