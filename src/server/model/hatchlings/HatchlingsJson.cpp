// JSON mapping of the hatchling records, and the spawn request's check.

#include "runtime/json/JsonRecord.h"
#include "server/model/common/CommonsConfig.h"
#include "server/model/hatchlings/HatchlingRequests.h"
#include "server/model/hatchlings/HatchlingState.h"
#include "server/model/hatchlings/PlayerHatchlingResponse.h"

namespace Brask::Tezra::GameServer::Common::Models::Hatchlings {

// These lines stand in the Models namespace, where the records themselves are declared; the
// request and response records follow in their own namespace below.
TEZRA_JSON_RECORD_IMPL(HatchlingDailyFoodEntry)
TEZRA_JSON_RECORD_IMPL(HatchlingFoodConversion)
TEZRA_JSON_RECORD_IMPL(PlayerHatchlingResponse)

}  // namespace Brask::Tezra::GameServer::Common::Models::Hatchlings

namespace Brask::Tezra::GameServer::Common::Http::Hatchlings {

// Listed in the order of HatchlingRequests.h, which makes it easy to compare the two when a record
// is added.
TEZRA_JSON_RECORD_IMPL(HatchlingStatusResponse)
TEZRA_JSON_RECORD_IMPL(HatchlingPlayerData)
TEZRA_JSON_RECORD_IMPL(HatchlingDailyFoodResponse)
TEZRA_JSON_RECORD_IMPL(GetHatchlingRequest)
TEZRA_JSON_RECORD_IMPL(SpawnHatchlingRequest)
TEZRA_JSON_RECORD_IMPL(FinishSpawnHatchlingRequest)
TEZRA_JSON_RECORD_IMPL(FinishSpawnHatchlingResponse)
TEZRA_JSON_RECORD_IMPL(FeedHatchlingRequest)
TEZRA_JSON_RECORD_IMPL(FeedHatchlingResponse)
TEZRA_JSON_RECORD_IMPL(LevelUpHatchlingRequest)
TEZRA_JSON_RECORD_IMPL(LevelUpHatchlingResponse)
TEZRA_JSON_RECORD_IMPL(ClaimDailyFoodRequest)
TEZRA_JSON_RECORD_IMPL(ClaimDailyFoodResponse)
TEZRA_JSON_RECORD_IMPL(BuyHatchlingFoodRequest)
TEZRA_JSON_RECORD_IMPL(BuyHatchlingFoodResponse)

Validation::ValidationResult SpawnHatchlingRequest::Validate(Validation::IValidationContext&) { return Validate(); }

// Checks Name alone; PlayerData may be absent and is not examined. The overload that takes a
// context forwards here, so both give the same result.
Validation::ValidationResult SpawnHatchlingRequest::Validate() const {
    Validation::ValidationResult result;
    // An absent name and an empty one differ: the first is reported as a null reference, the
    // second goes through the range check. The branch also keeps the optional from being
    // dereferenced without a value.
    if (!Name) {
        result.AddNullReferenceError("SpawnHatchlingRequest.Name");
    } else {
        // The limits come from CommonsConfig, so a change there alters which names pass here.
        // Findings are added to result, not thrown.
        Validation::ValidationExtensions::ValidateRange(std::string_view(*Name), result, "SpawnHatchlingRequest.Name",
                                                        CommonsConfig::PlayerConfig::Name);
    }
    return result;
}

}  // namespace Brask::Tezra::GameServer::Common::Http::Hatchlings
