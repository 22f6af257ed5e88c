#pragma once
// What the player controller's bird power helpers use of the run deck and the flock,
// which both use the player state and implement these: the power of one bird card as the run
// deck's bird power providers answer it, and a bird's total flock power as the flock's calculator
// answers it, each for a player (the local one when `user` is none) with that player's hatchling
// (its score multiplier; none without a hatchling). Declared here in the owners' namespaces; the
// owners take them over.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "server/model/hatchlings/HatchlingRequests.h"

namespace Brask::Tezra::Player {
class TEZRAUser;
}

namespace Brask::Tezra::Cards {

class IBirdPowers {
public:
    using Hatchling = GameServer::Common::Http::Hatchlings::HatchlingStatusResponse;
    virtual ~IBirdPowers() = default;
    // The card power of `cardId` from the bird power provider factory made for `mode`.
    virtual int32_t GetPower(int32_t mode, bool isLocalPlayer, const std::shared_ptr<Player::TEZRAUser>& user,
                             const std::optional<Hatchling>& hatchling, const std::string& cardId) = 0;
};

}  // namespace Brask::Tezra::Cards

namespace Brask::Tezra::Flock {

class ITotalFlockPowers {
public:
    using Hatchling = GameServer::Common::Http::Hatchlings::HatchlingStatusResponse;
    virtual ~ITotalFlockPowers() = default;
    // The total flock power of the bird `birdId`.
    virtual int32_t CalculateTotalFlockPower(const std::shared_ptr<Player::TEZRAUser>& user,
                                             const std::optional<Hatchling>& hatchling, bool isLocalPlayer,
                                             const std::string& birdId) = 0;
};

}  // namespace Brask::Tezra::Flock

namespace Brask::Tezra::Saga {

// A bird card's level and the bonus score multiplier its costume and hatchling add.
struct CardMultiplierInfo {
    int32_t Level = 0;
    int32_t BonusMultiplier = 0;

    // What the run's final score multiplier reads, and what the lowest bird card is found by.
    int32_t Total() const { return Level + BonusMultiplier; }
};

}  // namespace Brask::Tezra::Saga
