/*
 * Answers whether purchases are blocked and tells the player when they are. TryBlockIap joins the
 * two halves, the configuration check and the advisor message, and both services are required at
 * construction.
 */
#include "store/billing/IAPDisable.h"

#include "engine/math/Vector.h"
#include "runtime/Exception.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Payment {

IAPDisable::IAPDisable(std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> advisoryBirdPresenterFactory,
                       std::shared_ptr<ConfigurationProvider> paymentConfiguration)
    : m_advisoryBirdPresenterFactory(std::move(advisoryBirdPresenterFactory)),
      m_paymentConfiguration(std::move(paymentConfiguration)) {
    if (!m_advisoryBirdPresenterFactory) throw Runtime::ArgumentNullException("advisoryBirdPresenterFactory");
    if (!m_paymentConfiguration) throw Runtime::ArgumentNullException("paymentConfiguration");
}

bool IAPDisable::ShouldBlockIap() const { return m_paymentConfiguration->GetConfiguration().DisableAllInAppPurchases; }

bool IAPDisable::TryBlockIap() {
    // The flag is read once, so the message and the answer agree even if the configuration changes
    // in between.
    const bool block = ShouldBlockIap();
    if (block) ShowIAPBlockMessage();
    return block;
}

void IAPDisable::ShowIAPBlockMessage() {
    // Each message asks the factory for a presenter. If none comes, the exception also leaves
    // TryBlockIap, whose caller then gets no answer.
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> presenter = m_advisoryBirdPresenterFactory->Create();
    if (!presenter) throw Runtime::InvalidOperationException("The advisory bird presenter factory made no presenter.");
    presenter->Show(IAP_BLOCK_KEY, IAP_BLOCK_SECONDS, StartScreen::AdvisorSide::Right, "DarEzid",
                    Engine::Vector3(0.0f, 0.0f, 0.0f));
}

}  // namespace Brask::Tezra::Payment
