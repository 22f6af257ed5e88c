/*
 * Decodes the server's notification payload, mirrors the resulting list into player preferences,
 * and turns it into dated messages ready for scheduling. The constructor fills the list from the
 * cache, so the last good payload is available before a new one arrives.
 * GetNotificationsToSchedule reads the list in place as its caller walks it.
 */
#include "platform_screens/notifications/ServerLocalNotificationProvider.h"

#include <string>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "runtime/json/JsonReader.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonWriter.h"
#include "server/model/common/GameServerJsonSettings.h"

namespace Brask::Tezra::Notifications {

using GameServer::Common::Models::ServerLocalNotificationDecoding;

std::vector<ServerLocalNotification> ServerLocalNotificationCache::LoadServerLocalNotifications() {
    const std::string text = Engine::PlayerPrefs::GetString(PrefsKey, "[]");
    auto list = ServerLocalNotificationDecoding::TryParseJson(text);
    if (list) return std::move(*list);
    Engine::Debug::LogWarning("The cached server local notifications could not be read; starting with none.");
    return {};
}

void ServerLocalNotificationCache::SaveServerLocalNotifications(
    const std::vector<ServerLocalNotification>& notifications) {
    Engine::PlayerPrefs::SetString(PrefsKey,
                                   Runtime::Json::Serialize(notifications, GameServer::Common::WireJsonSettings));
}

// The list is loaded through m_cache because the parameter has already been moved from, so m_cache
// must stay declared before m_notifications. A null cache is not allowed.
ServerLocalNotificationProvider::ServerLocalNotificationProvider(std::shared_ptr<IServerLocalNotificationCache> cache)
    : m_cache(std::move(cache)), m_notifications(m_cache->LoadServerLocalNotifications()) {}

void ServerLocalNotificationProvider::SetServerLocalNotifications(
    const std::optional<std::vector<uint8_t>>& notifications) {
    // No payload differs from a payload that decodes to an empty list: the latter goes on to clear
    // both the list and the cache.
    if (!notifications) return;
    auto decoded = ServerLocalNotificationDecoding::TryDeobfuscateData(*notifications);
    if (!decoded) {
        Engine::Debug::LogWarning("The server's local notifications could not be decoded; the previous list stays.");
        return;
    }
    m_notifications = std::move(*decoded);
    m_cache->SaveServerLocalNotifications(m_notifications);
}

Runtime::Generator<std::pair<Runtime::DateTime, std::string>>
ServerLocalNotificationProvider::GetNotificationsToSchedule(
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::function<std::string(int32_t)> announcement) const {
    // The parameters are taken by value so that they live in the coroutine across each yield. The
    // loop holds an iterator into m_notifications, so the provider must outlive the walk and the
    // list must not be replaced during it.
    const Runtime::DateTime now = serverTime->Now();
    for (const auto& notification : m_notifications) {
        // Tested before the type, so a past record of an unsupported type logs nothing.
        if (notification.StartDate <= now) continue;
        if (notification.Type != GameServer::Common::Models::Shared::NotificationType::EventNotification) {
            Engine::Debug::LogError("Unsupported notificationType: " + Runtime::EnumToString(notification.Type));
            continue;
        }
        std::string message = announcement ? announcement(notification.Id) : std::string();
        if (message.empty()) continue;
        co_yield std::pair<Runtime::DateTime, std::string>(notification.StartDate, std::move(message));
    }
}

}  // namespace Brask::Tezra::Notifications
