// JSON mapping of the shop records.

#include "runtime/json/JsonRecord.h"
#include "server/ports/store/ShopRecords.h"

namespace Brask::Tezra::Shop {

TEZRA_JSON_RECORD_IMPL(ShopItem)
TEZRA_JSON_RECORD_IMPL(ShopPurchaseResponse)

}  // namespace Brask::Tezra::Shop
