#pragma once
// The image request of a server notification (downloaded once, then reused).
// The game-server gateway implements the controller; until then
// nothing is registered, and the server-notification popup, which reaches it
// through the service locator, treats a missing controller as an image that
// is not loaded.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "server/model/common/Notification.h"

namespace Engine {
class Texture2D;
}

namespace Brask::Tezra::Server {

enum class NotificationResourceStatus : int32_t { Pending = 0, Ok = 1, Failed = 2 };

struct NotificationResourceRequest {
    NotificationResourceStatus status = NotificationResourceStatus::Pending;
    std::shared_ptr<Engine::Texture2D> value;
};

class IServerNotificationController {
public:
    virtual ~IServerNotificationController() = default;
    virtual std::shared_ptr<NotificationResourceRequest> GetNotificationResourceRequest(
        const GameServer::Common::Models::Configs::Notification& notification) = 0;
};

}  // namespace Brask::Tezra::Server
