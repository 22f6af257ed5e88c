// JSON mapping of the product, billing and promo-code records.

#include "runtime/json/JsonRecord.h"
#include "server/model/products/InAppProduct.h"

namespace Brask::Tezra::GameServer::Common::Models::Products {

// The entries match the TEZRA_JSON_RECORD lines of InAppProduct.h one for one, so a record added
// there needs one here. The enums of that header use TEZRA_ENUM instead and have no entry.
TEZRA_JSON_RECORD_IMPL(InAppProduct)
TEZRA_JSON_RECORD_IMPL(InAppProductConfig)
TEZRA_JSON_RECORD_IMPL(PurchasedProduct)
TEZRA_JSON_RECORD_IMPL(PromoCode)
TEZRA_JSON_RECORD_IMPL(PromoCodeRequest)
TEZRA_JSON_RECORD_IMPL(PromoCodeClaim)
TEZRA_JSON_RECORD_IMPL(PromoCodeClaimResponse)

}  // namespace Brask::Tezra::GameServer::Common::Models::Products

namespace Brask::Tezra::GameServer::Common::Models::Billing {

// BillingProduct is declared in InAppProduct.h too but in its own namespace, hence the separate
// block.
TEZRA_JSON_RECORD_IMPL(BillingProduct)

}  // namespace Brask::Tezra::GameServer::Common::Models::Billing

namespace Brask::Tezra::GameServer::Common::Http::Products {

// The V2 messages are types of their own, not derived from the earlier ones, so each needs its own
// entry.
TEZRA_JSON_RECORD_IMPL(GetProductsRequest)
TEZRA_JSON_RECORD_IMPL(ConsumeProductRequest)
TEZRA_JSON_RECORD_IMPL(ConsumeProductRequestV2)
TEZRA_JSON_RECORD_IMPL(ConsumeProductResponse)
TEZRA_JSON_RECORD_IMPL(GetBillingPurchasesResponse)
TEZRA_JSON_RECORD_IMPL(GetBillingPurchasesResponseV2)
TEZRA_JSON_RECORD_IMPL(InsertBillingPurchasesRequest)
TEZRA_JSON_RECORD_IMPL(InsertBillingPurchasesResponse)

}  // namespace Brask::Tezra::GameServer::Common::Http::Products
