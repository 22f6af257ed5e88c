#pragma once
// What the flock's tier helpers use of the costume subsystem, which builds on the flock and
// implements these: the tier table lookup (the "Common" entry for a tier the table lacks) and the
// read side of the released costumes (the costumes the player can see now, their ids and the tier
// of a released hat set), which the live-event validation reads too.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/sections/flock/config/CostumeConfiguration.h"
#include "server/model/costumes/Costume.h"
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
    virtual std::vector<std::shared_ptr<GameServer::Common::Models::Costumes::Costume>> GetAllReleasedCostumes() = 0;
    // The ids of every released costume.
    virtual std::vector<std::string> GetCostumeIds() = 0;
    // None when the set is not released.
    virtual std::optional<GameServer::Common::Models::Costumes::CostumeTierId> GetReleasedTier(
        const std::string& setId) = 0;
};

}  // namespace Brask::Tezra::Costumes
