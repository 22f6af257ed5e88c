#pragma once
// The loot tables of the gacha chests (master-configuration key "GachaData"): per gacha type the
// chances of its reward sets, the sets with their tiers, the cards a chest holds and the repick
// costs; the feather bonus cards; the waiting times of the free gacha and the black box. Every
// dictionary is keyed by a gacha type's member name ("Free", "Premium", "Epic", "Custom",
// "CostumeChest", "BlackBox", "Empty").
//
// The loot table relies on, and checks: the chances of one type sum to 100, its identifiers are
// distinct and each names one of the set members below, and the tiers of its sets are distinct.

#include <cstdint>
#include <string>
#include <vector>

#include "player/config/TuningRecords.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Configuration {

struct GachaDropRateData {
    // Percent.
    int32_t PercentChance = 0;
    // The key of one reward-set member of the section ("Set2").
    std::string Identifier;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PercentChance", s.PercentChance);
        v("Identifier", s.Identifier);
    }
};

struct GachaRewardSetWithTier {
    int32_t Tier = 0;
    std::vector<RewardDictionary> RewardsData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Tier", s.Tier);
        v("RewardsData", s.RewardsData);
    }
};

struct FeatherBonusCardConfiguration {
    float DistributionFactor = 0.0f;
    int32_t RewardTier = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DistributionFactor", s.DistributionFactor);
        v("RewardTier", s.RewardTier);
    }
};

struct GachaDataConfiguration {
    GachaDataConfiguration();

    bool ReactToTapWhenOpening = true;
    int32_t MinutesBetweenFreeGachas = 15;
    int32_t MinutesBetweenBlackBoxes = 1440;
    // The most rewards a chest of each type hands out.
    Runtime::OrderedDictionary<std::string, int32_t> NumberOfCards;
    // In array order: a chest takes the first set whose running sum of chances reaches its roll.
    Runtime::OrderedDictionary<std::string, std::vector<GachaDropRateData>> DropRates;
    GachaRewardSetWithTier Set1;
    GachaRewardSetWithTier Set2;
    GachaRewardSetWithTier Set3;
    GachaRewardSetWithTier Set4;
    GachaRewardSetWithTier Set5;
    GachaRewardSetWithTier Set6;
    GachaRewardSetWithTier Set10;
    GachaRewardSetWithTier BlackBoxSet2;
    GachaRewardSetWithTier BlackBoxSet3;
    GachaRewardSetWithTier BlackBoxSet4;
    GachaRewardSetWithTier BlackBoxSet5;
    std::vector<FeatherBonusCardConfiguration> GetFeatherBonusCardConfigurations;
    // Gems; a repick costs the entry at (contents taken - 1), kept within the array.
    Runtime::OrderedDictionary<std::string, std::vector<int32_t>> GachaCardRepickCosts;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ReactToTapWhenOpening", s.ReactToTapWhenOpening);
        v("MinutesBetweenFreeGachas", s.MinutesBetweenFreeGachas);
        v("MinutesBetweenBlackBoxes", s.MinutesBetweenBlackBoxes);
        v("NumberOfCards", s.NumberOfCards);
        v("DropRates", s.DropRates);
        v("Set1", s.Set1);
        v("Set2", s.Set2);
        v("Set3", s.Set3);
        v("Set4", s.Set4);
        v("Set5", s.Set5);
        v("Set6", s.Set6);
        v("Set10", s.Set10);
        v("BlackBoxSet2", s.BlackBoxSet2);
        v("BlackBoxSet3", s.BlackBoxSet3);
        v("BlackBoxSet4", s.BlackBoxSet4);
        v("BlackBoxSet5", s.BlackBoxSet5);
        v("GetFeatherBonusCardConfigurations", s.GetFeatherBonusCardConfigurations);
        v("GachaCardRepickCosts", s.GachaCardRepickCosts);
    }
};
TEZRA_JSON_RECORD(GachaDataConfiguration);

}  // namespace Brask::Tezra::Configuration
