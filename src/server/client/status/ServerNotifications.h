#pragma once
// The server notifications the session refresh delivers (news shown as a
// popup with an image and a go-to action), and the cache of their images.
//
// Active notification: the first of the stored list whose action is allowed
// (a clan event only with clan access, the bootcamp only while the daily
// score challenge is on), whose window [StartTimeUtc, EndTimeUtc) holds the
// server time, and which is not a view-once notification already seen
// (device preference "Server-Notification-<id>" above 0). Its image request
// is started or reused.
//
// Image cache (ServerNotificationsDataCache): one file per image in
// "<temporary cache>/notification-image-cache", named by the upper-case hex
// MD5 of the URL's UTF-16LE code units. FetchFromUrl gives a request that is
// Ok at once when the cached file decodes, the waiting request of the same
// URL, or a new queued one; a URL that is not https (plain http only to a
// loopback host, and only where allowed) is Failed at once and never
// requested. The download routine takes one request at a time; an answer
// that is larger than MaxImageBytes or does not decode is Failed and not
// cached; a decoded one is saved encoded as PNG and the request becomes Ok.
// Prepare prunes the folder to the given notifications (an empty or absent
// list deletes it) and queues their images.
//
// Main thread only.

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "engine/routines/Routine.h"
#include "server/client/notifications/NotificationImages.h"
#include "server/model/common/Notification.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Backend {
class IClanFeatureAccessCheck;
}
namespace Brask::Tezra::Player {
class IDailyScoreChallengeSwitch;
}

namespace Brask::Tezra::Online {

class INotificationService;

using Notification = GameServer::Common::Models::Configs::Notification;
using NotificationAction = GameServer::Common::Models::Configs::NotificationAction;

class NotificationExtensions {
public:
    // The asset of the language's lower-case name, else "default", else the empty text.
    static std::string GetDownloadUrl(const Notification& notification,
                                      Frameworks::Localization::SupportedLanguage language);
};

struct NotificationImageRequest final : Server::NotificationResourceRequest {
    std::string Url;
};

class ServerNotificationsDataCache : public std::enable_shared_from_this<ServerNotificationsDataCache> {
public:
    static constexpr size_t MaxImageBytes = size_t{8} << 20;
    static constexpr const char* Name = "ServerNotificationsDataCache";

    // The folder is made when missing. `allowLoopbackHttp` lets plain http
    // reach 127.0.0.1 and localhost (tests).
    ServerNotificationsDataCache(std::shared_ptr<Commons::Logging::IDebugLogger> logger, std::string directory,
                                 bool allowLoopbackHttp = false);

    // "<temporary cache>/notification-image-cache".
    static std::string DefaultDirectory();
    static std::string HashOf(const std::string& url);
    std::string CacheFilePath(const std::string& url) const;
    const std::string& Directory() const noexcept { return m_directory; }

    std::shared_ptr<NotificationImageRequest> FetchFromUrl(const std::string& url);
    void Prepare(const std::vector<Notification>* notifications, Frameworks::Localization::SupportedLanguage language);

    // Starts the download routine on the shared routine host (once).
    void StartDownloads();
    size_t QueueLength() const noexcept { return m_queue.size(); }
    bool IsAllowedUrl(const std::string& url) const;

private:
    static Engine::Routine DownloadRoutine(std::weak_ptr<ServerNotificationsDataCache> weakCache);
    std::shared_ptr<Engine::Texture2D> LoadFromCache(const std::string& url);
    void Save(const std::string& url, const Engine::Texture2D& texture);
    void Warn(const std::string& message);

    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::string m_directory;
    bool m_allowLoopbackHttp;
    bool m_started = false;
    std::deque<std::shared_ptr<NotificationImageRequest>> m_queue;
};

class ServerNotificationController final : public Server::IServerNotificationController {
public:
    static constexpr const char* SeenKeyPrefix = "Server-Notification-";

    using Interfaces = std::tuple<Server::IServerNotificationController>;
    using Dependencies =
        std::tuple<std::shared_ptr<INotificationService>, std::shared_ptr<Commons::ServerTime::IServerTime>,
                   std::shared_ptr<Backend::IClanFeatureAccessCheck>,
                   std::shared_ptr<Player::IDailyScoreChallengeSwitch>,
                   std::shared_ptr<Frameworks::Localization::ILocale>, std::shared_ptr<Commons::Logging::IDebugLogger>>;

    ServerNotificationController(std::shared_ptr<INotificationService> notificationService,
                                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                 std::shared_ptr<Backend::IClanFeatureAccessCheck> clanAccess,
                                 std::shared_ptr<Player::IDailyScoreChallengeSwitch> tweakData,
                                 std::shared_ptr<Frameworks::Localization::ILocale> locale,
                                 std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    // Over a cache of the caller's.
    ServerNotificationController(std::shared_ptr<INotificationService> notificationService,
                                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                 std::shared_ptr<Backend::IClanFeatureAccessCheck> clanAccess,
                                 std::shared_ptr<Player::IDailyScoreChallengeSwitch> tweakData,
                                 std::shared_ptr<Frameworks::Localization::ILocale> locale,
                                 std::shared_ptr<ServerNotificationsDataCache> cache);

    void Initialize();
    void SetNotifications(std::optional<std::vector<Notification>> notifications);
    void RefreshNotifications();
    bool ShouldShowNotification(NotificationAction action);
    std::optional<Notification> GetActiveNotification();
    bool HasViewableServerNotification();
    std::shared_ptr<Server::NotificationResourceRequest> GetNotificationResourceRequest(
        const Notification& notification) override;

    const std::optional<std::vector<Notification>>& ActiveNotifications() const noexcept { return m_notifications; }
    ServerNotificationsDataCache& Cache() noexcept { return *m_cache; }
    static bool IsSeen(const Notification& notification);

private:
    std::shared_ptr<INotificationService> m_notificationService;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Backend::IClanFeatureAccessCheck> m_clanAccess;
    std::shared_ptr<Player::IDailyScoreChallengeSwitch> m_tweakData;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    std::shared_ptr<ServerNotificationsDataCache> m_cache;
    std::optional<std::vector<Notification>> m_notifications;
};

}  // namespace Brask::Tezra::Online
