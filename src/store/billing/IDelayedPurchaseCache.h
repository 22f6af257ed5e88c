#pragma once
// The delayed-purchase cache: what each pending store purchase is to deliver, and the product
// ids confirmed for delivery at the next start. Item ids are store product ids, compared exactly.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/config/TuningRecords.h"
#include "player/sections/store/billing/DelayedPurchasePersistentData.h"

namespace Core::BillingSystem::DelayedPurchase {

using DelayedPurchaseData = ::Brask::Tezra::Store::Billing::DelayedPurchaseData;
using DelayedPurchaseType = ::Brask::Tezra::Store::Billing::DelayedPurchaseType;
using RewardsData = std::vector<::Brask::Tezra::Configuration::RewardDictionary>;

class IDelayedPurchaseCache {
public:
    virtual ~IDelayedPurchaseCache() = default;
    // Removes and answers the oldest confirmed id; none when there is none.
    virtual std::optional<std::string> PopSuccessfulPurchase() = 0;
    // The oldest confirmed id, left in the list; none when there is none.
    virtual std::optional<std::string> PeekSuccessfulPurchase() = 0;
    // Appends the id, also when it is listed already.
    virtual void AddSuccessfulPurchase(const std::string& itemId) = 0;
    virtual int32_t SuccessfulPurchaseCount() = 0;
    // The first cached record of the product.
    virtual bool TryGetCachedPurchase(const std::string& itemId, std::optional<DelayedPurchaseData>& cachedItem) = 0;
    // Removes every record of the product; true when there was one.
    virtual bool TryDeleteCachedPurchase(const std::string& itemId) = 0;
    virtual bool ContainsCachedPurchase(const std::string& itemId) = 0;
    // Appends a record stamped with the server's now; a product already cached stays cached.
    // InvalidOperationException for an empty item id.
    virtual void CacheProduct(const std::string& itemId, ::Brask::Tezra::Configuration::TEZRAIAPType type, int32_t gems,
                              int32_t loyaltyPoints, std::optional<RewardsData> rewardsData,
                              std::optional<std::string> offerSetId) = 0;
    // Removes the records cached longer ago than the configured expiry.
    virtual void DeleteExpiredCachedPurchases() = 0;
};

}  // namespace Core::BillingSystem::DelayedPurchase
