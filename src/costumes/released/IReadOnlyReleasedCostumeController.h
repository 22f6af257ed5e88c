#pragma once
// The read side of the released costumes: the costumes the player can see
// now. Implemented by the costume subsystem's released-costume controller;
// until it is built the live-event validation reads no costumes.

#include <memory>
#include <string>
#include <vector>

#include "server/model/costumes/Costume.h"

namespace Brask::Tezra::Costumes {

class IReadOnlyReleasedCostumeController {
public:
    virtual ~IReadOnlyReleasedCostumeController() = default;
    virtual std::vector<std::shared_ptr<GameServer::Common::Models::Costumes::Costume>> GetAllReleasedCostumes() = 0;
    // The ids of every released costume.
    virtual std::vector<std::string> GetCostumeIds() = 0;
};

// The costume ids that the validators of local event configurations check
// against.
class CostumeIdProvider {
public:
    explicit CostumeIdProvider(std::shared_ptr<IReadOnlyReleasedCostumeController> releasedCostumes)
        : m_releasedCostumes(std::move(releasedCostumes)) {}

    std::vector<std::string> All() const { return m_releasedCostumes->GetCostumeIds(); }

private:
    std::shared_ptr<IReadOnlyReleasedCostumeController> m_releasedCostumes;
};

}  // namespace Brask::Tezra::Costumes
