#pragma once
// What the crash diagnostics use of the game-server environment provider: the name of the server
// environment the client talks to ("ServerEnvironment" of the crash metadata). Implemented by
// server/client/status/ServerEnvironmentProvider.

#include <string>

namespace Brask::Tezra::Online {

class IServerEnvironmentProvider {
public:
    virtual ~IServerEnvironmentProvider() = default;
    virtual std::string Get() = 0;
};

}  // namespace Brask::Tezra::Online
