/*
 * Notify is a blocking wrapper over NotifyAsync, which takes the lazily made list from Subscribers
 * and awaits one subscriber before it calls the next.
 */
#include "commons/notifications/NotificationService.h"

#include "commons/system/ObjectExtensions.h"
#include "commons/tasks/TaskHelper.h"
#include "runtime/Exception.h"

namespace Brask::Commons::System::Notifications {

NotificationService::NotificationService(std::function<SubscriberList()> subscribersFactory)
    : m_lazySubscribers(ObjectExtensions::VerifyNotNull(std::move(subscribersFactory), "subscribersFactory")) {}

const NotificationService::SubscriberList& NotificationService::Subscribers() const {
    return m_lazySubscribers.Value();
}

Runtime::Task<void> NotificationService::NotifyAsync(Collections::Object notification) {
    // A copy, so that nothing of the service is touched once the first
    // subscriber has suspended.
    const SubscriberList subscribers = Subscribers();
    for (const auto& subscriber : subscribers) {
        // A null entry fails the task only when the walk reaches it: with {a, null, b}, a has
        // already observed the notification and b is never called.
        if (!subscriber) throw Runtime::NullReferenceException();
        Runtime::Task<void> observed = subscriber->ObserveAsync(notification);
        co_await observed;
    }
}

void NotificationService::Notify(Collections::Object notification) {
    // The call is virtual, so a subclass's NotifyAsync also serves Notify.
    Threading::Tasks::TaskHelper::Sync([this, notification] { return NotifyAsync(notification); });
}

}  // namespace Brask::Commons::System::Notifications
