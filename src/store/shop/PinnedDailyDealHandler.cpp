/*
 * Answers two questions for the gem shop: the opening tab follows from the entry point alone,
 * while the pinned item also depends on the subscription controller, asked afresh at each call.
 */
#include "store/shop/PinnedDailyDealHandler.h"

#include <utility>

#include "player/ports/PlayerDataNeighbours.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GemShop::PinnedDailyDeal {

PinnedDailyDealHandler::PinnedDailyDealHandler(
    std::shared_ptr<Player::Ports::ISubscriptionController> subscriptionController)
    : m_subscriptionController(std::move(subscriptionController)) {
    if (!m_subscriptionController) throw Runtime::ArgumentNullException("subscriptionController");
}

bool PinnedDailyDealHandler::ShouldGemShopOpenInDailyDealsTab(Shop::IAPScreenEntryPointType entryPoint) const {
    return entryPoint == Shop::IAPScreenEntryPointType::DailyDealOfferPopup;
}

bool PinnedDailyDealHandler::IsPinnedDailyDealItem(const std::string& productId) const {
    // The id is compared first, so the controller is asked only about the gem letter.
    return productId == GEM_LETTER_PRODUCT_ID && !m_subscriptionController->IsSubscriptionActive(productId);
}

}  // namespace Brask::Tezra::GemShop::PinnedDailyDeal
