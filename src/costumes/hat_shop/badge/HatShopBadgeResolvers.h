#pragma once
// The hat shop's notification badge (kind HatShop, on the hat-shop entry and the black-pearl info
// bar): lit while the black-pearl chest can be opened, the black-pearl whirl has a free spin or a
// hat-shop tutorial is still due, and never in offline mode. The part resolvers complete at once.
//
// Main thread only.

#include <memory>

#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
}
namespace Brask::Tezra::Rewards::Screens {
class IBlackBoxAvailabilityProvider;
}
namespace Brask::Tezra::HatShop::Ftue {
class FtueAvailabilityProvider;
class FtueMoreHatsController;
}  // namespace Brask::Tezra::HatShop::Ftue

namespace Brask::Tezra::HatShop::NotificationBadge {

// Lit while the tuning lets the black box show and the chest is available; the chest is not asked
// when the tuning forbids it (or gives no tuning).
class BlackPearlChestBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    // Raises ArgumentNullException for a missing provider.
    BlackPearlChestBadgeResolver(std::shared_ptr<Rewards::Screens::IBlackBoxAvailabilityProvider> blackBox,
                                 std::shared_ptr<Player::IGameDataProvider> gameData);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<Rewards::Screens::IBlackBoxAvailabilityProvider> m_blackBox;
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
};

// Lit while the first hat-shop tutorial is available, else while the more-hats tutorial is enabled.
class HatShopFtueBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    // Raises ArgumentNullException for a missing collaborator.
    HatShopFtueBadgeResolver(std::shared_ptr<Ftue::FtueAvailabilityProvider> availability,
                             std::shared_ptr<Ftue::FtueMoreHatsController> moreHats);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<Ftue::FtueAvailabilityProvider> m_availability;
    std::shared_ptr<Ftue::FtueMoreHatsController> m_moreHats;
};

// Made by the badge layer for the kind HatShop.
class HatShopBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    // The chest, whirl and tutorial resolvers over the service locator's gacha controller, game
    // data and black-pearl whirl, asked in that order until one lights, inside a resolver that
    // answers false in offline mode (the service locator's offline checker). A missing service is
    // an InvalidOperationException naming it. The provider is not used.
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

}  // namespace Brask::Tezra::HatShop::NotificationBadge
