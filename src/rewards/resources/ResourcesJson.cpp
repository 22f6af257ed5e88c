// JSON mapping of the resource catalogue, configuration and exchange records.

#include "rewards/resources/Resource.h"
#include "rewards/resources/exchange/ExchangeRecords.h"
#include "rewards/resources/player_resources/PlayerResourceConfig.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Game::Commons::Resources {

// These three complete the TEZRA_JSON_RECORD lines in Resource.h; the fields they map are listed
// in each type's JsonFields, so a new field is added there and not here.
TEZRA_JSON_RECORD_IMPL(ExchangeRate)
TEZRA_JSON_RECORD_IMPL(ResourceResetRate)
TEZRA_JSON_RECORD_IMPL(Resource)

}  // namespace Brask::Game::Commons::Resources

namespace Brask::Game::Commons::Resources::PlayerResources {

TEZRA_JSON_RECORD_IMPL(PlayerResourceConfig)

}  // namespace Brask::Game::Commons::Resources::PlayerResources

namespace Brask::Game::Commons::Resources::Exchange {

// The exchange records stand in their own nested namespace, apart from the catalogue types above.
TEZRA_JSON_RECORD_IMPL(CostTable)
TEZRA_JSON_RECORD_IMPL(PurchasableResource)
TEZRA_JSON_RECORD_IMPL(PurchaseConfig)
TEZRA_JSON_RECORD_IMPL(ExchangeResult)

}  // namespace Brask::Game::Commons::Resources::Exchange
