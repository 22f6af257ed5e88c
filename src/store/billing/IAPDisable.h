#pragma once
// The switch that blocks every in-app purchase (the payment configuration's
// DisableAllInAppPurchases), and the advisor line that tells the player so.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/store/billing/config/PaymentConfiguration.h"

namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenterFactory;
}

namespace Brask::Tezra::Payment {

class IAPDisable {
public:
    static constexpr const char* IAP_BLOCK_KEY = "AgeGate-AdvisoryBird-Feature";
    static constexpr float IAP_BLOCK_SECONDS = 2.0f;

    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<PaymentConfiguration>;
    using Dependencies =
        std::tuple<std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory>, std::shared_ptr<ConfigurationProvider>>;

    IAPDisable(std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> advisoryBirdPresenterFactory,
               std::shared_ptr<ConfigurationProvider> paymentConfiguration);

    // The current DisableAllInAppPurchases, read at each call.
    bool ShouldBlockIap() const;
    // ShouldBlockIap, after showing the block message when it is true.
    bool TryBlockIap();
    // The advisor speaks "AgeGate-AdvisoryBird-Feature" for two seconds on the right side.
    void ShowIAPBlockMessage();

private:
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> m_advisoryBirdPresenterFactory;
    std::shared_ptr<ConfigurationProvider> m_paymentConfiguration;
};

}  // namespace Brask::Tezra::Payment
