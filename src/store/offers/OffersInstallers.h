#pragma once
// The installers of the offers, each called once with the container builder by the composition root
// or by the installer that runs it. For now they register the start-up units of their features and
// the stand-ins that start-up already asks for (some register nothing); the offers fill in the
// rest.

#include <memory>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/di/IInstaller.h"
#include "store/billing/LoyaltySystem.h"
#include "store/billing/PurchaseLedger.h"
#include "store/offers/OfferController.h"
#include "store/offers/screens/OlderOfferScreenServices.h"

namespace Brask::Tezra::Offers::Wirework {

class OffersInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The services of the older single-offer and set screens; the parts that come from the service
// locator are looked up at each screen's Init. The loyalty popup and the tuning are optional.
std::shared_ptr<OlderOfferScreenServices> MakeOlderOfferScreenServices(
    std::shared_ptr<OfferController> controller,
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> ledger,
    std::shared_ptr<LoyaltyProgram::ILoyaltyInfoPopupLauncher> loyalty,
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>
        tweakData);

}  // namespace Brask::Tezra::Offers::Wirework
