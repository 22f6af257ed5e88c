/*
 * Switches the subscription badge and its reward icons on and off, and builds the presenter that
 * ties a view to its services. The factory looks the services up once, when it is constructed, and
 * hands the same two objects to each presenter it creates. The presenter checks and holds what it
 * is given, and callers reach the badge through its View.
 */
#include "store/shop/SubscriptionAvailableBadge.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Shops::Gems::Subscription {

void SubscriptionAvailableBadgeView::Show() {
    if (m_badge) m_badge->SetActive(true);
}

void SubscriptionAvailableBadgeView::Hide() {
    if (m_badge) m_badge->SetActive(false);
}

// Each icon is set from its own comparison, so changing the type also turns the previous icon off:
// RainbowFeathers hides the gem and shows the feather. The badge object itself is left alone, so
// Show is still needed.
void SubscriptionAvailableBadgeView::SetRewardType(BadgeRewardType rewardType) {
    if (m_gemIcon) m_gemIcon->SetActive(rewardType == BadgeRewardType::HardCurrency);
    if (m_rainbowFeatherIcon) m_rainbowFeatherIcon->SetActive(rewardType == BadgeRewardType::RainbowFeathers);
}

SubscriptionAvailableBadgePresenter::SubscriptionAvailableBadgePresenter(
    ISubscriptionAvailableBadgeView* view,
    std::shared_ptr<Player::Ports::ISubscriptionController> subscriptionController,
    std::shared_ptr<GemShopConfigurationProvider> gemShopConfigurationDataProvider)
    : m_view(view),
      m_subscriptionController(std::move(subscriptionController)),
      m_gemShopConfigurationDataProvider(std::move(gemShopConfigurationDataProvider)) {
    // The checks read the members because the shared pointers were already moved out of the
    // parameters.
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_subscriptionController) throw Runtime::ArgumentNullException("subscriptionController");
    if (!m_gemShopConfigurationDataProvider) throw Runtime::ArgumentNullException("gemShopConfigurationDataProvider");
}

SubscriptionAvailableBadgeFactory::SubscriptionAvailableBadgeFactory()
    : m_subscriptionController(::ServiceLocator<Player::Ports::ISubscriptionController>::Service()) {
    if (!m_subscriptionController) {
        throw Runtime::InvalidOperationException("The service locator holds no subscription controller.");
    }
    // The provider is needed only to build the configuration provider, so it is not kept as a
    // member.
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (!gameData) throw Runtime::InvalidOperationException("The service locator holds no game data provider.");
    m_configuration = std::make_shared<Player::ConfigurationDataProvider<Shop::GemShopConfiguration>>(gameData);
}

// A null view is rejected by the presenter's constructor, so this call throws then. The caller
// keeps the view alive for as long as the presenter is used.
std::shared_ptr<SubscriptionAvailableBadgePresenter> SubscriptionAvailableBadgeFactory::Create(
    ISubscriptionAvailableBadgeView* view) {
    return std::make_shared<SubscriptionAvailableBadgePresenter>(view, m_subscriptionController, m_configuration);
}

void RegisterSubscriptionBadgeComponents() {
    Engine::ComponentRegistry::Register<SubscriptionAvailableBadgeView>(
        "Shops.Gems.Subscription.SubscriptionAvailableBadgeView");
}

}  // namespace Brask::Tezra::Shops::Gems::Subscription
