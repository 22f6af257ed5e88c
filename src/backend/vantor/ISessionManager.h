#pragma once
// The backend session as the master configuration's loader asks about it.
//
// Main thread only.

namespace Brask::Tezra::Backend::Vantor {

class IOfflineModeChecker {
public:
    virtual ~IOfflineModeChecker() = default;
    // The game runs in offline mode.
    virtual bool IsOfflineMode() = 0;
};

class ISessionManager : public IOfflineModeChecker {
public:
    virtual bool IsLoggedInToVantor() = 0;
    // Offline, or no connected backend session.
    virtual bool IsOfflineModeOrSessionNotConnected() = 0;
};

}  // namespace Brask::Tezra::Backend::Vantor
