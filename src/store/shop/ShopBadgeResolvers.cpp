/*
 * Decides whether the gem shop button and its Bonus tab show a badge, from the number of open
 * popups, the loyalty rewards and the offline state. The factories wrap service lookups in
 * functions and hand these to the resolvers, so the answers follow the services as they are at
 * each query. The button's resolver asks the tab's resolver through an aggregation.
 */
#include "store/shop/ShopBadgeResolvers.h"

#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "store/billing/LoyaltyProgramController.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/ports/backend/OfflineAccess.h"

namespace Brask::Tezra::Shop::NotificationBadge {

namespace {

// The core is looked up on each call, not when the resolver is made. A missing core or popup stack
// counts as 0 open popups.
std::function<int32_t()> OpenPopupsOfTheLocatedCore() {
    return [] {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
        return stack ? stack->Count() : 0;
    };
}

}  // namespace

Runtime::Task<bool> BonusShopTabBadgeResolver::GetNotificationState() {
    const int32_t open = m_openPopups ? m_openPopups() : 0;
    // With 1 popup open the reward check decides; with 2 the answer is false and the reward
    // function isn't called.
    return Runtime::FromResult(open < 2 && m_anyRewardAvailable && m_anyRewardAvailable());
}

Runtime::Task<bool> GemShopButtonBadgeResolver::GetNotificationState() {
    // The popup and offline checks come first, so the inner resolver is only awaited when its
    // answer can matter.
    if (m_openPopups && m_openPopups() > 0) co_return false;
    if (m_isOfflineMode && m_isOfflineMode()) co_return false;
    if (!m_inner) co_return false;
    co_return co_await m_inner->GetNotificationState();
}

std::shared_ptr<UI::INotificationBadgeResolver> BonusTabBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider&) {
    return std::make_shared<BonusShopTabBadgeResolver>(OpenPopupsOfTheLocatedCore(), [] {
        auto controller = ::ServiceLocator<LoyaltyProgram::LoyaltyProgramController>::Service();
        return controller && controller->AnyRewardAvailable();
    });
}

std::shared_ptr<UI::INotificationBadgeResolver> GemShopBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider& provider) {
    std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> bonus;
    // Without a factory or resolver for the Bonus tab the list stays empty and the aggregation is
    // built over nothing.
    if (auto factory = provider.GetResolverFactory(UI::NotificationBadgeType::BonusShopTab)) {
        if (auto resolver = factory->Create(provider)) bonus.push_back(std::move(resolver));
    }
    auto inner = std::make_shared<UI::AnyAggregationBadgeResolver>(std::move(bonus), true);
    return std::make_shared<GemShopButtonBadgeResolver>(OpenPopupsOfTheLocatedCore(), std::move(inner), [] {
        auto offline = ::ServiceLocator<Backend::UIPorts::IOfflineModeChecker>::Service();
        return offline && offline->IsOfflineMode();
    });
}

}  // namespace Brask::Tezra::Shop::NotificationBadge
