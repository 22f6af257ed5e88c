#pragma once
// The player resources that hold a player's season-pass state per season: the premium pass
// ("PremiumSeasonPass-" + season id; an amount of 1 or more means it is owned) and the season
// points ("SeasonPassPoints-" + season id), the id in its 36-character lower-case text.
//
// Stateless; any thread.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Guid.h"

namespace Brask::Tezra::SeasonPass::Resources {

class SeasonPassResourceIdHelper {
public:
    static constexpr const char* PremiumResourceIdPrefix = "PremiumSeasonPass-";
    static constexpr const char* PointsResourceIdPrefix = "SeasonPassPoints-";

    static std::string GetPremiumResourceId(const Runtime::Guid& seasonId);
    static std::string GetPointsResourceId(const Runtime::Guid& seasonId);
    // Removes every premium prefix from the text and parses the rest in any GUID text form;
    // InvalidDataException "Cannot obtain SeasonId from ResourceId:<text>" when it does not parse.
    static Runtime::Guid GetSeasonIdFromPremiumResourceId(std::string_view premiumResourceId);
    // The avatar of an avatar reward's resource id: for a text that begins with "avatar" (any
    // case), the whole number between its first "-" and the next one ("avatar-12" gives 12); -1
    // for any other text and when that part is not a 32-bit number.
    static int32_t GetAvatarId(std::string_view avatarResourceId);
};

}  // namespace Brask::Tezra::SeasonPass::Resources
