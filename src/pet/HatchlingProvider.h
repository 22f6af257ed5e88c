#pragma once
// What the jetpack run's event screens read of the player's pet bird: whether there is a live
// one and the pet as the server last described it (its level above all). The pet's controller
// serves it.
//
// Main thread only.

#include <cstdint>
#include <optional>

#include "server/model/hatchlings/PlayerHatchlingResponse.h"

namespace Brask::Tezra::Hatchlings {

class IHatchlingProvider {
public:
    virtual ~IHatchlingProvider() = default;
    virtual bool HasHatchling() = 0;
    // The player's pet; none before the server has described one.
    virtual std::optional<GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse> PlayerHatchling() = 0;
};

// The level of the local player's pet bird, as the screens and reports that show it read it.
class IHatchlingLevelProvider {
public:
    virtual ~IHatchlingLevelProvider() = default;
    // -1 without a pet or for a dead one.
    virtual int32_t GetLocalPlayerHatchlingLevel() const = 0;
};

}  // namespace Brask::Tezra::Hatchlings
