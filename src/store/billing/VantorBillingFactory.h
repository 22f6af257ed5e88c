#pragma once
// Builds the billing adapter over the billing service that the backend hub keeps: the plain
// adapter, or the portrait decorator around it when the billing configuration's
// EnablePortraitLayoutOnAndroid is set (the flag alone decides, on every platform). The same
// adapter is answered while the hub keeps the same billing service; after a session reset the hub
// makes a new one, and a new adapter is built over it with the configuration of that moment.
//
// Main thread only.

#include <functional>
#include <memory>
#include <tuple>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/store/billing/config/BillingConfiguration.h"
#include "store/billing/IVantorBilling.h"

namespace Vantor {
class IBilling;
}

namespace Brask::Tezra::BillingSystem {

class VantorBillingFactory final : public IVantorBillingProvider {
public:
    using BillingSource = std::function<std::shared_ptr<::Vantor::IBilling>()>;
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Payment::BillingConfiguration>;
    using Interfaces = std::tuple<IVantorBillingProvider>;

    // `billingSource` answers the hub's current billing service (TEZRACloud::GetOrCreateBillingService);
    // ArgumentNullException for either missing.
    VantorBillingFactory(BillingSource billingSource, std::shared_ptr<ConfigurationProvider> configuration);

    static std::shared_ptr<IVantorBilling> Create(std::shared_ptr<::Vantor::IBilling> billing,
                                                  const Payment::BillingConfiguration& configuration);

    // Raises what the hub raises (an unhandled payment mode).
    std::shared_ptr<IVantorBilling> GetOrCreateBillingService() override;

private:
    BillingSource m_billingSource;
    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::shared_ptr<::Vantor::IBilling> m_billing;
    std::shared_ptr<IVantorBilling> m_adapter;
};

}  // namespace Brask::Tezra::BillingSystem
