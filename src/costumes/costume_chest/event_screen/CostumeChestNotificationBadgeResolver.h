#pragma once
// The badge of the costume chest event's button: on while the first running costume chest event
// has a free pull, otherwise what the Gacha badge says.
//
// Main thread only.

#include <memory>

#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Events {
class CostumeChestFreePullController;
class IEventFetcher;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Costumes::NotificationBadge {

class CostumeChestNotificationBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    // Every argument is required (ArgumentNullException naming it).
    CostumeChestNotificationBadgeResolver(std::shared_ptr<Events::IEventFetcher> events,
                                          std::shared_ptr<Events::CostumeChestFreePullController> freePulls,
                                          std::shared_ptr<UI::INotificationBadgeResolver> gachaResolver);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<Events::IEventFetcher> m_events;
    std::shared_ptr<Events::CostumeChestFreePullController> m_freePulls;
    std::shared_ptr<UI::INotificationBadgeResolver> m_gachaResolver;
};

// Takes the event controller and the free-pull controller from the service locator (a missing one
// answers with the Gacha badge alone, logged) and the provider's Gacha resolver.
class CostumeChestNotificationBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

}  // namespace Brask::Tezra::Costumes::NotificationBadge
