#pragma once
// The small records that the live-event configuration classes hold: board
// tiles, hat drops, repick prices, reward replacements and currency shops.
// Plain data; compared by identity like the classes holding them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/rewards/Reward.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"
#include "server/model/runs/RunSettings.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

// One tile of an event board: the run it starts and what it grants.
struct GameplayTileSettings {
    std::optional<Shared::RunSettings> RunSettings;
    int32_t SagaLevelOverride = 0;
    std::optional<Rewards::Reward> Reward;
    std::optional<Rewards::Reward> ReplacementReward;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RunSettings", s.RunSettings);
        v("SagaLevelOverride", s.SagaLevelOverride);
        v("Reward", s.Reward);
        v("ReplacementReward", s.ReplacementReward);
    }
};
TEZRA_JSON_RECORD(GameplayTileSettings);

struct HatDropInfo {
    std::string BirdId;
    std::optional<int32_t> Floor;
    int32_t DropChance = 0;
    std::string InfoLocalizationString;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdId", s.BirdId);
        v("Floor", s.Floor);
        v("DropChance", s.DropChance);
        v("InfoLocalizationString", s.InfoLocalizationString);
    }
};
TEZRA_JSON_RECORD(HatDropInfo);

struct HatDuplicationInfo {
    bool CanReceiveDuplicates = false;
    int32_t DuplicationMultiplierBonus = 0;
    int32_t MaxNumberOfDuplicates = 0;
    int32_t DuplicateDropPercentage = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CanReceiveDuplicates", s.CanReceiveDuplicates);
        v("DuplicationMultiplierBonus", s.DuplicationMultiplierBonus);
        v("MaxNumberOfDuplicates", s.MaxNumberOfDuplicates);
        v("DuplicateDropPercentage", s.DuplicateDropPercentage);
    }
};
TEZRA_JSON_RECORD(HatDuplicationInfo);

struct JackpotEggShardsDropInfo {
    int32_t Floor = 0;
    int32_t DropChance = 0;
    int32_t Amount = 0;
    int32_t Rarity = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Floor", s.Floor);
        v("DropChance", s.DropChance);
        v("Amount", s.Amount);
        v("Rarity", s.Rarity);
    }
};
TEZRA_JSON_RECORD(JackpotEggShardsDropInfo);

struct TofEventRepickConfiguration {
    bool RepickPriceBasedOnPig = false;
    // Absent and empty differ: only an absent list means no repick prices.
    std::optional<std::vector<int32_t>> RepickGemPrice;
    int32_t RepickMinFloor = 0;
    int32_t RepickMaxFloor = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RepickPriceBasedOnPig", s.RepickPriceBasedOnPig);
        v("RepickGemPrice", s.RepickGemPrice);
        v("RepickMinFloor", s.RepickMinFloor);
        v("RepickMaxFloor", s.RepickMaxFloor);
    }
};
TEZRA_JSON_RECORD(TofEventRepickConfiguration);

struct RewardReplacementInfo {
    Rewards::RewardType RewardType = Rewards::RewardType::HardCurrency;
    std::string Identifier;
    float Multiplier = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RewardType", s.RewardType);
        v("Identifier", s.Identifier);
        v("Multiplier", s.Multiplier);
    }
};
TEZRA_JSON_RECORD(RewardReplacementInfo);

// Which rewards of one source an event replaces, and by how much.
struct RewardReplacementConfiguration {
    Rewards::RewardSource RewardSource{};
    // Absent when the configuration names no list (its validator tells that from an empty one).
    std::optional<std::vector<RewardReplacementInfo>> RewardsToReplace;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RewardSource", s.RewardSource);
        v("RewardsToReplace", s.RewardsToReplace);
    }
};
TEZRA_JSON_RECORD(RewardReplacementConfiguration);

struct CurrencyShopItemConfiguration {
    int32_t Id = 0;
    std::optional<Rewards::Reward> Reward;
    // Absent and empty differ: an item must define its prices, even as none.
    std::optional<std::vector<int32_t>> Prices;
    int32_t PurchaseLimit = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Reward", s.Reward);
        v("Prices", s.Prices);
        v("PurchaseLimit", s.PurchaseLimit);
    }
};
TEZRA_JSON_RECORD(CurrencyShopItemConfiguration);

// Colours are hexadecimal texts.
struct CurrencyShopConfiguration {
    std::vector<CurrencyShopItemConfiguration> Items;
    std::string ItemBackgroundHexColor;
    std::string ItemBackgroundPurchasedHexColor;
    std::string LabelBackgroundHexColor;
    std::string LabelBackgroundPurchasedHexColor;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Items", s.Items);
        v("ItemBackgroundHexColor", s.ItemBackgroundHexColor);
        v("ItemBackgroundPurchasedHexColor", s.ItemBackgroundPurchasedHexColor);
        v("LabelBackgroundHexColor", s.LabelBackgroundHexColor);
        v("LabelBackgroundPurchasedHexColor", s.LabelBackgroundPurchasedHexColor);
    }
};
TEZRA_JSON_RECORD(CurrencyShopConfiguration);

// The allowed values of a costume evolution source; the empty text means
// "not specified".
struct CostumeEvolutionSources {
    static constexpr const char* NotSpecified = "";
    static constexpr const char* CostumeChestEvent = "CostumeChestEvent";
    static constexpr const char* SeasonPass = "SeasonPass";
    static constexpr std::array<const char*, 3> ValidSources{NotSpecified, CostumeChestEvent, SeasonPass};
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
