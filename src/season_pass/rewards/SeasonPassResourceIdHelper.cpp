#include "season_pass/rewards/SeasonPassResourceIdHelper.h"

#include "runtime/InvalidDataException.h"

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
    for (size_t found = premiumResourceId.find(prefix); found != std::string_view::npos;
         found = premiumResourceId.find(prefix, from)) {
        rest.append(premiumResourceId.substr(from, found - from));
        from = found + prefix.size();
    }
    rest.append(premiumResourceId.substr(from));
    Runtime::Guid seasonId;
    if (!Runtime::Guid::TryParse(rest, seasonId))
        throw Runtime::InvalidDataException("Cannot obtain SeasonId from ResourceId:" + std::string(premiumResourceId));
    return seasonId;
}

}  // namespace Brask::Tezra::SeasonPass::Resources
