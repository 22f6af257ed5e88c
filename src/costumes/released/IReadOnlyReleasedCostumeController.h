#pragma once
// The costume ids of the released costumes, over the read side of the released-costume
// controller (the flock's port IReadOnlyReleasedCostumeController).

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
