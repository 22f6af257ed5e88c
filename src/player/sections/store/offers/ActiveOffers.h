#pragma once
// The player's active offers: a template that has been started, with its end date, its claim
// counters, its seen flag and, for a set, which products were bought. An offer keeps no counters
// of its own: it reads and writes the saved record ("PD_OfferData") at each access. OfferFactory
// makes offers from templates and rebuilds the saved ones at start-up, dropping the state of
// offers that expired, whose end date does not read, or whose template is gone.
//
// They sit beside the saved record so that the features below the store (the map's popups, the
// start-up actions) can read the offers the store's controller keeps.
//
// Threads: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "player/sections/store/offers/PersistentActiveOffersData.h"
#include "player/sections/store/offers/config/OfferDataConfiguration.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Offers {

using OfferDataProvider = Commons::Persistence::IPersistentDataProvider<Store::Offers::PersistentActiveOffersData>;
using OfferConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<OfferDataConfiguration>;

class OfferBase {
public:
    // The purchase property under which a screen passes the offer's Id to the purchase flow.
    static constexpr const char* PurchasePropertyKey = "OfferID";

    OfferBase(std::shared_ptr<const OfferTemplateBase> offerTemplate, std::shared_ptr<OfferDataProvider> offerData,
              std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
              std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storage);
    virtual ~OfferBase() = default;

    // The cap rule: lifetime and per-activation claims.
    virtual bool IsClaimable() const;
    // Fixes the end date: the saved one when it reads, else a new one, saved.
    virtual void Initialize();
    virtual bool CanClaim(const std::string& productId) const = 0;
    // Counts one claim for this activation and one for the lifetime, and saves.
    virtual void Claim(const std::string& productId);

    std::shared_ptr<Store::Offers::PersistentActiveOffersData> OfferData() const;
    const std::shared_ptr<const OfferTemplateBase>& Template() const { return m_template; }
    const std::string& Id() const { return m_template->Id; }
    Offers::OfferType OfferType() const { return m_template->OfferType; }
    Runtime::DateTime EndDate() const { return m_endDate; }
    // Negative once the offer has expired.
    Runtime::TimeSpan TimeLeft() const;
    bool IsActive() const;
    int32_t TimesClaimed() const;
    int32_t LifeTimeClaimed() const;
    bool HasOfferBeenSeen() const;
    // Not saved by itself.
    void HasOfferBeenSeen(bool seen);

protected:
    bool CapsAllowClaim() const;
    void SaveLocally() const;

    std::shared_ptr<const OfferTemplateBase> m_template;
    std::shared_ptr<OfferDataProvider> m_offerData;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> m_storage;
    Runtime::DateTime m_endDate;
};

// A single-product offer.
class Offer final : public OfferBase {
public:
    using OfferBase::OfferBase;

    // None when the template is a set template.
    std::shared_ptr<const OfferTemplate> Template() const;
    const std::string& ProductId() const;
    int32_t LoyaltyPoints() const;

    // Claimable, and `productId` is the store product the template sells.
    bool CanClaim(const std::string& productId) const override;
};

// An offer set. Its product ids are the template products' Ids, not store product ids.
class OfferSet final : public OfferBase {
public:
    using OfferBase::OfferBase;

    std::shared_ptr<const OfferSetTemplate> Template() const;
    const std::vector<OfferProduct>& Products() const;
    // The saved state; present once Initialize ran.
    Store::Offers::OfferSetState* State() const;
    std::vector<bool> Claimed() const;
    bool IsChoiceOffer() const;
    bool IsChainedOffer() const;
    bool IsPrizeClaimable() const;
    bool IsPrizeClaimed() const;
    // Every flag before `productIndex` is set.
    bool IsAllPreviousProductsClaimed(size_t productIndex) const;
    // Not saved by itself.
    void ClaimPrize();

    bool IsClaimable() const override;
    void Initialize() override;
    bool CanClaim(const std::string& offerProductId) const override;
    // Runtime::InvalidOperationException when the product cannot be claimed.
    void Claim(const std::string& offerProductId) override;
};

class OfferFactory {
public:
    OfferFactory(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                 std::shared_ptr<OfferConfigurationProvider> configuration,
                 std::shared_ptr<OfferDataProvider> offerData,
                 std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storage);

    std::vector<std::shared_ptr<OfferTemplateBase>> OfferTemplates() const;
    // The saved offers that are still running and still have a template; the state of the others
    // is deleted.
    std::vector<std::shared_ptr<OfferBase>> GetActiveOffers();
    // A new, initialised offer; Runtime::ArgumentException for an OfferType without a class.
    std::shared_ptr<OfferBase> GetOffer(const std::shared_ptr<const OfferTemplateBase>& offerTemplate);
    // The offer of the first template that `predicate` accepts; none when none does.
    std::shared_ptr<OfferBase> GetOffer(const std::function<bool(const OfferTemplateBase&)>& predicate);
    // Drops the end date, the activation's claims and the set state; seen flags and lifetime
    // claims stay.
    void DeleteOfferState(const std::string& offerId);
    void DeleteOfferState(const std::vector<std::string>& offerIds);
    // Drops seen flags, claims and set states of offers without an end date. Not saved.
    void PruneInvalidOfferState();

private:
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<OfferConfigurationProvider> m_configuration;
    std::shared_ptr<OfferDataProvider> m_offerData;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> m_storage;
};

}  // namespace Brask::Tezra::Offers
