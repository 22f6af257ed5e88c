#pragma once
// The piggy bank: a store offer that fills while the player plays the saga (gems per star won, up
// to a cap) and sells its whole content for one store product once it holds the minimum.
//
// The bought gems are the store product's delivery: the product's Gems follows GemsCollected (set
// when the controller is built and at every change), so the purchase ledger records the bank's
// content. The bank empties (0 and the cooldown) when the payment controller announces the
// product's delivery, inside the delivery's local save, not when the purchase call answers: a
// pending purchase delivered later empties it once, and it cannot be bought twice. The popup
// hands out the ledger's delivery and marks it shown.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "player/controller/InventoryChange.h"
#include "player/sections/store/billing/BillingPersistentData.h"
#include "player/sections/store/billing/config/PiggyBankConfiguration.h"
#include "runtime/Event.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::LocalTime {
class ILocalTime;
}
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
struct RunFinishedEventArgs;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Store {
class IPaymentController;
class IPaymentControllerEvents;
class PaymentProduct;
}  // namespace Brask::Tezra::Store
namespace Core::BillingSystem::DelayedPurchase {
class PurchaseLedger;
}

namespace Brask::Tezra::PiggyBank {

using PiggyBankConfiguration = Payment::PiggyBankConfiguration;
using PiggyBankPersistentData = Store::Billing::PiggyBankPersistentData;

class IPiggyBankController {
public:
    virtual ~IPiggyBankController() = default;
    virtual bool IsFeatureAvailable() const = 0;
    virtual int32_t GemsCollected() const = 0;
    virtual int32_t MaximumGems() const = 0;
    virtual int32_t MinimumGems() const = 0;
    virtual int32_t GemsGainedPerStar() const = 0;
    virtual float CollectionProgress() const = 0;
    virtual std::string AnalyticsIdentifier() const = 0;
    virtual std::string AnalyticsLocation() const = 0;
    virtual std::string Price() const = 0;
    // Starts the purchase and returns at once; the outcome comes through OnPurchaseComplete.
    virtual void Purchase() = 0;
    // (status, gems the purchase delivered; 0 unless Success).
    virtual Runtime::EventSource<Player::PurchaseStatus, int32_t>& OnPurchaseComplete() = 0;
    virtual bool IsBankFull() const = 0;
    virtual bool IsBankPurchasable() const = 0;
};

class PiggyBankController final : public IPiggyBankController {
public:
    static constexpr const char* Location = "Saga";

    struct Services {
        std::shared_ptr<Commons::LocalTime::ILocalTime> LocalTime;
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<PiggyBankConfiguration>> Configuration;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        std::shared_ptr<Store::IPaymentController> PaymentController;
        std::shared_ptr<Store::IPaymentControllerEvents> PaymentEvents;
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PiggyBankPersistentData>> Data;
        // The number of the last unlocked saga level.
        std::function<int32_t()> LastRunUnlocked;
        // Saves the player document to local storage.
        std::function<void()> SaveToLocalStorage;
        // Keeps the offer purchase intent (offer id, offer product id, payment product id).
        std::function<void(const std::string&, const std::string&, const std::string&)> StoreOfferIntent;
    };

    // ArgumentNullException for a missing service; InvalidProgramException "Invalid configuration
    // for piggy bank!" unless MaximumGems > 0, GemsGainedPerStar > 0 and MaximumGems >= MinimumGems.
    explicit PiggyBankController(Services services);
    ~PiggyBankController() override;
    PiggyBankController(const PiggyBankController&) = delete;
    PiggyBankController& operator=(const PiggyBankController&) = delete;

    bool IsFeatureAvailable() const override;
    int32_t GemsCollected() const override;
    void SetGemsCollected(int32_t gems);
    int32_t MaximumGems() const override { return Config().MaximumGems; }
    int32_t MinimumGems() const override { return Config().MinimumGems; }
    int32_t GemsGainedPerStar() const override { return Config().GemsGainedPerStar; }
    float CollectionProgress() const override;
    std::string AnalyticsIdentifier() const override { return Config().Id; }
    std::string AnalyticsLocation() const override { return Location; }
    // The store product the bank is sold as.
    std::string ProductId() const { return Config().ProductId; }
    std::string Price() const override;
    void Purchase() override;
    Runtime::EventSource<Player::PurchaseStatus, int32_t>& OnPurchaseComplete() override { return m_purchaseComplete; }
    bool IsBankFull() const override { return GemsCollected() == MaximumGems(); }
    bool IsBankPurchasable() const override { return GemsCollected() >= MinimumGems(); }

    // The purchase routine; the same as Purchase, awaitable.
    Runtime::Task<void> PurchaseAsync();

private:
    PiggyBankConfiguration Config() const;
    std::shared_ptr<PiggyBankPersistentData> Data() const;
    void OnRunFinished(const GameStates::RunFinishedEventArgs& args);
    void OnDelivered(const std::shared_ptr<Store::PaymentProduct>& product);
    void SyncProductGems();

    Services m_services;
    Runtime::Event<Player::PurchaseStatus, int32_t> m_purchaseComplete;
    Runtime::Connection m_delivered;
    uint64_t m_runFinishedKey = 0;
    // The gems of the last delivery heard, until a purchase answer takes them.
    std::optional<int32_t> m_deliveredGems;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Hands out the ledger's first unshown delivery of a product: marks it shown, then credits its
// gems (so the credit's save carries the mark). Answers the gems credited (0 when none waits).
class PiggyBankDeliveryClaim {
public:
    using Credit = std::function<void(int32_t gems)>;
    PiggyBankDeliveryClaim(std::shared_ptr<::Core::BillingSystem::DelayedPurchase::PurchaseLedger> ledger,
                           Credit credit);
    int32_t Claim(const std::string& productId);

private:
    std::shared_ptr<::Core::BillingSystem::DelayedPurchase::PurchaseLedger> m_ledger;
    Credit m_credit;
};

}  // namespace Brask::Tezra::PiggyBank
