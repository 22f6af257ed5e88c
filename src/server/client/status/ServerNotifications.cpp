/*
 * Holds the server's notifications, picks the one to show now and gets its image through a disk
 * cache. SetNotifications stores a list and has the cache delete files that the list does not need
 * and queue the images it lacks. One frame routine, started by Initialize, works the queue off one
 * download at a time. Callers get a shared request object at once, and the routine fills in its
 * value and status later. Until Initialize has run, queued requests stay in the queue, while
 * images on disk are answered directly.
 */
#include "server/client/status/ServerNotifications.h"

#include <filesystem>
#include <set>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/ImageDecoding.h"
#include "engine/ui/ImageEncoding.h"
#include "engine/ui/Texture2D.h"
#include "runtime/Enum.h"
#include "runtime/File.h"
#include "runtime/crypto/Hash.h"
#include "runtime/net/Uri.h"
#include "runtime/text/Format.h"
#include "runtime/text/Utf.h"
#include "server/client/rest/PlayerServices.h"
#include "server/ports/backend/ClanFeatureAccess.h"
#include "server/ports/player/ServerNotificationFacts.h"

namespace Brask::Tezra::Online {

namespace {

// Changes ASCII letters alone, so the result does not depend on the process locale and the other
// bytes of UTF-8 text stay as they are.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string ErrorText(const std::exception& error) {
    if (const auto* runtime = dynamic_cast<const Runtime::Exception*>(&error)) return runtime->Message();
    return error.what();
}

}  // namespace

// Tries the language's enum name in lower case, then "default". Asset keys therefore have to be
// lower case to match: a name such as "German" is looked up as "german". An entry found for the
// language is returned as it is, without a look at "default".
std::string NotificationExtensions::GetDownloadUrl(const Notification& notification,
                                                   Frameworks::Localization::SupportedLanguage language) {
    if (notification.Assets.empty()) return std::string();
    if (auto found = notification.Assets.find(Lower(Runtime::EnumToString(language)));
        found != notification.Assets.end())
        return found->second;
    if (auto found = notification.Assets.find("default"); found != notification.Assets.end()) return found->second;
    return std::string();
}

ServerNotificationsDataCache::ServerNotificationsDataCache(std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                                                           std::string directory, bool allowLoopbackHttp)
    : m_logger(std::move(logger)), m_directory(std::move(directory)), m_allowLoopbackHttp(allowLoopbackHttp) {
    try {
        if (!Runtime::File::DirectoryExists(m_directory)) Runtime::File::CreateDirectory(m_directory);
    } catch (const std::exception& error) {
        // A missing directory does not stop the cache: lookups find no file, downloads still work,
        // and Save tries to create the directory again.
        Warn("Could not create the notification image cache " + ErrorText(error));
    }
}

std::string ServerNotificationsDataCache::DefaultDirectory() {
    return Engine::Application::TemporaryCachePath() + "/notification-image-cache";
}

// The file name for a URL: MD5 over its UTF-16 code units, written as 32 upper-case hex digits, so
// characters that a path cannot hold do not matter. Any change to the encoding, byte order or
// letter case gives other names, and existing files are no longer found.
std::string ServerNotificationsDataCache::HashOf(const std::string& url) {
    const std::u16string units = Runtime::Utf8ToUtf16(url);
    std::vector<uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t unit : units) {
        // Low byte first: "A" (U+0041) gives 41 00, and the euro sign (U+20AC) gives AC 20.
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    static const char* const digits = "0123456789ABCDEF";
    std::string hex;
    for (uint8_t b : Runtime::Crypto::Md5(std::span<const uint8_t>(bytes))) {
        // High half first: the byte 0xA7 gives "A" (10), then "7".
        hex += digits[b >> 4];
        hex += digits[b & 0x0F];
    }
    return hex;
}

std::string ServerNotificationsDataCache::CacheFilePath(const std::string& url) const {
    return m_directory + "/" + HashOf(url);
}

// Accepts https with a host, and plain http to this machine if the cache was built to allow it. A
// URL that cannot be parsed counts as not allowed.
bool ServerNotificationsDataCache::IsAllowedUrl(const std::string& url) const {
    try {
        const Runtime::Net::Uri uri(url);
        if (uri.Scheme() == "https") return !uri.Host().empty();
        return m_allowLoopbackHttp && uri.Scheme() == "http" &&
               (uri.Host() == "127.0.0.1" || uri.Host() == "localhost");
    } catch (const std::exception&) {
        return false;
    }
}

void ServerNotificationsDataCache::Warn(const std::string& message) {
    if (m_logger) m_logger->LogWarning(message, {});
}

// Null means no usable file, whether it is absent, unreadable or not an image; FetchFromUrl then
// goes on to the download queue.
std::shared_ptr<Engine::Texture2D> ServerNotificationsDataCache::LoadFromCache(const std::string& url) {
    const std::string path = CacheFilePath(url);
    if (!Runtime::File::Exists(path)) return nullptr;
    std::vector<uint8_t> bytes;
    try {
        bytes = Runtime::File::ReadAllBytes(path);
    } catch (const std::exception& error) {
        Warn("Could not read profile picture from disk " + ErrorText(error));
        return nullptr;
    }
    std::string failure;
    auto texture = Engine::ImageDecoding::Decode(bytes, url, failure);
    if (texture) return texture;
    Warn(std::string("[") + Name + "]: Could not load image data from cached file");
    try {
        // Deleted so that the next lookup does not fail on the same content. A file that could not
        // be read, above, is left in place.
        Runtime::File::Delete(path);
    } catch (const std::exception& error) {
        Warn(ErrorText(error));
    }
    return nullptr;
}

void ServerNotificationsDataCache::Save(const std::string& url, const Engine::Texture2D& texture) {
    try {
        // The picture is encoded again, so files are PNG whatever format was downloaded.
        const std::vector<uint8_t> png = Engine::ImageEncoding::EncodeToPNG(texture);
        // Prepare may have removed the whole directory since the constructor made it.
        Runtime::File::CreateDirectory(m_directory);
        Runtime::File::WriteAllBytes(CacheFilePath(url), png);
    } catch (const std::exception& error) {
        Warn("Could not save profile pic to cache " + ErrorText(error));
    }
}

// Checks the URL first, then the disk, then the queue. A refused URL or a disk hit gives a
// finished request at once; otherwise the request is completed by the download routine.
std::shared_ptr<NotificationImageRequest> ServerNotificationsDataCache::FetchFromUrl(const std::string& url) {
    auto request = std::make_shared<NotificationImageRequest>();
    request->Url = url;
    if (!IsAllowedUrl(url)) {
        request->status = Server::NotificationResourceStatus::Failed;
        return request;
    }
    if (auto texture = LoadFromCache(url)) {
        request->value = std::move(texture);
        request->status = Server::NotificationResourceStatus::Ok;
        return request;
    }
    // Requests still waiting are shared by URL, so several callers get one download. A request the
    // routine has already taken out is not found here.
    for (const auto& waiting : m_queue)
        if (waiting->Url == url) return waiting;
    m_queue.push_back(request);
    return request;
}

void ServerNotificationsDataCache::Prepare(const std::vector<Notification>* notifications,
                                           Frameworks::Localization::SupportedLanguage language) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (Runtime::File::DirectoryExists(m_directory)) {
        // Null and an empty list both clear the whole cache.
        if (!notifications || notifications->empty()) {
            fs::remove_all(m_directory, error);
            if (error) Warn("Could not delete the notification image cache " + error.message());
        } else {
            std::set<std::string> keep;
            // The names belong to the current language, so after a change of language the images
            // used only by the former one are deleted.
            for (const Notification& notification : *notifications)
                keep.insert(HashOf(NotificationExtensions::GetDownloadUrl(notification, language)));
            for (const std::string& file : Runtime::File::GetFiles(m_directory)) {
                if (keep.count(fs::path(file).stem().string())) continue;
                // The call resets the error code when it succeeds, so an earlier failure is not
                // reported again for this file.
                fs::remove(file, error);
                if (error) Warn("Could not delete " + file + ": " + error.message());
            }
        }
    }
    if (!notifications) return;
    // The returned requests are not needed here: the queue holds those still to be downloaded, and
    // later callers reach them by URL.
    for (const Notification& notification : *notifications)
        FetchFromUrl(NotificationExtensions::GetDownloadUrl(notification, language));
}

void ServerNotificationsDataCache::StartDownloads() {
    // A second routine would take requests from the same queue and break the one-at-a-time order.
    if (m_started) return;
    m_started = true;
    // The cache has to be owned by a shared pointer; without one the weak pointer is empty and the
    // routine ends on its first pass.
    RoutineHelper::RunRoutine(DownloadRoutine(weak_from_this()));
}

Engine::Routine ServerNotificationsDataCache::DownloadRoutine(std::weak_ptr<ServerNotificationsDataCache> weakCache) {
    while (true) {
        std::shared_ptr<NotificationImageRequest> request;
        {
            // The lock lasts for this block alone. Held across a yield, it would keep the cache
            // alive for as long as the routine runs.
            auto cache = weakCache.lock();
            if (!cache) co_return;
            if (!cache->m_queue.empty()) {
                request = cache->m_queue.front();
                cache->m_queue.pop_front();
                if (cache->m_logger) cache->m_logger->Log("Downloading notification asset: " + request->Url);
            }
        }
        // With nothing queued, waits a frame and looks again.
        if (!request) {
            co_yield nullptr;
            continue;
        }
        auto download = Engine::WebRequest::Get(request->Url);
        auto operation = download->SendWebRequest();
        co_yield operation;

        // Locked anew, since the cache may have been destroyed during the download.
        auto cache = weakCache.lock();
        if (!cache) co_return;
        if (download->Result() != Engine::WebRequestResult::Success) {
            // There is no second try here; a later FetchFromUrl for this URL makes a new request.
            request->status = Server::NotificationResourceStatus::Failed;
            continue;
        }
        const std::vector<uint8_t>& bytes = download->DownloadedBytes();
        std::string failure;
        std::shared_ptr<Engine::Texture2D> texture;
        // The size is tested before decoding, so an oversized body does not reach the decoder;
        // exactly MaxImageBytes is still accepted.
        if (bytes.size() <= MaxImageBytes) texture = Engine::ImageDecoding::Decode(bytes, request->Url, failure);
        else failure = "larger than " + std::to_string(MaxImageBytes) + " bytes";
        if (!texture) {
            cache->Warn("Could not use the notification asset " + request->Url + ": " + failure);
            request->status = Server::NotificationResourceStatus::Failed;
            continue;
        }
        cache->Save(request->Url, *texture);
        // The value is set before the status, so Ok implies that the texture is there. A failed
        // save only logs a warning and does not change this result.
        request->value = std::move(texture);
        request->status = Server::NotificationResourceStatus::Ok;
    }
}

ServerNotificationController::ServerNotificationController(
    std::shared_ptr<INotificationService> notificationService,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Backend::IClanFeatureAccessCheck> clanAccess,
    std::shared_ptr<Player::IDailyScoreChallengeSwitch> tweakData,
    std::shared_ptr<Frameworks::Localization::ILocale> locale, std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : ServerNotificationController(std::move(notificationService), std::move(serverTime), std::move(clanAccess),
                                   std::move(tweakData), std::move(locale),
                                   std::make_shared<ServerNotificationsDataCache>(
                                       std::move(logger), ServerNotificationsDataCache::DefaultDirectory())) {}

ServerNotificationController::ServerNotificationController(
    std::shared_ptr<INotificationService> notificationService,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Backend::IClanFeatureAccessCheck> clanAccess,
    std::shared_ptr<Player::IDailyScoreChallengeSwitch> tweakData,
    std::shared_ptr<Frameworks::Localization::ILocale> locale, std::shared_ptr<ServerNotificationsDataCache> cache)
    : m_notificationService(std::move(notificationService)),
      m_serverTime(std::move(serverTime)),
      m_clanAccess(std::move(clanAccess)),
      m_tweakData(std::move(tweakData)),
      m_locale(std::move(locale)),
      m_cache(std::move(cache)) {}

void ServerNotificationController::Initialize() { m_cache->StartDownloads(); }

void ServerNotificationController::SetNotifications(std::optional<std::vector<Notification>> notifications) {
    m_notifications = std::move(notifications);
    // The cache gets a pointer into the member, valid for the length of this call, or null when
    // there is no list.
    m_cache->Prepare(m_notifications ? &*m_notifications : nullptr, m_locale->GetLanguage());
}

void ServerNotificationController::RefreshNotifications() {
    m_notificationService->RefreshNotifications()->ContinueWith([this](const auto& task) {
        // An unsuccessful refresh leaves the present list and its images alone. The callback uses
        // this controller, which has to live until the answer arrives.
        if (task->Result().IsSuccessful()) SetNotifications(task->Result().Response);
    });
}

bool ServerNotificationController::ShouldShowNotification(NotificationAction action) {
    switch (action) {
        case NotificationAction::OpenClanEvent:
            return m_clanAccess->HasClanAccess();
        case NotificationAction::OpenAquilorBootcamp:
            return m_tweakData->DailyScoreChallengeEnabled();
        // Actions without a condition of their own are shown.
        default:
            return true;
    }
}

bool ServerNotificationController::IsSeen(const Notification& notification) {
    // Without an id there is no key to look up, so a view-once notification counts as unseen each
    // time.
    if (!notification.Id) return false;
    return Engine::PlayerPrefs::GetInt(SeenKeyPrefix + notification.Id->ToString(), 0) > 0;
}

std::optional<Notification> ServerNotificationController::GetActiveNotification() {
    if (!m_notifications || m_notifications->empty()) return std::nullopt;
    const Runtime::DateTime now = m_serverTime->Now();
    // The order of the list is the priority: the first notification that passes the tests is
    // returned, even if later ones would pass too.
    for (const Notification& notification : *m_notifications) {
        if (!ShouldShowNotification(notification.GoToAction)) continue;
        // Start is included and end is not, by server time: from 10:00 to 12:00, it shows at 10:00
        // exactly and no longer at 12:00.
        if (now < notification.StartTimeUtc || !(now < notification.EndTimeUtc)) continue;
        if (notification.ViewOnce && IsSeen(notification)) continue;
        // Asks for the image ahead of its use. If the language has changed since SetNotifications,
        // this queues the picture for the new one.
        m_cache->FetchFromUrl(NotificationExtensions::GetDownloadUrl(notification, m_locale->GetLanguage()));
        return notification;
    }
    return std::nullopt;
}

// Runs the full selection, so asking this can also read an image from disk or queue a download.
bool ServerNotificationController::HasViewableServerNotification() { return GetActiveNotification().has_value(); }

std::shared_ptr<Server::NotificationResourceRequest> ServerNotificationController::GetNotificationResourceRequest(
    const Notification& notification) {
    // Builds the URL as GetActiveNotification does, so a download still waiting from there is
    // shared. Once the image is on disk, each call loads it again into a new request.
    return m_cache->FetchFromUrl(NotificationExtensions::GetDownloadUrl(notification, m_locale->GetLanguage()));
}

}  // namespace Brask::Tezra::Online
