#pragma once
// In-process hand-off of notifications between services that must not know
// each other: every subscriber gets each notification, one after the other,
// in the order the subscriber factory gave them; those that do not handle
// its type ignore it (NotificationSubscriberBase).
//
// The subscriber list is made by the factory on first use (the first
// notification or the first read of Subscribers), at most once even under
// concurrent first use, and then never changes: a subscriber registered
// later is not seen. A factory that fails fails that first use and every
// later one with the same error.
//
// Threads: NotifyAsync runs the subscribers one at a time, each continuing on
// whatever thread its awaited task completes on. Notify runs the
// notification on the worker pool and blocks the caller until it is done;
// subscribers reached through Notify must not need the blocked thread (from
// the main thread: must not need the main thread). Two notifications may run
// at once; the service does not order them.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "commons/collections/Object.h"
#include "commons/notifications/INotificationSubscriber.h"
#include "runtime/tasks/Lazy.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Notifications {

class NotificationService {
public:
    using SubscriberList = std::vector<std::shared_ptr<INotificationSubscriber<>>>;

    // `subscribersFactory` is not called here; an empty one raises
    // ArgumentNullException.
    explicit NotificationService(std::function<SubscriberList()> subscribersFactory);
    virtual ~NotificationService() = default;

    const SubscriberList& Subscribers() const;

    // Completes when every subscriber has observed `notification`; the first
    // subscriber error (thrown or through its task) ends the walk, leaves the
    // later subscribers uncalled and fails the task with that error.
    virtual Runtime::Task<void> NotifyAsync(Collections::Object notification);
    template <class T>
    Runtime::Task<void> NotifyAsync(std::shared_ptr<T> notification) {
        return NotifyAsync(Collections::Object::From(std::move(notification)));
    }

    // NotifyAsync on the worker pool, blocking until it is done; a
    // subscriber's error is raised itself.
    virtual void Notify(Collections::Object notification);
    template <class T>
    void Notify(std::shared_ptr<T> notification) {
        Notify(Collections::Object::From(std::move(notification)));
    }

private:
    Runtime::Lazy<SubscriberList> m_lazySubscribers;
};

}  // namespace Brask::Commons::System::Notifications
