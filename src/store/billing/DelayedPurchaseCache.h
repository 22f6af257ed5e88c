#pragma once
// The implementations of the delayed-purchase cache and the adapter the container hands out.
//
// DelayedPurchaseCache keeps no copy: every operation works on the player document's current
// section, whose changes are saved with the document's next save. NullDelayedPurchaseCache serves
// when the delayed-purchase flow is off: nothing is stored, every query answers as if nothing was
// ever cached or confirmed (a delete still answers true). DelayedPurchaseCacheAdapter forwards to
// the implementation the start-up chose; before that every operation raises
// InvalidOperationException "DelayedPurchaseCacheAdapter has not yet been initialized.".
//
// Main thread only.

#include <memory>
#include <tuple>
#include <vector>

#include "store/billing/IDelayedPurchaseCache.h"

namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Payment {
struct BillingConfiguration;
}

namespace Core::BillingSystem::DelayedPurchase {

using DelayedPurchasesSection = ::Brask::Tezra::Commons::Persistence::IPersistentDataProvider<
    ::Brask::Tezra::Store::Billing::DelayedPurchasePersistentData>;
using BillingConfigurationProvider =
    ::Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<::Brask::Tezra::Payment::BillingConfiguration>;

// The delayed-purchase type of a product kind: a subscription is a letter, a feature offer an
// offer set, a piggy bank purchase a piggy bank, everything else normal.
DelayedPurchaseType ToDelayedPurchaseType(::Brask::Tezra::Configuration::TEZRAIAPType type);

class DelayedPurchaseCache final : public IDelayedPurchaseCache {
public:
    // ArgumentNullException for a null argument.
    DelayedPurchaseCache(std::shared_ptr<DelayedPurchasesSection> delayedPurchasesData,
                         std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime> serverTime,
                         std::shared_ptr<BillingConfigurationProvider> configurationProvider);

    std::optional<std::string> PopSuccessfulPurchase() override;
    std::optional<std::string> PeekSuccessfulPurchase() override;
    void AddSuccessfulPurchase(const std::string& itemId) override;
    int32_t SuccessfulPurchaseCount() override;
    bool TryGetCachedPurchase(const std::string& itemId, std::optional<DelayedPurchaseData>& cachedItem) override;
    bool TryDeleteCachedPurchase(const std::string& itemId) override;
    bool ContainsCachedPurchase(const std::string& itemId) override;
    void CacheProduct(const std::string& itemId, ::Brask::Tezra::Configuration::TEZRAIAPType type, int32_t gems,
                      int32_t loyaltyPoints, std::optional<RewardsData> rewardsData,
                      std::optional<std::string> offerSetId) override;
    // A record is expired once the server's now is more than PendingPurchaseExpireTimeInHours
    // (read at each call) after its time stamp; a negative setting is logged and taken as 24.
    void DeleteExpiredCachedPurchases() override;

private:
    ::Brask::Tezra::Store::Billing::DelayedPurchasePersistentData& Data() const;

    std::shared_ptr<DelayedPurchasesSection> m_delayedPurchasesData;
    std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<BillingConfigurationProvider> m_configurationProvider;
};

class NullDelayedPurchaseCache final : public IDelayedPurchaseCache {
public:
    std::optional<std::string> PopSuccessfulPurchase() override { return std::nullopt; }
    std::optional<std::string> PeekSuccessfulPurchase() override { return std::nullopt; }
    void AddSuccessfulPurchase(const std::string&) override {}
    int32_t SuccessfulPurchaseCount() override { return 0; }
    bool TryGetCachedPurchase(const std::string&, std::optional<DelayedPurchaseData>& cachedItem) override {
        cachedItem.reset();
        return false;
    }
    bool TryDeleteCachedPurchase(const std::string&) override { return true; }
    bool ContainsCachedPurchase(const std::string&) override { return false; }
    void CacheProduct(const std::string&, ::Brask::Tezra::Configuration::TEZRAIAPType, int32_t, int32_t,
                      std::optional<RewardsData>, std::optional<std::string>) override {}
    void DeleteExpiredCachedPurchases() override {}

    void ClearCacheFromDebug() {}
    std::vector<DelayedPurchaseData> GetDelayedPurchasesFromDebug() { return {}; }
};

class DelayedPurchaseCacheAdapter final : public IDelayedPurchaseCache {
public:
    static constexpr const char* NotInitializedMessage = "DelayedPurchaseCacheAdapter has not yet been initialized.";

    using Interfaces = std::tuple<IDelayedPurchaseCache>;

    // Sets the implementation; a later call replaces it.
    void Initialize(std::shared_ptr<IDelayedPurchaseCache> delayedPurchaseCache);
    const std::shared_ptr<IDelayedPurchaseCache>& DelayedPurchaseCache() const { return m_delayedPurchaseCache; }

    std::optional<std::string> PopSuccessfulPurchase() override { return Cache().PopSuccessfulPurchase(); }
    std::optional<std::string> PeekSuccessfulPurchase() override { return Cache().PeekSuccessfulPurchase(); }
    void AddSuccessfulPurchase(const std::string& itemId) override { Cache().AddSuccessfulPurchase(itemId); }
    int32_t SuccessfulPurchaseCount() override { return Cache().SuccessfulPurchaseCount(); }
    bool TryGetCachedPurchase(const std::string& itemId, std::optional<DelayedPurchaseData>& cachedItem) override {
        return Cache().TryGetCachedPurchase(itemId, cachedItem);
    }
    bool TryDeleteCachedPurchase(const std::string& itemId) override { return Cache().TryDeleteCachedPurchase(itemId); }
    bool ContainsCachedPurchase(const std::string& itemId) override { return Cache().ContainsCachedPurchase(itemId); }
    void CacheProduct(const std::string& itemId, ::Brask::Tezra::Configuration::TEZRAIAPType type, int32_t gems,
                      int32_t loyaltyPoints, std::optional<RewardsData> rewardsData,
                      std::optional<std::string> offerSetId) override {
        Cache().CacheProduct(itemId, type, gems, loyaltyPoints, std::move(rewardsData), std::move(offerSetId));
    }
    void DeleteExpiredCachedPurchases() override { Cache().DeleteExpiredCachedPurchases(); }

private:
    IDelayedPurchaseCache& Cache() const;

    std::shared_ptr<IDelayedPurchaseCache> m_delayedPurchaseCache;
};

}  // namespace Core::BillingSystem::DelayedPurchase
