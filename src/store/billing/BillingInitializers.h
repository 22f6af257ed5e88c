#pragma once
// The start-up units of the billing, payments and purchase flow, each in its place in the start-up
// order (its group and the units it runs after).

#include <memory>
#include <tuple>
#include <vector>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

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
class PaymentController;
class IVoucherProcessor;
}  // namespace Brask::Tezra::Payment
namespace Brask::Tezra::Store {
class IPaymentController;
namespace Billing {
class DelayedPurchasePersistentData;
}
}  // namespace Brask::Tezra::Store
namespace Core::BillingSystem::DelayedPurchase {
class IDelayedPurchaseCache;
class DelayedPurchaseCacheAdapter;
class IDelayedPurchaseBillingConsumer;
class PurchaseLedger;
}  // namespace Core::BillingSystem::DelayedPurchase

namespace Brask::Tezra::BillingSystem::Initializers {

// Creates the delayed purchase cache the billing configuration asks for (the real one while the
// delayed-purchase flow is on, else the null one) and puts it into its adapter; the choice holds
// until the application ends. Also drops the purchase ledger's settled records.
class DelayedPurchaseCacheInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Section = Commons::Persistence::IPersistentDataProvider<Store::Billing::DelayedPurchasePersistentData>;
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Payment::BillingConfiguration>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<::Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache>,
                                    std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<Section>,
                                    std::shared_ptr<ConfigurationProvider>,
                                    std::shared_ptr<::Core::BillingSystem::DelayedPurchase::PurchaseLedger>>;

    static void DescribeType(Runtime::TypeDescription<DelayedPurchaseCacheInitializer>& type);

    // `delayedPurchaseCache` is the container's cache, which must be the adapter
    // (InvalidOperationException otherwise); ArgumentNullException for a null argument.
    DelayedPurchaseCacheInitializer(
        std::shared_ptr<::Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache> delayedPurchaseCache,
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<Section> delayedPurchasesData,
        std::shared_ptr<ConfigurationProvider> configurationProvider,
        std::shared_ptr<::Core::BillingSystem::DelayedPurchase::PurchaseLedger> purchaseLedger);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<::Core::BillingSystem::DelayedPurchase::DelayedPurchaseCacheAdapter> m_delayedPurchaseCacheAdapter;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Section> m_delayedPurchasesData;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<::Core::BillingSystem::DelayedPurchase::PurchaseLedger> m_purchaseLedger;
};

// Sets up the payment listeners of the delayed purchase consumer on the payment controller.
class DelayedPurchaseBillingConsumerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<DelayedPurchaseBillingConsumerInitializer>& type);

    using Dependencies =
        std::tuple<std::shared_ptr<::Core::BillingSystem::DelayedPurchase::IDelayedPurchaseBillingConsumer>,
                   std::shared_ptr<Store::IPaymentController>>;

    // ArgumentNullException for a null argument.
    DelayedPurchaseBillingConsumerInitializer(
        std::shared_ptr<::Core::BillingSystem::DelayedPurchase::IDelayedPurchaseBillingConsumer>
            delayedPurchaseBillingConsumer,
        std::shared_ptr<Store::IPaymentController> paymentController);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<::Core::BillingSystem::DelayedPurchase::IDelayedPurchaseBillingConsumer>
        m_delayedPurchaseBillingConsumer;
    std::shared_ptr<Store::IPaymentController> m_paymentController;
};

}  // namespace Brask::Tezra::BillingSystem::Initializers

namespace Brask::Tezra::Payment::Initializers {

// Attaches the voucher processors to the payment controller, in the order given (the season
// pass's, the server products', then the others), and starts the controller.
class PaymentControllerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PaymentControllerInitializer>& type);

    // ArgumentNullException for a null controller or processor.
    PaymentControllerInitializer(std::shared_ptr<PaymentController> paymentController,
                                 std::vector<std::shared_ptr<IVoucherProcessor>> voucherProcessors);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<PaymentController> m_paymentController;
    std::vector<std::shared_ptr<IVoucherProcessor>> m_voucherProcessors;
};

}  // namespace Brask::Tezra::Payment::Initializers
