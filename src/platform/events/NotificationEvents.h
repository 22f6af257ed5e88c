#pragma once
// Messages of the local notifications.

#include <string>

#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Platform {

// The application was opened from a notification. `Type` is the notification kind's id.
struct StartedFromNotificationEventArgs {
    std::string Type;
    Runtime::DateTime FireDate;
};

// A notification was shown while the application ran.
struct NotificationImpressionEventArgs {
    std::string Type;
    Runtime::DateTime FireDate;
};

}  // namespace Brask::Tezra::Platform
