/*
 * Answers which tier a costume set has, and which card colour and display name belong to a tier.
 * The controller combines two injected services, one that knows the released sets and one that
 * holds the tier data. The name lookup needs no state: a switch gives the key and the caller's
 * localization adapter gives the text.
 */
#include "flock/costumes/CostumeTiers.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "flock/cards/CardColorConfiguration.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Costumes {

using GameServer::Common::Models::Costumes::CostumeTierId;

CostumeTierController::CostumeTierController(std::shared_ptr<ICostumeTierProvider> tierProvider,
                                             std::shared_ptr<IReadOnlyReleasedCostumeController> releasedCostumes)
    : m_tierProvider(std::move(tierProvider)), m_releasedCostumes(std::move(releasedCostumes)) {
    if (!m_tierProvider) throw Runtime::ArgumentNullException("tierProvider");
    if (!m_releasedCostumes) throw Runtime::ArgumentNullException("releasedCostumes");
}

CostumeTierId CostumeTierController::GetTierIdByCostumeName(const std::string& setId) {
    // A set without a released tier gives no error, so callers cannot tell it from a set released
    // as Common.
    return m_releasedCostumes->GetReleasedTier(setId).value_or(CostumeTierId::Common);
}

Engine::Color CostumeTierController::GetCardColorForTier(CostumeTierId tier) {
    // The colour follows the tier's RarityLevelForVisual, not the tier id itself, so changing that
    // value in the tier data recolours the cards.
    return Cards::CardColorConfiguration::GetCardColorByRarityLevel(m_tierProvider->GetTier(tier).RarityLevelForVisual);
}

const char* CostumeTierLocalization::GetLocalizationKey(CostumeTierId tier) {
    switch (tier) {
        case CostumeTierId::Common:
            return "Rarity-Info-Common";
        case CostumeTierId::Uncommon:
            return "Gacha-Reward-Uncommon-Name";
        case CostumeTierId::Rare:
            return "Rarity-Info-Rare";
        case CostumeTierId::Magical:
            return "Gacha-Reward-Magical-Name";
        case CostumeTierId::Exotic:
            return "Rarity-Info-Exotic";
        case CostumeTierId::Legendary:
            return "Rarity-Info-Legendary";
        case CostumeTierId::Vaunty:
            return "Rarity-Info-Vaunty";
    }
    // Reached when the value matches no case, for example a number cast to the enum. A new tier
    // needs its own case above, or its name lookup ends here.
    throw Runtime::ArgumentOutOfRangeException("tier");
}

std::string CostumeTierLocalization::GetLocalizedText(CostumeTierId tier,
                                                      Frameworks::Localization::ILocalizationAdapter& localization) {
    return localization.Get(GetLocalizationKey(tier));
}

}  // namespace Brask::Tezra::Costumes
