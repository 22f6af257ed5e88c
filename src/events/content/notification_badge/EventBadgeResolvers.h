#pragma once
// The badges of the live events' buttons and of the clans. An event's button lights while its
// adventure badge does, or while the event can be played and one of its notification dates has
// come; the clan-events and join-clan badges never light.
//
// Main thread only.

#include <any>
#include <memory>

#include "events/content/access/EventAccess.h"
#include "server/model/events/Event.h"
#include "ui/core/BadgeResolverFactories.h"
#include "ui/ports/events/EventButtonServices.h"

namespace Brask::Tezra::Events::NotificationBadge {

// The event badges' factories take their event as their data.
using EventData = std::shared_ptr<const GameServer::Common::Models::Events::Event>;

class EventButtonBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    // A null adventure resolver counts as off; without a notification service nothing is enabled.
    EventButtonBadgeResolver(std::shared_ptr<Access::IEventAccessibilityProvider> accessibilityProvider,
                             std::shared_ptr<StartScreenPorts::IEventNotificationService> notificationService,
                             std::shared_ptr<UI::INotificationBadgeResolver> adventureResolver, EventData event);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<Access::IEventAccessibilityProvider> m_accessibilityProvider;
    std::shared_ptr<StartScreenPorts::IEventNotificationService> m_notificationService;
    std::shared_ptr<UI::INotificationBadgeResolver> m_adventureResolver;
    EventData m_event;
};

// The tower controller and the event controller come from the service locator.
class EventBadgeResolverFactory final : public UI::BadgeResolverFactory<EventData> {
public:
    explicit EventBadgeResolverFactory(const std::any& eventData) : BadgeResolverFactory(eventData) {}
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

// The golden pig event's button: exactly the event button's badge.
class GoldenPigBadgeResolverFactory final : public UI::BadgeResolverFactory<EventData> {
public:
    explicit GoldenPigBadgeResolverFactory(const std::any& eventData) : BadgeResolverFactory(eventData) {}
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

class ClanBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

// No resolver: the badge stays hidden.
class JoinClanBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

}  // namespace Brask::Tezra::Events::NotificationBadge
