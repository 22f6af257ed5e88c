#pragma once
// Which product the gem shop pins in its daily-deal place, and when the shop opens on the
// daily-deals tab.
//
// - The pinned item is the gem letter while the player has no running letter: it is offered in the
//   layout's one pinned place instead of a slot. Once bought (the letter runs) it is a plain card
//   again, so at most one product of a shop is ever pinned.
// - The shop opens on the daily-deals tab when it is opened from the daily-deal offer popup.
//
// Main thread only. One for the application.

#include <memory>
#include <string>
#include <tuple>

#include "backend/partners/ports/MilestoneEvents.h"

namespace Brask::Tezra::Player::Ports {
class ISubscriptionController;
}

namespace Brask::Tezra::GemShop::PinnedDailyDeal {

class PinnedDailyDealHandler final {
public:
    static constexpr const char* GEM_LETTER_PRODUCT_ID = "com.brask.quon.gemletter.999";
    using Dependencies = std::tuple<std::shared_ptr<Player::Ports::ISubscriptionController>>;

    // ArgumentNullException without a subscription controller.
    explicit PinnedDailyDealHandler(std::shared_ptr<Player::Ports::ISubscriptionController> subscriptionController);

    bool ShouldGemShopOpenInDailyDealsTab(Shop::IAPScreenEntryPointType entryPoint) const;
    bool IsPinnedDailyDealItem(const std::string& productId) const;

private:
    std::shared_ptr<Player::Ports::ISubscriptionController> m_subscriptionController;
};

}  // namespace Brask::Tezra::GemShop::PinnedDailyDeal
