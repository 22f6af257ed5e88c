/*
 * Caches one adapter per billing service. GetOrCreateBillingService asks the source on every call
 * and compares the answer by pointer with the service the cached adapter was built for, while
 * Create does the building and touches no cache.
 */
#include "store/billing/VantorBillingFactory.h"

#include "runtime/Exception.h"
#include "store/billing/VantorBillingAdapter.h"
#include "store/billing/VantorBillingPortraitDecorator.h"

namespace Brask::Tezra::BillingSystem {

VantorBillingFactory::VantorBillingFactory(BillingSource billingSource,
                                           std::shared_ptr<ConfigurationProvider> configuration)
    : m_billingSource(std::move(billingSource)), m_configuration(std::move(configuration)) {
    if (!m_billingSource) throw Runtime::ArgumentNullException("billingSource");
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
}

std::shared_ptr<IVantorBilling> VantorBillingFactory::Create(std::shared_ptr<::Vantor::IBilling> billing,
                                                             const Payment::BillingConfiguration& configuration) {
    auto adapter = std::make_shared<VantorBillingAdapter>(std::move(billing));
    if (configuration.EnablePortraitLayoutOnAndroid) {
        return std::make_shared<VantorBillingPortraitDecorator>(std::move(adapter));
    }
    return adapter;
}

std::shared_ptr<IVantorBilling> VantorBillingFactory::GetOrCreateBillingService() {
    std::shared_ptr<::Vantor::IBilling> billing = m_billingSource();
    // Checked before the cache, so a missing service raises even when an adapter from an earlier
    // one is still held.
    if (!billing) throw Runtime::InvalidOperationException("The backend hub has no billing service.");
    // Holding m_billing keeps the old service alive, so a new one cannot reuse its address and
    // pass for it.
    if (billing != m_billing || !m_adapter) {
        m_adapter = Create(billing, m_configuration->GetConfiguration());
        // Stored last: if reading the configuration or building throws, the old pair stays and the
        // next call tries again.
        m_billing = std::move(billing);
    }
    return m_adapter;
}

}  // namespace Brask::Tezra::BillingSystem
