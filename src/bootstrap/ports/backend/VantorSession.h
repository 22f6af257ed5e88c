#pragma once
// What the crash diagnostics use of the backend session: the logged-in player's id and whether the
// client runs offline. The backend subsystem's session manager implements both; until the id is
// registered, crash reports carry no user id, and until the offline state is, the game-server
// tracker takes the client for online.

#include <optional>
#include <string>

namespace Brask::Tezra::Backend {

class IVantorSession {
public:
    virtual ~IVantorSession() = default;
    // Nothing, or the empty text, before a login.
    virtual std::optional<std::string> PlayerId() const = 0;
};

class IOfflineModeState {
public:
    virtual ~IOfflineModeState() = default;
    // Offline mode is enabled and no backend login succeeded in this run, or the device reports no
    // internet: online features then call no server.
    virtual bool IsOfflineMode() = 0;
};

}  // namespace Brask::Tezra::Backend
