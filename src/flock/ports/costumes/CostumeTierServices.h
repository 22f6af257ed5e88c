#pragma once
// What the flock's tier helpers use of the costume subsystem, which builds on the flock and
// implements these: the tier table lookup (the "Common" entry for a tier the table lacks) and the
// tier of a released hat set.
//
// Main thread only.

#include <optional>
#include <string>

#include "player/sections/flock/config/CostumeConfiguration.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::Costumes {

class ICostumeTierProvider {
public:
    virtual ~ICostumeTierProvider() = default;
    virtual Flock::CostumeTier GetTier(GameServer::Common::Models::Costumes::CostumeTierId tierId) = 0;
};

class IReadOnlyReleasedCostumeController {
public:
    virtual ~IReadOnlyReleasedCostumeController() = default;
    // None when the set is not released.
    virtual std::optional<GameServer::Common::Models::Costumes::CostumeTierId> GetReleasedTier(
        const std::string& setId) = 0;
};

}  // namespace Brask::Tezra::Costumes
