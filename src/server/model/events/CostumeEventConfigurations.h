#pragma once
// The costume chest and costume shop events and their catalogue records.
//
// The catalogue records are values: equal when every member is equal by its
// own equality. Their lists and maps are shared, not owned: a copy shares
// them, and two records compare them by identity, so two separately read
// lists of equal content make the records unequal.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/events/EventConfiguration.h"
#include "server/model/rewards/RewardId.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

// Weight of each evolution tier; in JSON an object keyed by tier name. The
// maps keep document order, which the validators report in.
using EvolutionWeights = Runtime::OrderedDictionary<Costumes::CostumeEvolutionTier, int64_t>;
using CostumeTierWeightMap = Runtime::OrderedDictionary<Costumes::CostumeTierId, EvolutionWeights>;
using EvolutionTierValues = Runtime::OrderedDictionary<Costumes::CostumeEvolutionTier, int32_t>;

struct FeaturedCostumeSet {
    Costumes::CostumeSetId Set;
    std::shared_ptr<std::vector<Costumes::BirdIdV2>> Birds;

    bool operator==(const FeaturedCostumeSet& other) const = default;
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Set", s.Set);
        v("Birds", s.Birds);
    }
};
TEZRA_JSON_RECORD(FeaturedCostumeSet);

struct CostumeTierWeights {
    std::shared_ptr<CostumeTierWeightMap> Regular = std::make_shared<CostumeTierWeightMap>();
    std::shared_ptr<CostumeTierWeightMap> Featured = std::make_shared<CostumeTierWeightMap>();

    bool operator==(const CostumeTierWeights& other) const = default;
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Regular", s.Regular);
        v("Featured", s.Featured);
    }
};
TEZRA_JSON_RECORD(CostumeTierWeights);

struct TierDuplicateConversionRates {
    Costumes::CostumeTierId CostumeTier = Costumes::CostumeTierId::Common;
    std::shared_ptr<EvolutionTierValues> EvolutionTierRates;

    bool operator==(const TierDuplicateConversionRates& other) const = default;
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CostumeTier", s.CostumeTier);
        v("EvolutionTierRates", s.EvolutionTierRates);
    }
};
TEZRA_JSON_RECORD(TierDuplicateConversionRates);

class CostumeChestEventConfiguration final : public EventConfiguration {
public:
    int32_t SingleRollGemPrice = 0;
    int32_t MultiRollGemPrice = 0;
    // Rolls in one multi-roll.
    int32_t MultiRollAmount = 10;
    int32_t PityCounterThreshold = 0;
    int32_t DailyFreeRollsCount = 0;
    std::shared_ptr<std::vector<Costumes::CostumeSetId>> RegularCostumeSets;
    std::shared_ptr<std::vector<FeaturedCostumeSet>> FeaturedCostumes;
    std::optional<CostumeTierWeights> Weights;
    std::optional<Rewards::ResourceId> DuplicateReplacementResourceId;
    std::shared_ptr<std::vector<TierDuplicateConversionRates>> DuplicateConversionRates;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("SingleRollGemPrice", s.SingleRollGemPrice);
        v("MultiRollGemPrice", s.MultiRollGemPrice);
        v("MultiRollAmount", s.MultiRollAmount);
        v("PityCounterThreshold", s.PityCounterThreshold);
        v("DailyFreeRollsCount", s.DailyFreeRollsCount);
        v("RegularCostumeSets", s.RegularCostumeSets);
        v("FeaturedCostumes", s.FeaturedCostumes);
        v("Weights", s.Weights);
        v("DuplicateReplacementResourceId", s.DuplicateReplacementResourceId);
        v("DuplicateConversionRates", s.DuplicateConversionRates);
    }
};
TEZRA_JSON_RECORD(CostumeChestEventConfiguration);

struct CostumeShopItem {
    // Unset only when the document gives no text at all; an empty text is set.
    std::optional<Costumes::CostumeSetId> CostumeSetId;
    std::shared_ptr<std::vector<Costumes::BirdIdV2>> BirdIds;
    // Price of each evolution tier.
    std::shared_ptr<EvolutionTierValues> TierPrices;

    bool operator==(const CostumeShopItem& other) const = default;
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CostumeSetId", s.CostumeSetId);
        v("BirdIds", s.BirdIds);
        v("TierPrices", s.TierPrices);
    }
};
TEZRA_JSON_RECORD(CostumeShopItem);

class CostumeShopEventConfiguration final : public EventConfiguration {
public:
    Runtime::Guid ShopId;
    Rewards::ResourceId PriceResourceId{"DuplicateCostumeCoins"};
    std::vector<CostumeShopItem> ShopItems;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("ShopId", s.ShopId);
        v("PriceResourceId", s.PriceResourceId);
        v("ShopItems", s.ShopItems);
    }
};
TEZRA_JSON_RECORD(CostumeShopEventConfiguration);

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
