#pragma once
// The game server's local notifications: the last list received, kept in the device preference
// "server_local_notification_cache_local" as JSON, and the provider the backend session hands
// each launch answer's payload. A payload that does not decode keeps the old list and cache.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/ports/platform/ServerLocalNotifications.h"
#include "runtime/tasks/Generator.h"
#include "server/model/common/ServerLocalNotificationDecoding.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Notifications {

using GameServer::Common::Models::Shared::ServerLocalNotification;

class IServerLocalNotificationCache {
public:
    virtual ~IServerLocalNotificationCache() = default;
    virtual std::vector<ServerLocalNotification> LoadServerLocalNotifications() = 0;
    virtual void SaveServerLocalNotifications(const std::vector<ServerLocalNotification>& notifications) = 0;
};

class ServerLocalNotificationCache final : public IServerLocalNotificationCache {
public:
    static constexpr const char* PrefsKey = "server_local_notification_cache_local";

    // An absent key reads as "[]"; text that is not such a list reads as an empty list (one warning).
    std::vector<ServerLocalNotification> LoadServerLocalNotifications() override;
    void SaveServerLocalNotifications(const std::vector<ServerLocalNotification>& notifications) override;
};

class ServerLocalNotificationProvider final : public IServerLocalNotificationProvider {
public:
    // Loads the cached list.
    explicit ServerLocalNotificationProvider(std::shared_ptr<IServerLocalNotificationCache> cache);

    // A decoded payload replaces the list and is saved; none or a failed decoding changes nothing.
    void SetServerLocalNotifications(const std::optional<std::vector<uint8_t>>& notifications) override;
    const std::vector<ServerLocalNotification>& Notifications() const { return m_notifications; }
    // Walked lazily; server now is read once, when the walk starts. Each record later than it gives
    // (StartDate, the announcement for its event type); an empty announcement or a past record gives
    // nothing, and a type other than an event notification logs an error and gives nothing.
    Runtime::Generator<std::pair<Runtime::DateTime, std::string>> GetNotificationsToSchedule(
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
        std::function<std::string(int32_t)> announcement) const;

private:
    std::shared_ptr<IServerLocalNotificationCache> m_cache;
    std::vector<ServerLocalNotification> m_notifications;
};

}  // namespace Brask::Tezra::Notifications
