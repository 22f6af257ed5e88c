#pragma once
// The tier table of the master data's costume section: a tier's entry by the name of its id, the
// "Common" entry (or a default tier when even that is absent) for a tier the table lacks.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "flock/ports/costumes/CostumeTierServices.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Costumes {

class CostumeTierProvider final : public ICostumeTierProvider {
public:
    using Interfaces = std::tuple<ICostumeTierProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Player::IGameDataProvider>,
                                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>>;

    CostumeTierProvider(std::shared_ptr<Player::IGameDataProvider> masterData,
                        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    Flock::CostumeTier GetTier(GameServer::Common::Models::Costumes::CostumeTierId tierId) override {
        return GetCostumeTier(tierId);
    }
    Flock::CostumeTier GetCostumeTier(GameServer::Common::Models::Costumes::CostumeTierId tierId);
    // Empty for a tier without a key.
    std::string GetLocalizedTierName(const Flock::CostumeTier& tier);
    // The largest multiplier of the table; 0 for an empty table.
    float CalculateMaxMultiplier();

private:
    std::shared_ptr<Player::IGameDataProvider> m_masterData;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

}  // namespace Brask::Tezra::Costumes
