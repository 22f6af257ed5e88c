#pragma once
// The player resources that hold a player's season-pass state per season: the premium pass
// ("PremiumSeasonPass-" + season id; an amount of 1 or more means it is owned) and the season
// points ("SeasonPassPoints-" + season id), the id in its 36-character lower-case text.
//
// Stateless; any thread.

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
};

}  // namespace Brask::Tezra::SeasonPass::Resources
