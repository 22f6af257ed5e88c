// Self-validation of the clan requests.

#include "server/model/clans/ClanRequests.h"

#include <string_view>

#include "server/model/common/CommonsConfig.h"

namespace Brask::Tezra::GameServer::Common::Http::Clans {

using Validation::ValidationExtensions;
using Validation::ValidationResult;
using Limits = CommonsConfig::ClanConfig;

// The interface's entry point forwards to the const overload, so a caller without a context gets
// the same checks.
ValidationResult CreateClanRequest::Validate(Validation::IValidationContext&) { return Validate(); }

ValidationResult CreateClanRequest::Validate() const {
    // All three checks run unconditionally and share one result. Tag, AutoJoin and RegionId are
    // not checked here.
    ValidationResult result;
    ValidationExtensions::ValidateRange(std::string_view(ClanName), result, "ClanName", Limits::Name);
    ValidationExtensions::ValidateRange(std::string_view(Description), result, "Description", Limits::Description);
    ValidationExtensions::ValidateRange(Banner, result, "Banner", Limits::Banner);
    return result;
}

ValidationResult UpdateClanRequest::Validate(Validation::IValidationContext&) { return Validate(); }

// Uses the same description and banner limits as creation, so both requests must change together
// if a limit is split.
ValidationResult UpdateClanRequest::Validate() const {
    ValidationResult result;
    ValidationExtensions::ValidateRange(std::string_view(Description), result, "Description", Limits::Description);
    ValidationExtensions::ValidateRange(Banner, result, "Banner", Limits::Banner);
    return result;
}

ValidationResult SearchClansRequest::Validate(Validation::IValidationContext&) { return Validate(); }

ValidationResult SearchClansRequest::Validate() const {
    ValidationResult result;
    // Both counts are held to the one Members range, and the default of 0 is checked like a value
    // that was set. The other filters are not checked.
    ValidationExtensions::ValidateRange(MinMembers, result, "MinMembers", Limits::Members);
    ValidationExtensions::ValidateRange(MaxMembers, result, "MaxMembers", Limits::Members);
    return result;
}

// Taken by value and moved on, so a caller that passes a temporary avoids copying the member list.
ClanResponse ToResponse(Models::Clans::Clan clan) {
    ClanResponse response;
    response.Clan = std::move(clan);
    return response;
}

// An empty list yields a response with empty Clans, not an absent one.
SearchClanResponse ToResponse(std::vector<Models::Clans::Clan> clans) {
    SearchClanResponse response;
    response.Clans = std::move(clans);
    return response;
}

}  // namespace Brask::Tezra::GameServer::Common::Http::Clans
