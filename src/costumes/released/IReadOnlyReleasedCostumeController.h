#pragma once
// The costume ids of the released costumes. The read side of the released costumes is the
// flock's port (IReadOnlyReleasedCostumeController), which the costume subsystem's
// released-costume controller implements; until it is built the live-event validation reads no
// costumes.

#include <memory>
#include <string>
#include <vector>

#include "flock/ports/costumes/CostumeTierServices.h"

namespace Brask::Tezra::Costumes {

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
