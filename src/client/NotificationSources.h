#pragma once
// The local notification scheduler's feature times, read from the features of the root
// container. Each feature is looked up on first use; a feature that is not registered answers
// "no time", so its kind falls back to a past date and is never handed to the device.

#include <memory>

#include "platform_screens/notifications/TEZRANotifications.h"

namespace Runtime::DI {
class IObjectResolver;
}

namespace Brask::Tezra::Wirework {

// `resolver` is the scope a factory is handed.
std::shared_ptr<Notifications::INotificationSources> MakeFeatureNotificationSources(
    Runtime::DI::IObjectResolver& resolver);

}  // namespace Brask::Tezra::Wirework
