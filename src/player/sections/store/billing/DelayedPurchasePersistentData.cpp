/*
 * Joins two copies of the delayed purchase section into a fresh record, each list by its own key:
 * product id, confirmed id or receipt id. This copy's entries go in first, which fixes the order
 * and decides whose details survive a match.
 */
#include "player/sections/store/billing/DelayedPurchasePersistentData.h"

#include <algorithm>
#include <unordered_set>

namespace Brask::Tezra::Store::Billing {

std::shared_ptr<Commons::Persistence::ConflictHandlingData> DelayedPurchasePersistentData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<DelayedPurchasePersistentData>(otherObject);
    if (!other) return Self();

    auto merged = std::make_shared<DelayedPurchasePersistentData>();
    merged->DelayedPurchases = DelayedPurchases;
    // Holds this copy's products only and isn't extended in the loop, so repeats within the other
    // copy survive: [A] and [A, B, B] give [A, B, B].
    std::unordered_set<std::string> cachedProducts;
    for (const DelayedPurchaseData& record : DelayedPurchases) cachedProducts.insert(record.ProductId);
    for (const DelayedPurchaseData& record : other->DelayedPurchases) {
        if (!cachedProducts.contains(record.ProductId)) merged->DelayedPurchases.push_back(record);
    }

    std::unordered_set<std::string> confirmed;
    for (const auto* ids : {&SuccessfulDelayedPurchases, &other->SuccessfulDelayedPurchases}) {
        for (const std::string& id : *ids) {
            if (confirmed.insert(id).second) merged->SuccessfulDelayedPurchases.push_back(id);
        }
    }

    merged->DeliveredPurchases = DeliveredPurchases;
    for (const DeliveredPurchase& record : other->DeliveredPurchases) {
        auto local = std::find_if(merged->DeliveredPurchases.begin(), merged->DeliveredPurchases.end(),
                                  [&](const DeliveredPurchase& mine) { return mine.ReceiptId == record.ReceiptId; });
        if (local == merged->DeliveredPurchases.end()) {
            merged->DeliveredPurchases.push_back(record);
            continue;
        }
        // Flags only go from false to true here, so a step recorded on one copy isn't undone by an
        // older one.
        local->Consumed = local->Consumed || record.Consumed;
        local->Presented = local->Presented || record.Presented;
        local->Reported = local->Reported || record.Reported;
    }

    // Copied before the other's are added, so this copy's unknown members take precedence.
    merged->m_unknownData = m_unknownData;
    merged->KeepUnknownMembersOf(otherObject);
    return merged;
}

}  // namespace Brask::Tezra::Store::Billing
