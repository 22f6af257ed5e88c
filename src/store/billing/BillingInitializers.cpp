/*
 * Finishes the set-up of objects the container has already made, during the late initialization
 * group of start-up. Each unit checks its injected services in the constructor, so a missing one
 * stops start-up before any work is done, and does its work in InitializeAsync. One unit picks a
 * delayed purchase cache and puts it behind the shared adapter, one connects the delayed purchase
 * consumer to the payment controller, and one hands the voucher processors to that controller and
 * then starts it. The first two finish their work before they return; the last waits on the
 * controller.
 */
#include "store/billing/BillingInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "store/billing/DelayedPurchaseCache.h"
#include "store/billing/IDelayedPurchaseBillingConsumer.h"
#include "store/billing/PaymentController.h"
#include "store/billing/PurchaseLedger.h"
#include "player/sections/store/billing/config/BillingConfiguration.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"

namespace Brask::Tezra::BillingSystem::Initializers {

namespace DelayedPurchase = ::Core::BillingSystem::DelayedPurchase;

void DelayedPurchaseCacheInitializer::DescribeType(Runtime::TypeDescription<DelayedPurchaseCacheInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

DelayedPurchaseCacheInitializer::DelayedPurchaseCacheInitializer(
    std::shared_ptr<DelayedPurchase::IDelayedPurchaseCache> delayedPurchaseCache,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<Section> delayedPurchasesData,
    std::shared_ptr<ConfigurationProvider> configurationProvider,
    std::shared_ptr<DelayedPurchase::PurchaseLedger> purchaseLedger)
    : m_delayedPurchaseCacheAdapter(
          std::dynamic_pointer_cast<DelayedPurchase::DelayedPurchaseCacheAdapter>(delayedPurchaseCache)),
      m_serverTime(std::move(serverTime)),
      m_delayedPurchasesData(std::move(delayedPurchasesData)),
      m_configurationProvider(std::move(configurationProvider)),
      m_purchaseLedger(std::move(purchaseLedger)) {
    // The parameter is tested before the cast result, because the cast gives null both for a null
    // cache and for a cache of another type; this order tells the two cases apart. The parameter
    // was cast without being moved from, so it still holds the caller's pointer here.
    if (!delayedPurchaseCache) throw Runtime::ArgumentNullException("delayedPurchaseCache");
    if (!m_delayedPurchaseCacheAdapter) {
        throw Runtime::InvalidOperationException("The delayed purchase cache is not a DelayedPurchaseCacheAdapter.");
    }
    // From here the members are tested, not the parameters, which were moved from in the
    // initializer list and are now null.
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_delayedPurchasesData) throw Runtime::ArgumentNullException("delayedPurchasesData");
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
    if (!m_purchaseLedger) throw Runtime::ArgumentNullException("purchaseLedger");
}

Runtime::Task<void> DelayedPurchaseCacheInitializer::InitializeAsync() {
    std::shared_ptr<DelayedPurchase::IDelayedPurchaseCache> cache;
    // The flag is read once, at start-up, and decides which cache is made; a later change of the
    // configuration does not come back here.
    if (m_configurationProvider->GetConfiguration().EnableDelayedPurchaseFlow) {
        cache = std::make_shared<DelayedPurchase::DelayedPurchaseCache>(m_delayedPurchasesData, m_serverTime,
                                                                        m_configurationProvider);
    } else {
        cache = std::make_shared<DelayedPurchase::NullDelayedPurchaseCache>();
    }
    // Objects injected with the adapter earlier keep their pointer and reach the chosen cache
    // through it.
    m_delayedPurchaseCacheAdapter->Initialize(std::move(cache));
    // Runs for either cache, since the ledger is in use whether the flow is on or off.
    m_purchaseLedger->RemoveSettledRecords();
    // This is a plain function, not a coroutine, so an exception from the lines above leaves the
    // call itself and is not stored in the returned task.
    return Runtime::CompletedTask();
}

void DelayedPurchaseBillingConsumerInitializer::DescribeType(
    Runtime::TypeDescription<DelayedPurchaseBillingConsumerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

DelayedPurchaseBillingConsumerInitializer::DelayedPurchaseBillingConsumerInitializer(
    std::shared_ptr<DelayedPurchase::IDelayedPurchaseBillingConsumer> delayedPurchaseBillingConsumer,
    std::shared_ptr<Store::IPaymentController> paymentController)
    : m_delayedPurchaseBillingConsumer(std::move(delayedPurchaseBillingConsumer)),
      m_paymentController(std::move(paymentController)) {
    if (!m_delayedPurchaseBillingConsumer) throw Runtime::ArgumentNullException("delayedPurchaseBillingConsumer");
    if (!m_paymentController) throw Runtime::ArgumentNullException("paymentController");
}

Runtime::Task<void> DelayedPurchaseBillingConsumerInitializer::InitializeAsync() {
    m_delayedPurchaseBillingConsumer->SetupPaymentListeners(m_paymentController);
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::BillingSystem::Initializers

namespace Brask::Tezra::Payment::Initializers {

void PaymentControllerInitializer::DescribeType(Runtime::TypeDescription<PaymentControllerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

PaymentControllerInitializer::PaymentControllerInitializer(
    std::shared_ptr<PaymentController> paymentController,
    std::vector<std::shared_ptr<IVoucherProcessor>> voucherProcessors)
    : m_paymentController(std::move(paymentController)), m_voucherProcessors(std::move(voucherProcessors)) {
    if (!m_paymentController) throw Runtime::ArgumentNullException("paymentController");
    // One null processor rejects the whole list before a single one is attached; an empty list
    // passes.
    for (const auto& processor : m_voucherProcessors)
        if (!processor) throw Runtime::ArgumentNullException("voucherProcessors");
}

Runtime::Task<void> PaymentControllerInitializer::InitializeAsync() {
    // The processors go in before the controller starts, so its start-up already has the full set.
    for (auto& processor : m_voucherProcessors) m_paymentController->AddVoucherProcessor(std::move(processor));
    // Moving left null pointers in the vector, and clearing drops them: a second call would attach
    // nothing rather than pass nulls to the controller.
    m_voucherProcessors.clear();
    // Awaiting makes this a coroutine, so its task ends only after the controller's own start-up
    // has ended.
    co_await m_paymentController->InitializeAsync();
}

}  // namespace Brask::Tezra::Payment::Initializers
