#pragma once
// The saved form of a running tower climb: one file "secure/TofSaveState" holding one
// PersistenceSaveState as compact JSON, keys in member order, enumerations by name, absent
// optionals and null texts left out. A reward is kept as the keys of its data form that the
// tower's rewards use and rebuilt through the reward factory; a card as its kind's type name and
// its flags.
//
// Plain values.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rewards/core/FeatherProviderMode.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/rewards/RewardType.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::RezidEdUrereru::Persistence::SaveState {

// One reward: each member is one key of the reward's data form.
struct PersistenceReward {
    GameServer::Common::Models::Rewards::RewardType RewardType{};
    // "Amount"; 0 when missing.
    int32_t Amount = 0;
    // "Identifier"; the empty text when the reward has none.
    std::optional<std::string> Identifier;
    // "TemporaryMultiplier".
    std::optional<float> Multiplier;
    // "Tier".
    std::optional<int32_t> Tier;
    // "RepickInfo".
    std::optional<Rewards::RepickInfo> RepickInfo;
    // "FeatherProviderMode".
    std::optional<Rewards::FeatherProviderMode> FeatherProviderMode;
    // "CostumePartId" ({"SetId", "BirdId"}).
    std::optional<Costumes::CostumePartId> CostumePartId;
    // "ExcludeEvents".
    std::optional<bool> ExcludeEventConfig;
    // "ClaimIds"; the empty text when the reward has none.
    std::optional<std::string> FoodClaimId;
    // "Evolution".
    std::optional<GameServer::Common::Models::Costumes::CostumeEvolutionTier> CostumeEvolutionTier;
    // "IgnoreReplacements".
    std::optional<bool> IgnoreReplacements;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RewardType", s.RewardType);
        v("Amount", s.Amount);
        v("Identifier", s.Identifier);
        v("Multiplier", s.Multiplier);
        v("Tier", s.Tier);
        v("RepickInfo", s.RepickInfo);
        v("FeatherProviderMode", s.FeatherProviderMode);
        v("CostumePartId", s.CostumePartId);
        v("ExcludeEventConfig", s.ExcludeEventConfig);
        v("FoodClaimId", s.FoodClaimId);
        v("CostumeEvolutionTier", s.CostumeEvolutionTier);
        v("IgnoreReplacements", s.IgnoreReplacements);
    }
};
TEZRA_JSON_RECORD(PersistenceReward);

// The type names a stored card's kind is told by. Any other text reads back as a reward card.
inline constexpr const char* RewardCardTypeName = "Brask.Tezra.RezidEdUrereru.Cards.RewardCard";
inline constexpr const char* PigCardTypeName = "Brask.Tezra.RezidEdUrereru.Cards.PigCard";

struct PersistenceCard {
    // Never filled: always the empty id.
    Runtime::Guid Id;
    std::optional<std::string> CardIdentifier;
    std::optional<std::string> CardType;
    // A reward card's reward; the empty record for other cards.
    PersistenceReward Reward;
    bool IsVisible = false;
    bool IsLuckyDraw = false;
    int32_t Chance = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("CardIdentifier", s.CardIdentifier);
        v("CardType", s.CardType);
        v("Reward", s.Reward);
        v("IsVisible", s.IsVisible);
        v("IsLuckyDraw", s.IsLuckyDraw);
        v("Chance", s.Chance);
    }
};
TEZRA_JSON_RECORD(PersistenceCard);

struct PersistenceSaveState {
    // One id per run, from its first save on.
    Runtime::Guid Id;
    // The backend session's player id at the save.
    std::optional<std::string> PlayerId;
    // Server time (UTC) of the save.
    Runtime::DateTime SaveTime;
    int32_t FloorNumber = 0;
    int32_t RewardVideoAdsWatched = 0;
    int32_t ContinueCount = 0;
    bool PigHasBeenDrawnOnCurrentFloor = false;
    bool PigHasBeenSkippedOnCurrentFloor = false;
    bool WaitingForPigResponse = false;
    bool DidBuyEntry = false;
    bool DidBuyExpress = false;
    int32_t PigDetectorCharges = 0;
    // The free entry of this run was counted (older files lack it: false).
    bool FreeEntryCounted = false;
    // The hand, in hand order.
    std::vector<PersistenceCard> RewardCards;
    // The loot pile, in pile order.
    std::vector<PersistenceReward> RewardsInLootPile;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("PlayerId", s.PlayerId);
        v("SaveTime", s.SaveTime);
        v("FloorNumber", s.FloorNumber);
        v("RewardVideoAdsWatched", s.RewardVideoAdsWatched);
        v("ContinueCount", s.ContinueCount);
        v("PigHasBeenDrawnOnCurrentFloor", s.PigHasBeenDrawnOnCurrentFloor);
        v("PigHasBeenSkippedOnCurrentFloor", s.PigHasBeenSkippedOnCurrentFloor);
        v("WaitingForPigResponse", s.WaitingForPigResponse);
        v("DidBuyEntry", s.DidBuyEntry);
        v("DidBuyExpress", s.DidBuyExpress);
        v("PigDetectorCharges", s.PigDetectorCharges);
        v("FreeEntryCounted", s.FreeEntryCounted);
        v("RewardCards", s.RewardCards);
        v("RewardsInLootPile", s.RewardsInLootPile);
    }
};
TEZRA_JSON_RECORD(PersistenceSaveState);

}  // namespace Brask::Tezra::RezidEdUrereru::Persistence::SaveState
