/*
 * Builds resource ids by putting a fixed prefix before the season id, and reads ids back out of
 * such texts. The two readers fail differently: the premium one throws, while the avatar one
 * returns -1.
 */
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"

#include "runtime/InvalidDataException.h"
#include "runtime/text/NumberParsing.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::SeasonPass::Resources {

std::string SeasonPassResourceIdHelper::GetPremiumResourceId(const Runtime::Guid& seasonId) {
    return PremiumResourceIdPrefix + seasonId.ToString();
}

std::string SeasonPassResourceIdHelper::GetPointsResourceId(const Runtime::Guid& seasonId) {
    return PointsResourceIdPrefix + seasonId.ToString();
}

Runtime::Guid SeasonPassResourceIdHelper::GetSeasonIdFromPremiumResourceId(std::string_view premiumResourceId) {
    const std::string_view prefix = PremiumResourceIdPrefix;
    std::string rest;
    rest.reserve(premiumResourceId.size());
    size_t from = 0;
    // Copies the text between the prefixes. For "PremiumSeasonPass-" plus an id, the prefix is
    // found at 0, nothing is copied and from becomes 18. The search goes on in the original text,
    // so a prefix that only forms by joining the pieces stays in.
    for (size_t found = premiumResourceId.find(prefix); found != std::string_view::npos;
         found = premiumResourceId.find(prefix, from)) {
        rest.append(premiumResourceId.substr(from, found - from));
        from = found + prefix.size();
    }
    // Adds what follows the last prefix, or the whole text when there was none, so a bare season
    // id is accepted too.
    rest.append(premiumResourceId.substr(from));
    Runtime::Guid seasonId;
    if (!Runtime::Guid::TryParse(rest, seasonId))
        throw Runtime::InvalidDataException("Cannot obtain SeasonId from ResourceId:" + std::string(premiumResourceId));
    return seasonId;
}

int32_t SeasonPassResourceIdHelper::GetAvatarId(std::string_view avatarResourceId) {
    const std::string resourceId(avatarResourceId);
    if (!Runtime::ToLowerInvariant(resourceId).starts_with("avatar")) return -1;
    const size_t dash = resourceId.find('-');
    if (dash == std::string::npos) return -1;
    const size_t end = resourceId.find('-', dash + 1);
    // For "avatar-12-gold" dash is 6 and end is 9, so 9 - 6 - 1 = 2 characters are taken: "12". A
    // minus sign cannot reach the parser, since it would end the part.
    const std::string part = resourceId.substr(dash + 1, end == std::string::npos ? std::string::npos : end - dash - 1);
    int32_t number = 0;
    return Runtime::TryParseInt32(part, number) ? number : -1;
}

}  // namespace Brask::Tezra::SeasonPass::Resources
