/*
 * Assembles a voucher processor from services registered in the global service locator.
 */
#include "platform_screens/payment/ServerConsumedVoucherProcessorFactory.h"

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "store/billing/IVantorBilling.h"
#include "store/ports/season_pass/SeasonPassPurchase.h"

namespace Brask::Tezra::PlatformScreens::Payment {

std::shared_ptr<Tezra::Payment::IVoucherProcessor> ServerConsumedVoucherProcessorFactory::Create() {
    // The locator is read during this call, so the four services have to be registered beforehand.
    // Each call makes a new processor, and the arguments must stay in the constructor's order.
    return std::make_shared<Tezra::Payment::ServerConsumedVoucherProcessor>(
        ::ServiceLocator<BillingSystem::IVantorBillingProvider>::Service(),
        ::ServiceLocator<Store::SeasonPass::ISeasonPassPurchase>::Service(),
        ::ServiceLocator<GameStates::IEventManager>::Service(),
        ::ServiceLocator<Commons::Logging::IDebugLogger>::Service());
}

}  // namespace Brask::Tezra::PlatformScreens::Payment
