#pragma once
// Where the backend session controller hands the launch answer's server-sent local
// notifications (their binary form, unchanged). The platform services' local-notification
// provider implements it (platform_screens/notifications/).

#include <cstdint>
#include <optional>
#include <vector>

namespace Brask::Tezra::Notifications {

class IServerLocalNotificationProvider {
public:
    virtual ~IServerLocalNotificationProvider() = default;
    virtual void SetServerLocalNotifications(const std::optional<std::vector<uint8_t>>& notifications) = 0;
};

}  // namespace Brask::Tezra::Notifications
