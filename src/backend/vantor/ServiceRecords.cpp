/*
 * Supplies the out-of-line half of the service records: a TEZRA_JSON_RECORD_IMPL entry for each
 * record the header declares with TEZRA_JSON_RECORD, plus the few functions with logic. The UTC
 * offset is rounded and range-checked in one function, which the TimeSpan version calls. The
 * purchase count joins two lists of a wallet. None of these functions keeps state between calls.
 */
#include "backend/vantor/ServiceRecords.h"

#include <algorithm>
#include <utility>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Commons::Vantor::Session::LoginPlayer {

// The entries sit in the namespace of their record, since short names such as Price and Product
// exist in more than one namespace.
TEZRA_JSON_RECORD_IMPL(AppEnv)
TEZRA_JSON_RECORD_IMPL(Network)
TEZRA_JSON_RECORD_IMPL(LoginPlayerRequest)
TEZRA_JSON_RECORD_IMPL(PlayerData)
TEZRA_JSON_RECORD_IMPL(PlayerInfo)
TEZRA_JSON_RECORD_IMPL(LoginPlayerResponse)

int32_t AppEnvExtensions::GetUtcOffsetInMinutes(const AppEnv& appEnv) {
    // Integer division truncates toward zero, as the offset must.
    const int32_t minutes = appEnv.UtcOffsetInSeconds / FifteenMinutesInSeconds * 15;
    // The check follows the truncation, so the limits apply to the rounded value. 20700 s gives 23
    // * 15 = 345 minutes; 51299 s still gives 56 * 15 = 840 and passes, while 51300 s gives 855
    // and throws.
    if (minutes < -TwelveHoursInMinutes || minutes > FourteenHoursInMinutes) {
        throw Runtime::ArgumentException("Invalid UTC offset.", "appEnv");
    }
    return minutes;
}

Runtime::TimeSpan AppEnvExtensions::GetUtcOffset(const AppEnv& appEnv) {
    return Runtime::TimeSpan::FromMinutes(static_cast<double>(GetUtcOffsetInMinutes(appEnv)));
}

}  // namespace Brask::Commons::Vantor::Session::LoginPlayer

namespace Brask::Commons::Vantor::Session::DeletePlayer {
// DeletePlayerResponse has no members to serialise and is not declared with the macro, so it has
// no entry; the other empty responses follow the same pattern.
TEZRA_JSON_RECORD_IMPL(DeletePlayerRequest)
}

namespace Brask::Commons::Vantor::Session::Authenticate {
TEZRA_JSON_RECORD_IMPL(AuthenticateRequest)
TEZRA_JSON_RECORD_IMPL(AuthenticateResponse)
}  // namespace Brask::Commons::Vantor::Session::Authenticate

namespace Brask::Commons::Vantor::Segmentation {
TEZRA_JSON_RECORD_IMPL(Criteria)
TEZRA_JSON_RECORD_IMPL(CriteriaExpression)
TEZRA_JSON_RECORD_IMPL(SegmentationRule)
}  // namespace Brask::Commons::Vantor::Segmentation

namespace Brask::Commons::Vantor::Segmentation::MatchPlayerProfile {
TEZRA_JSON_RECORD_IMPL(MatchPlayerProfileRequest)
TEZRA_JSON_RECORD_IMPL(MatchPlayerProfileResponse)
}  // namespace Brask::Commons::Vantor::Segmentation::MatchPlayerProfile

namespace Brask::Commons::Vantor::Segmentation::DeleteRule {
TEZRA_JSON_RECORD_IMPL(DeleteRuleRequest)
}

namespace Brask::Commons::Vantor::Payment {

// Product is absent because it is only a base: its members reach JSON through the JsonFields of
// Consumable, NonConsumable and Subscription.
TEZRA_JSON_RECORD_IMPL(Price)
TEZRA_JSON_RECORD_IMPL(Item)
TEZRA_JSON_RECORD_IMPL(Consumable)
TEZRA_JSON_RECORD_IMPL(NonConsumable)
TEZRA_JSON_RECORD_IMPL(Period)
TEZRA_JSON_RECORD_IMPL(PeriodInfo)
TEZRA_JSON_RECORD_IMPL(Subscription)
TEZRA_JSON_RECORD_IMPL(ConsumedItem)
TEZRA_JSON_RECORD_IMPL(Transaction)
TEZRA_JSON_RECORD_IMPL(Wallet)

int32_t WalletExtensions::TimesConsumablePurchased(const GetWallet::GetWalletResponse* wallet,
                                                   const Catalog2::VirtualProduct& product) {
    // Tested left to right, so the pointer is checked before it is followed and each optional
    // before its list is read. An empty but present transaction list passes and simply counts 0.
    if (!wallet || !wallet->Consumables || wallet->Consumables->empty() || !wallet->Transactions) return 0;
    int32_t times = 0;
    for (const Consumable& consumable : *wallet->Consumables) {
        if (consumable.ProductId != product.Id) continue;
        times += static_cast<int32_t>(std::count_if(
            wallet->Transactions->begin(), wallet->Transactions->end(), [&](const Transaction& transaction) {
                // Both conditions must hold: a consumable with one PURCHASE and two CONSUME
                // transactions adds 1. Entries are summed one by one, so the count relies on each
                // consumable having its own Id; two entries sharing one would count the same
                // transactions twice.
                return transaction.PurchaseId == consumable.Id && transaction.Type == TransactionType::PURCHASE;
            }));
    }
    return times;
}

}  // namespace Brask::Commons::Vantor::Payment

namespace Brask::Commons::Vantor::Payment::GetWallet {
TEZRA_JSON_RECORD_IMPL(GetWalletResponse)
}

namespace Brask::Commons::Vantor::Payment::ConsumeProduct {
TEZRA_JSON_RECORD_IMPL(ConsumeProductRequest)
TEZRA_JSON_RECORD_IMPL(ConsumeProductResponse)
}  // namespace Brask::Commons::Vantor::Payment::ConsumeProduct

namespace Brask::Commons::Vantor::Moderator::Filter {

// Takes the strings by value and moves them in, so a caller passing temporaries pays for no copy.
// The enum becomes text here, before any visitor sees the record.
FilterRequest::FilterRequest(std::string text, Filter::ContentType contentType, std::string filterPolicy)
    : Text(std::move(text)), ContentType(ToString(contentType)), FilterPolicy(std::move(filterPolicy)) {}

// FilterRequest has JsonFields but is not declared with the macro, so only the response is listed.
TEZRA_JSON_RECORD_IMPL(FilterResponse)

}  // namespace Brask::Commons::Vantor::Moderator::Filter

namespace Brask::Commons::Vantor::Catalog2 {
TEZRA_JSON_RECORD_IMPL(Price)
TEZRA_JSON_RECORD_IMPL(StoreProduct)
TEZRA_JSON_RECORD_IMPL(Product)
TEZRA_JSON_RECORD_IMPL(Property)
TEZRA_JSON_RECORD_IMPL(VirtualProduct)
}  // namespace Brask::Commons::Vantor::Catalog2

namespace Brask::Commons::Vantor::Catalog2::GetCatalog {
TEZRA_JSON_RECORD_IMPL(GetCatalogResponse)
}

namespace Brask::Commons::Vantor::Orvelle {
TEZRA_JSON_RECORD_IMPL(AssetMetadata)
}

namespace Brask::Commons::Vantor::Orvelle::UploadAsset {
TEZRA_JSON_RECORD_IMPL(UploadAssetRequest)
}

namespace Brask::Commons::Vantor::Orvelle::UploadAsset {
TEZRA_JSON_RECORD_IMPL(UploadAssetResponse)
}

namespace Brask::Commons::Vantor::Orvelle::GetTagDetails {
TEZRA_JSON_RECORD_IMPL(GetTagDetailsRequest)
}

namespace Brask::Commons::Vantor::Orvelle::GetTagDetails {
TEZRA_JSON_RECORD_IMPL(GetTagDetailsResponse)
}

namespace Brask::Commons::Vantor::Orvelle::GetAsset {
TEZRA_JSON_RECORD_IMPL(GetAssetRequest)
}

namespace Brask::Commons::Vantor::Orvelle::GetAsset {
TEZRA_JSON_RECORD_IMPL(GetAssetResponse)
}

namespace Brask::Commons::Vantor::Orvelle::DeleteTag {
TEZRA_JSON_RECORD_IMPL(DeleteTagRequest)
}

namespace Brask::Commons::Vantor::Orvelle::DeleteAsset {
TEZRA_JSON_RECORD_IMPL(DeleteAssetRequest)
}

namespace Brask::Commons::Vantor::Orvelle::CreateTag {
TEZRA_JSON_RECORD_IMPL(CreateTagRequest)
}
