#pragma once
// What the server-environment provider reads of the master configuration's URL settings: the
// environment they name (the forced one when set, else the stored one). Raises any error while
// the master configuration is not available. The player state implements it (the composition
// root adapts the game data provider).

#include <string>

namespace Brask::Tezra::Player {

class IUrlEnvironmentSource {
public:
    virtual ~IUrlEnvironmentSource() = default;
    virtual std::string GetUrlEnvironment() = 0;
};

}  // namespace Brask::Tezra::Player
