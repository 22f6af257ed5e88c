#pragma once
// What the backend's player-login step asks of the player state: bring the versions the server
// released into the player, set the player up (local save merged with the cloud copy) and bring
// an unsynchronised local copy to the cloud. Declared here because the player state builds on
// the backend; the player controller implements it (a stand-in answers as a new player on a
// first start until then).
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "backend/sdk/VantorTypes.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::Vantor {
class IVersionInformation;
}

namespace Brask::Tezra::Player {

// Who the player was at launch (local) and who the session says it is now (remote).
struct PlayerLoginIdentities {
    std::string LocalPlayerId;
    std::vector<::Vantor::NetworkProvider> LocalPlayerAttachedNetworks;
    std::string RemotePlayerId;
    std::vector<::Vantor::NetworkProvider> RemotePlayerAttachedNetworks;
};

// The player controller's set-up and cloud synchronisation as the login step
// drives them (the application root's login calls are IPlayerLoginController,
// player/controller/RootPlayerServices.h).
class IPlayerCloudSetup {
public:
    virtual ~IPlayerCloudSetup() = default;
    // Released levels and maximum card level from the server's version information.
    virtual void Update(const Commons::Vantor::IVersionInformation& versionInformation) = 0;
    // Exactly one of the two callbacks, once; the merge resolver is the controller's own.
    virtual void SetupPlayerAndSyncWithCloud(std::function<void()> onSuccess, std::function<void()> onError,
                                             const PlayerLoginIdentities& identities) = 0;
    // The player document's metadata: the local copy matches the cloud copy.
    virtual bool IsLocalSynchronizedWithCloud() = 0;
    virtual Runtime::Task<void> SynchronizeWithCloudAsync() = 0;
};

}  // namespace Brask::Tezra::Player
