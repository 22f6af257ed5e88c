#pragma once
// Whether the player has a bird, for callers built before the player's services exist: each Get
// reads the service locator again, so it answers once the player's services are located.
//
// Main thread only.

#include <memory>

#include "commons/system/ServiceLocator.h"
#include "player/controller/PlayerBirdQueries.h"

namespace Brask::Tezra::Flock::Birds {

class PlayerUnlockedBirdsProvider final {
public:
    // None while no unlocked-birds service is located.
    std::shared_ptr<Player::IPlayerUnlockedBirds> Get() const {
        return ::ServiceLocator<Player::IPlayerUnlockedBirds>::Service();
    }
};

}  // namespace Brask::Tezra::Flock::Birds
