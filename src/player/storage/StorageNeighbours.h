#pragma once
// What the player storage uses of other subsystems, declared as narrowly as the storage needs,
// and the adapters the container binds over their owners:
//   IVersionInformation        backend services (the running app version; MakeClientVersionInformation)
//   IPlayerDataPatchSources    game data: level resources, card provider, costume patch
//                              (MakeLocatedPatchSources)
//   IPlayerResourcesUploader   shop screens (resource quantities to the game server; bound by
//                              the shop's PlayerResourceInstaller; none uploads nothing)
//   IStorageGatewayService     game-server gateway (public data of other players;
//                              MakeGameServerStorageGateway)
//   IStoragePopups             UI framework (the storage's error popups; MakeUICoreStoragePopups)
//   ICustomerIdSource          backend hub (the id player support knows the player by;
//                              MakeSessionCustomerIdSource reads it from the hub's session)
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/tasks/Fwd.h"

class PlayerData;

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Saga {
class ILevelResources;
}
namespace Brask::Tezra::Cards {
class ICardProvider;
}
namespace Brask::Tezra::Costumes {
class ICostumePatcher;
}
namespace Brask::Tezra::Commons::Vantor {
class ISessionProvider;
class IClientVersionInformation;
}
namespace Brask::Tezra::Online {
class IStorageGatewayService;
class IBackendSessionService;
}

namespace Brask::Tezra::Player::Storage {

class IVersionInformation {
public:
    virtual ~IVersionInformation() = default;
    // The running application's version text ("2.12.0").
    virtual std::string AppVersion() const = 0;
};

// What the data patcher reads while a stored document is brought up to date.
class IPlayerDataPatchSources {
public:
    virtual ~IPlayerDataPatchSources() = default;
    virtual const Saga::ILevelResources& LevelResources() = 0;
    virtual Cards::ICardProvider& CardProvider() = 0;
    virtual Costumes::ICostumePatcher& CostumePatcher() = 0;
};

// The document as the resource uploader reads it.
class PlayerDataAdapter;

class IPlayerResourcesUploader {
public:
    virtual ~IPlayerResourcesUploader() = default;
    virtual Runtime::Task<void> UploadAsync(std::shared_ptr<PlayerDataAdapter> playerData) = 0;
};

// The game server's answer to a request: a body or an error code.
struct GatewayResponse {
    // 16: the server cannot be reached.
    static constexpr int32_t ServerUnreachable = 16;

    std::optional<std::string> Response;
    std::optional<int32_t> ErrorCode;
    std::unordered_map<std::string, std::string> PlayerIdToDataDict;

    bool IsSuccess() const { return !ErrorCode.has_value(); }
};

class IStorageGatewayService {
public:
    virtual ~IStorageGatewayService() = default;
    // The public data text of each listed player the gateway knows.
    virtual Runtime::Task<GatewayResponse> GetPublicDataForPlayers(std::vector<std::string> playerIds) = 0;
    virtual Runtime::Task<GatewayResponse> PingStorageGateway() = 0;
    virtual Runtime::Task<GatewayResponse> PingSessionService() = 0;
};

class IStoragePopups {
public:
    virtual ~IStoragePopups() = default;
    // The header-and-body popup with its continue button hidden: it stays.
    virtual void ShowBlockingError(std::string header, std::string body) = 0;
    // The shared error popup with Retry and Abort; true for Retry.
    virtual Runtime::Task<bool> ShowRetryAbortAsync(std::string header, std::string body) = 0;
};

class ICustomerIdSource {
public:
    virtual ~ICustomerIdSource() = default;
    // The empty text before the backend login.
    virtual std::string CustomerId() const = 0;
};

class StorageProvider;

// The customer id of the backend session's current player; the empty text
// while the session has no player, or without a session provider.
std::shared_ptr<ICustomerIdSource> MakeSessionCustomerIdSource(
    std::shared_ptr<Commons::Vantor::ISessionProvider> sessions);
// The running application's version as the backend's client version information gives it.
std::shared_ptr<IVersionInformation> MakeClientVersionInformation(
    std::shared_ptr<Commons::Vantor::IClientVersionInformation> versionInformation);
// A version text that never changes (for storage set up outside the application).
std::shared_ptr<IVersionInformation> MakeFixedVersionInformation(std::string appVersion);
// The game data's owners as the service locator holds them when a document is patched: the saga's
// level resources, the deck's card provider and the costume controller's patch (each none while
// its owner is not there). They live in containers above the player's, so the storage reads them
// late instead of being given them.
std::shared_ptr<IPlayerDataPatchSources> MakeLocatedPatchSources();
// Over the game server's storage gateway and session service.
std::shared_ptr<IStorageGatewayService> MakeGameServerStorageGateway(
    std::shared_ptr<Online::IStorageGatewayService> gateway, std::shared_ptr<Online::IBackendSessionService> sessions);
// The header-and-body popup and the shared error popup on the UI core's popup stack.
std::shared_ptr<IStoragePopups> MakeUICoreStoragePopups(std::shared_ptr<Commons::Logging::IDebugLogger> logger);

}  // namespace Brask::Tezra::Player::Storage
