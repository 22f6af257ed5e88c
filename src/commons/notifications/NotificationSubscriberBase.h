#pragma once
// The base of subscribers to notifications of type T: a payload that is a T
// (Collections::Object::As) goes to the typed ObserveAsync; any other payload,
// an absent one included, is ignored.
//
// A subclass's typed ObserveAsync hides the untyped one from the subclass's
// own scope; the service reaches it through INotificationSubscriber<>.

#include <memory>
#include <utility>

#include "commons/collections/Object.h"
#include "commons/notifications/INotificationSubscriber.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Notifications {

template <class T>
class NotificationSubscriberBase : public INotificationSubscriber<T> {
public:
    // Completes with the outcome of the typed ObserveAsync, or at once when
    // the payload is not a T.
    Runtime::Task<void> ObserveAsync(Collections::Object payload) final {
        std::shared_ptr<T> typed = payload.template As<T>();
        if (!typed) co_return;
        Runtime::Task<void> observed = ObserveAsync(std::move(typed));
        co_await observed;
    }

    // Never called with an absent payload.
    virtual Runtime::Task<void> ObserveAsync(std::shared_ptr<T> payload) = 0;
};

}  // namespace Brask::Commons::System::Notifications
