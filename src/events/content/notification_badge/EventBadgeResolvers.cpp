/*
 * Answers whether an event button or a clan button shows its badge. The factories collect the
 * collaborators, partly from the service locator and partly through the provider, and pass them to
 * a resolver whose coroutine works out the answer when it is asked. Collaborators that are missing
 * travel on as null pointers and are tested at that moment, so creating a resolver does not depend
 * on the event controller being there.
 */
#include "events/content/notification_badge/EventBadgeResolvers.h"

#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "events/content/gameplay_event/PlayEventAdventureBadgeResolver.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventNotificationService.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Events::NotificationBadge {

EventButtonBadgeResolver::EventButtonBadgeResolver(
    std::shared_ptr<Access::IEventAccessibilityProvider> accessibilityProvider,
    std::shared_ptr<StartScreenPorts::IEventNotificationService> notificationService,
    std::shared_ptr<UI::INotificationBadgeResolver> adventureResolver, EventData event)
    : m_accessibilityProvider(std::move(accessibilityProvider)),
      m_notificationService(std::move(notificationService)),
      m_adventureResolver(std::move(adventureResolver)),
      m_event(std::move(event)) {}

Runtime::Task<bool> EventButtonBadgeResolver::GetNotificationState() {
    // Held for the await: the badge may drop the resolver meanwhile.
    std::shared_ptr<UI::INotificationBadgeResolver> adventure = m_adventureResolver;
    // A lit adventure badge settles the answer before accessibility is looked at, so it also
    // lights the button of an event that cannot be played. A false answer falls through to the
    // checks below.
    if (adventure && co_await adventure->GetNotificationState()) co_return true;
    if (!m_event || !m_accessibilityProvider || !m_notificationService) co_return false;
    co_return m_accessibilityProvider->IsAccessible(*m_event) &&
        m_notificationService->IsNotificationEnabled(m_event->Id());
}

std::shared_ptr<UI::INotificationBadgeResolver> EventBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider& provider) {
    auto accessibility = std::make_shared<Access::EventAccessibilityProvider>(
        ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruController>::Service());
    std::shared_ptr<StartScreenPorts::IEventNotificationService> notifications;
    // Without an event controller this stays null, and the resolver then lights only through the
    // adventure badge.
    if (auto controller = ::ServiceLocator<EventController>::Service()) notifications = controller->Notifications();
    // The event is wrapped in std::any again because these factories take their data type-erased.
    auto adventure = PlayEventAdventureBadgeResolverFactory(std::any(Data)).Create(provider);
    return std::make_shared<EventButtonBadgeResolver>(std::move(accessibility), std::move(notifications),
                                                      std::move(adventure), Data);
}

std::shared_ptr<UI::INotificationBadgeResolver> GoldenPigBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider& provider) {
    return EventBadgeResolverFactory(std::any(Data)).Create(provider);
}

std::shared_ptr<UI::INotificationBadgeResolver> ClanBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider& provider) {
    // The join-clan badge is asked as the clan hub asks it; it answers none.
    if (auto joinClan = provider.GetResolverFactory(UI::NotificationBadgeType::JoinClan)) joinClan->Create(provider);
    // A real resolver over an empty list, not null, so the caller can still await it; no child is
    // there to answer true.
    return std::make_shared<UI::AnyAggregationBadgeResolver>(
        std::vector<std::shared_ptr<UI::INotificationBadgeResolver>>{}, true);
}

std::shared_ptr<UI::INotificationBadgeResolver> JoinClanBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider&) {
    return nullptr;
}

}  // namespace Brask::Tezra::Events::NotificationBadge
