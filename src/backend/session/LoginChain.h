#pragma once
// The start-up login chain's own pieces: the tracker of who the player was at launch, and the
// stand-ins of the neighbours the chain asks (the platform sign-in identity, the player's
// set-up, the first-time-user funnel) until their owners implement the backend's ports.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "backend/ports/player/PlayerLogin.h"
#include "backend/ports/shell/NetworkIdentity.h"
#include "backend/sdk/VantorTypes.h"

namespace Brask::Tezra::Backend::Vantor {

// The player id and the attached networks at launch, set once by Init.
class InitialPlayerIdTracker final {
public:
    static constexpr const char* NotInitialisedMessage = "Initial Player Id Tracker has not been initialised";
    static constexpr const char* AlreadyInitialisedMessage = "Initial PLayer Id Track has already been initialised";

    // InvalidOperationException on a second call; the first values stay.
    void Init(std::string playerId, std::vector<::Vantor::NetworkProvider> attachedNetworks);
    // InvalidOperationException before Init.
    const std::string& PlayerId() const;
    const std::vector<::Vantor::NetworkProvider>& AttachedNetworks() const;

private:
    void EnsureInitialised() const;

    bool m_isInitialised = false;
    std::string m_playerId;
    std::vector<::Vantor::NetworkProvider> m_attachedNetworks;
};

// The server auth code of the platform sign-in; without one in this system it is empty.
class ServerAuthCodeProvider final {
public:
    Runtime::Task<std::string> Get();
};

}  // namespace Brask::Tezra::Backend::Vantor
