#pragma once
// What the crash diagnostics use of the game-server gateway's environment provider: the name of
// the server environment the client talks to. The gateway subsystem brings the implementation;
// until it is registered, the crash service gets no environment key.

#include <string>

namespace Brask::Tezra::Online {

class IServerEnvironmentProvider {
public:
    virtual ~IServerEnvironmentProvider() = default;
    virtual std::string Get() = 0;
};

}  // namespace Brask::Tezra::Online
