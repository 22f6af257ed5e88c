#pragma once
// Small helpers over costume tiers: the tier of a set, the card colour of a tier and the localised
// tier name.
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "flock/ports/costumes/CostumeTierServices.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Costumes {

class CostumeTierController {
public:
    CostumeTierController(std::shared_ptr<ICostumeTierProvider> tierProvider,
                          std::shared_ptr<IReadOnlyReleasedCostumeController> releasedCostumes);

    // Common for a set that is not released.
    GameServer::Common::Models::Costumes::CostumeTierId GetTierIdByCostumeName(const std::string& setId);
    // The card colour of the tier's rarity level.
    Engine::Color GetCardColorForTier(GameServer::Common::Models::Costumes::CostumeTierId tier);

private:
    std::shared_ptr<ICostumeTierProvider> m_tierProvider;
    std::shared_ptr<IReadOnlyReleasedCostumeController> m_releasedCostumes;
};

class CostumeTierLocalization {
public:
    CostumeTierLocalization() = delete;
    // The key of a tier's name from a fixed table (whatever the configured tier keys say).
    // ArgumentOutOfRangeException on "tier" for a value that names no tier (4, below 0, above 7).
    static const char* GetLocalizationKey(GameServer::Common::Models::Costumes::CostumeTierId tier);
    static std::string GetLocalizedText(GameServer::Common::Models::Costumes::CostumeTierId tier,
                                        Frameworks::Localization::ILocalizationAdapter& localization);
};

}  // namespace Brask::Tezra::Costumes
