// Validation of the player requests.

#include "server/model/players/PlayerRequests.h"

#include <string>

#include "runtime/Guid.h"
#include "runtime/text/Utf.h"
#include "server/model/common/CommonsConfig.h"

namespace Brask::Tezra::GameServer::Common::Http::Players {

namespace {
// Counted in UTF-16 code units. The error text in StoreChinesePlayerInformationRequest::Validate
// spells out the same 18, so change both together.
constexpr size_t ChineseIdLength = 18;
}  // namespace

using Validation::ValidationExtensions;
using Validation::ValidationResult;

// The interface's overload drops the context and calls the const one without parameters, which
// does the work; the other two requests do the same.
ValidationResult PlayerRequestV3::Validate(Validation::IValidationContext&) { return Validate(); }

ValidationResult PlayerRequestV3::Validate() const {
    ValidationResult result;
    // Returns at once because every check below reads through Player; an absent player therefore
    // gives exactly one finding.
    if (!Player) {
        result.AddNullReferenceError("Player");
        return result;
    }
    const Models::Players::Player& player = *Player;
    // Captures the result by reference, so each call adds to the findings returned at the end. For
    // "Player.ClanId" the text is "Player.ClanId is not allowed to be set."
    const auto notAllowed = [&result](const char* name) {
        result.AddError(name, std::string(name) + " is not allowed to be set.");
    };
    // PlayerGuid has no absent state here, so a default-constructed Guid stands for "not set".
    // These checks do not stop at the first hit: a player with both a ClanId and a ClanRole gets
    // two findings.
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
        // The finding is filed under "Player.Avatar" although the value sits in ClientSettings;
        // only missing settings are reported as "Player.ClientSettings".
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

ValidationResult UpdatePlayerFlockPowerRequest::Validate(Validation::IValidationContext&) { return Validate(); }

ValidationResult UpdatePlayerFlockPowerRequest::Validate() const {
    ValidationResult result;
    ValidationExtensions::ValidateRange(FlockPower, result, "FlockPower", CommonsConfig::PlayerConfig::FlockPower);
    // Both powers share one range and are checked independently, so a single request can collect a
    // finding for each.
    ValidationExtensions::ValidateRange(HiddenFlockPower, result, "HiddenFlockPower",
                                        CommonsConfig::PlayerConfig::FlockPower);
    return result;
}

ValidationResult StoreChinesePlayerInformationRequest::Validate(Validation::IValidationContext&) { return Validate(); }

ValidationResult StoreChinesePlayerInformationRequest::Validate() const {
    // The messages name the members only: the values are personal data.
    ValidationResult result;
    // Absence is tested first because the length check dereferences the optional. Only the length
    // counts: 17 digits and an X make 18 units and pass, 17 digits alone do not.
    if (!chineseId) {
        result.AddNullReferenceError("chineseId");
    } else if (Runtime::Utf16Length(*chineseId) != ChineseIdLength) {
        result.AddError("chineseId", "Length must be 18.");
    }
    // Checked whatever the outcome for chineseId, so an absent number and an empty name are
    // reported together.
    if (!realName) {
        result.AddNullReferenceError("realName");
    } else if (realName->empty()) {
        result.AddError("realName", "Length must not be 0.");
    }
    return result;
}

}  // namespace Brask::Tezra::GameServer::Common::Http::Players
