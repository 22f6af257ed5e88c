#pragma once
// What the gateway client's start-up step reads of the master configuration's URL settings: the
// game server's base address (ends in "/"); empty when the deployment names none. The player
// state implements it over its URL configuration (the composition root adapts it).

#include <string>

namespace Brask::Tezra::Configuration {

class IGameServerAddressSource {
public:
    virtual ~IGameServerAddressSource() = default;
    virtual std::string GameServerBaseAddress() = 0;
};

}  // namespace Brask::Tezra::Configuration
