#pragma once
// The released costumes while the costume release is not built: none. The device's event
// validation checks costume ids against it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "costumes/released/IReadOnlyReleasedCostumeController.h"

namespace Brask::Tezra::Events {

class NoReleasedCostumes final : public Costumes::IReadOnlyReleasedCostumeController {
public:
    std::vector<std::shared_ptr<GameServer::Common::Models::Costumes::Costume>> GetAllReleasedCostumes() override {
        return {};
    }
    std::vector<std::string> GetCostumeIds() override { return {}; }
    std::optional<GameServer::Common::Models::Costumes::CostumeTierId> GetReleasedTier(const std::string&) override {
        return std::nullopt;
    }
};

}  // namespace Brask::Tezra::Events
