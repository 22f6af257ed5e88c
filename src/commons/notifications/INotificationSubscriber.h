#pragma once
// A receiver of in-process notifications. INotificationSubscriber<> takes a
// payload of any type, as an Object; INotificationSubscriber<T> names the
// payload type T a subscriber handles. Subscribers derive from
// NotificationSubscriberBase<T>.

#include "commons/collections/Object.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Notifications {

template <class T = void>
class INotificationSubscriber;

template <>
class INotificationSubscriber<void> {
public:
    virtual ~INotificationSubscriber() = default;
    // A task that completes when the subscriber has observed `payload`, or
    // fails with its error.
    virtual Runtime::Task<void> ObserveAsync(Collections::Object payload) = 0;
};

template <class T>
class INotificationSubscriber : public INotificationSubscriber<> {};

}  // namespace Brask::Commons::System::Notifications
