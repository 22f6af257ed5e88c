#pragma once
// A section of the master configuration (key "CostumeConfiguration"): the released hat sets used
// when the costume cache holds no server list, the tier table, the sets left out of rewards and
// pickups, the directly purchasable evolutions, the hat-shop tutorial's hat, the drop weights and
// the duplicate payouts. Its keys are the member names; keys it does not declare are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"
#include "server/model/costumes/Costume.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::Flock {

// One tier of the tier table, keyed by the name of its id.
struct CostumeTier {
    GameServer::Common::Models::Costumes::CostumeTierId TierId =
        GameServer::Common::Models::Costumes::CostumeTierId::Common;
    // Index into the card colours by rarity level.
    int32_t RarityLevelForVisual = 0;
    // The score multiplier of a hat of this tier.
    float Multiplier = 1.0f;
    std::string LocalizationKey;
    int32_t Price = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TierId", s.TierId);
        v("RarityLevelForVisual", s.RarityLevelForVisual);
        v("Multiplier", s.Multiplier);
        v("LocalizationKey", s.LocalizationKey);
        v("Price", s.Price);
    }
};

struct CostumeExcludedFromShopInfo {
    std::string SetId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SetId", s.SetId);
    }
};

struct EvolutionDirectPurchaseConfiguration {
    // Paid when the basic evolution is owned.
    int32_t UpgradedEvolutionPrice = 0;
    // Paid when the upgraded evolution is owned.
    int32_t FinalEvolutionPrice = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("UpgradedEvolutionPrice", s.UpgradedEvolutionPrice);
        v("FinalEvolutionPrice", s.FinalEvolutionPrice);
    }
};

struct CostumeConfiguration {
    CostumeConfiguration();

    // The released hat sets when the costume cache holds no server list.
    std::vector<GameServer::Common::Models::Costumes::Costume> ReleasedCostumesFallback;
    // Tier data by the name of a tier id.
    Runtime::OrderedDictionary<std::string, CostumeTier> Tiers;
    // Sets never handed out as rewards.
    std::vector<CostumeExcludedFromShopInfo> CostumesExcludedFromRewards;
    // Whether hats lie as pickups on the saga map.
    bool SagaCostumePickupEnabled = false;
    // The saga-pickup sets, by the pickup's count; they count as excluded from rewards too.
    std::vector<std::string> SagaCostumePickupHatSetIds;
    // Tiers whose next evolution the hat shop sells directly, by tier name.
    Runtime::OrderedDictionary<std::string, EvolutionDirectPurchaseConfiguration>
        CostumeTiersWithDirectPurchasableEvolution;
    // Sets whose texts never come from the downloaded localisation override.
    std::vector<std::string> CostumesIgnoredForLocalizationOverride;
    // The hat the hat-shop tutorial is about.
    std::string HatShopFtueFocusedHatSetId = "Party";
    std::string HatShopFtueFocusedHatBirdId = "DarEzid";
    // The reward given instead of a hat reward that cannot be granted.
    Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue> ReplacementConfigurationForInvalidHatReward;
    // The drop weight of each bird's hats.
    Runtime::OrderedDictionary<std::string, float> DropWeightsPerBird;
    // The black pearls paid for an already owned costume, by score-multiplier step: entry 0 below
    // 2, entry 1 from 2 to below 3, and so on (see GetDuplicatePayoutIndex).
    std::vector<int32_t> BlackPearlsDuplicateCostumePayoutPerTier;

    // The payout entry of a set with that basic score multiplier: multiplier - 1 (truncated),
    // clamped to the list; 0 for an empty list.
    int32_t GetDuplicatePayoutIndex(float basicScoreMultiplier) const;
    // The price of buying the next evolution directly when `owned` is owned; none when the tier's
    // evolutions are not sold directly or the final one is owned.
    std::optional<int32_t> GetDirectEvolutionPrice(
        GameServer::Common::Models::Costumes::CostumeTierId tier,
        GameServer::Common::Models::Costumes::CostumeEvolutionTier owned) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ReleasedCostumesFallback", s.ReleasedCostumesFallback);
        v("Tiers", s.Tiers);
        v("CostumesExcludedFromRewards", s.CostumesExcludedFromRewards);
        v("SagaCostumePickupEnabled", s.SagaCostumePickupEnabled);
        v("SagaCostumePickupHatSetIds", s.SagaCostumePickupHatSetIds);
        v("CostumeTiersWithDirectPurchasableEvolution", s.CostumeTiersWithDirectPurchasableEvolution);
        v("CostumesIgnoredForLocalizationOverride", s.CostumesIgnoredForLocalizationOverride);
        v("HatShopFtueFocusedHatSetId", s.HatShopFtueFocusedHatSetId);
        v("HatShopFtueFocusedHatBirdId", s.HatShopFtueFocusedHatBirdId);
        v("ReplacementConfigurationForInvalidHatReward", s.ReplacementConfigurationForInvalidHatReward);
        v("DropWeightsPerBird", s.DropWeightsPerBird);
        v("BlackPearlsDuplicateCostumePayoutPerTier", s.BlackPearlsDuplicateCostumePayoutPerTier);
    }
};

}  // namespace Brask::Tezra::Flock
