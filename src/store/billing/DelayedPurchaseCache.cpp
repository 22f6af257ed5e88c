/*
 * Keeps two lists in the player's persistent section: the ids of succeeded purchases, taken first
 * in, first out, and records holding a purchase's gems, points and rewards. They are linked only
 * by product id, and changing one never touches the other. Both are reached through Data(), which
 * asks for the section anew at each access. Records carry the server time of their caching, by
 * which old ones are dropped. The adapter at the end gives access to a cache supplied after its
 * construction.
 */
#include "store/billing/DelayedPurchaseCache.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "player/sections/store/billing/config/BillingConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"

namespace Core::BillingSystem::DelayedPurchase {

namespace Configuration = ::Brask::Tezra::Configuration;
using ::Brask::Tezra::Store::Billing::DelayedPurchasePersistentData;

DelayedPurchaseType ToDelayedPurchaseType(Configuration::TEZRAIAPType type) {
    switch (type) {
        case Configuration::TEZRAIAPType::Subscription:
            return DelayedPurchaseType::GemLetter;
        case Configuration::TEZRAIAPType::FeatureOffer:
            return DelayedPurchaseType::OfferSet;
        case Configuration::TEZRAIAPType::PiggyBankPurchase:
            return DelayedPurchaseType::PiggyBank;
        default:
            // A type without a case of its own is treated as a normal purchase.
            return DelayedPurchaseType::Normal;
    }
}

DelayedPurchaseCache::DelayedPurchaseCache(std::shared_ptr<DelayedPurchasesSection> delayedPurchasesData,
                                           std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime> serverTime,
                                           std::shared_ptr<BillingConfigurationProvider> configurationProvider)
    : m_delayedPurchasesData(std::move(delayedPurchasesData)),
      m_serverTime(std::move(serverTime)),
      m_configurationProvider(std::move(configurationProvider)) {
    // The members are tested because the parameters have already been moved from.
    if (!m_delayedPurchasesData) throw Runtime::ArgumentNullException("delayedPurchasesData");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
}

// The reference does not own the data: the local pointer ends with this call, so the section has
// to keep the data alive. Callers use it at once and do not store it.
DelayedPurchasePersistentData& DelayedPurchaseCache::Data() const {
    std::shared_ptr<DelayedPurchasePersistentData> data = m_delayedPurchasesData->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document has no delayed purchases section.");
    return *data;
}

std::optional<std::string> DelayedPurchaseCache::PopSuccessfulPurchase() {
    std::vector<std::string>& ids = Data().SuccessfulDelayedPurchases;
    if (ids.empty()) return std::nullopt;
    // The id is moved out before the erase destroys its element; [a, b] returns a and leaves [b].
    std::string first = std::move(ids.front());
    ids.erase(ids.begin());
    return first;
}

std::optional<std::string> DelayedPurchaseCache::PeekSuccessfulPurchase() {
    const std::vector<std::string>& ids = Data().SuccessfulDelayedPurchases;
    if (ids.empty()) return std::nullopt;
    return ids.front();
}

void DelayedPurchaseCache::AddSuccessfulPurchase(const std::string& itemId) {
    // Duplicates are kept: an id added twice has to be popped twice.
    Data().SuccessfulDelayedPurchases.push_back(itemId);
}

int32_t DelayedPurchaseCache::SuccessfulPurchaseCount() {
    return static_cast<int32_t>(Data().SuccessfulDelayedPurchases.size());
}

bool DelayedPurchaseCache::TryGetCachedPurchase(const std::string& itemId,
                                                std::optional<DelayedPurchaseData>& cachedItem) {
    const std::vector<DelayedPurchaseData>& records = Data().DelayedPurchases;
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const DelayedPurchaseData& record) { return record.ProductId == itemId; });
    if (found == records.end()) {
        // Clears whatever the caller passed in, so a miss cannot leave an earlier result behind.
        cachedItem.reset();
        return false;
    }
    // A copy of the first match, which is the oldest added; changing it leaves the stored record
    // as it is.
    cachedItem = *found;
    return true;
}

bool DelayedPurchaseCache::TryDeleteCachedPurchase(const std::string& itemId) {
    // Removes each record with the id, not just the first, and answers false when there was none.
    return std::erase_if(Data().DelayedPurchases,
                         [&](const DelayedPurchaseData& record) { return record.ProductId == itemId; }) > 0;
}

bool DelayedPurchaseCache::ContainsCachedPurchase(const std::string& itemId) {
    const std::vector<DelayedPurchaseData>& records = Data().DelayedPurchases;
    return std::any_of(records.begin(), records.end(),
                       [&](const DelayedPurchaseData& record) { return record.ProductId == itemId; });
}

void DelayedPurchaseCache::CacheProduct(const std::string& itemId, Configuration::TEZRAIAPType type, int32_t gems,
                                        int32_t loyaltyPoints, std::optional<RewardsData> rewardsData,
                                        std::optional<std::string> offerSetId) {
    // Records are looked up by id, so one without an id is refused before anything is stored.
    if (itemId.empty()) throw Runtime::InvalidOperationException("Can't cache a purchase with no virtual product name");
    DelayedPurchaseData record;
    record.Gems = gems;
    record.LoyaltyPoints = loyaltyPoints;
    record.RewardConfigurations = std::move(rewardsData);
    record.ProductId = itemId;
    record.OfferSetId = std::move(offerSetId);
    record.PurchaseType = ToDelayedPurchaseType(type);
    record.PurchaseTimestamp = m_serverTime->Now();
    // An existing record with the same id is not replaced; both stay until deleted or expired.
    Data().DelayedPurchases.push_back(std::move(record));
}

void DelayedPurchaseCache::DeleteExpiredCachedPurchases() {
    int32_t hours = m_configurationProvider->GetConfiguration().PendingPurchaseExpireTimeInHours;
    if (hours < 0) {
        // The fallback is the default of a freshly built configuration. A negative limit would lie
        // below the age of a record made just now and so erase it.
        const int32_t fallback = ::Brask::Tezra::Payment::BillingConfiguration().PendingPurchaseExpireTimeInHours;
        Engine::Debug::LogError("[DelayedPurchaseCache] PendingPurchaseExpireTimeInHours " + std::to_string(hours) +
                                " is negative; " + std::to_string(fallback) + " is used.");
        hours = fallback;
    }
    const Runtime::DateTime now = m_serverTime->Now();
    const Runtime::TimeSpan limit = Runtime::TimeSpan::FromHours(hours);
    // Only an age above the limit expires: with 48 hours, a record exactly 48 hours old stays and
    // one a second older goes. With 0, a record goes once the server time has passed its
    // timestamp.
    std::erase_if(Data().DelayedPurchases,
                  [&](const DelayedPurchaseData& record) { return now - record.PurchaseTimestamp > limit; });
}

void DelayedPurchaseCacheAdapter::Initialize(std::shared_ptr<IDelayedPurchaseCache> delayedPurchaseCache) {
    // A null cache is accepted here and shows up as the exception in Cache() at the next use.
    m_delayedPurchaseCache = std::move(delayedPurchaseCache);
}

IDelayedPurchaseCache& DelayedPurchaseCacheAdapter::Cache() const {
    if (!m_delayedPurchaseCache) throw Runtime::InvalidOperationException(NotInitializedMessage);
    return *m_delayedPurchaseCache;
}

}  // namespace Core::BillingSystem::DelayedPurchase
