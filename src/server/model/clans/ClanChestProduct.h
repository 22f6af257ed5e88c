#pragma once
// The clan chest: a purchase one member makes for the whole clan, whose
// rewards, counted by rarity, the members then claim one at a time.
// Rarity-keyed maps travel as objects keyed by the rarity's member name.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/players/PublicPlayer.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::GameServer::Common::Models::Clans {

// A clan chest on offer.
struct ClanChestProduct {
    int32_t ChestId = 0;
    // The store product that buys it.
    std::string IapProductId;
    int32_t Duration = 0;
    // How many rewards of each rarity the chest holds.
    std::unordered_map<Rewards::RewardRarity, int32_t> Rewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ChestId", s.ChestId);
        v("IapProductId", s.IapProductId);
        v("Duration", s.Duration);
        v("Rewards", s.Rewards);
    }
};
TEZRA_JSON_RECORD(ClanChestProduct);

struct ClanChestRewardItem {
    Rewards::RewardRarity Rarity = Rewards::RewardRarity::Common;
    Rewards::RewardType Type = Rewards::RewardType::HardCurrency;
    int32_t Quantity = 0;
    std::vector<std::string> Data;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Rarity", s.Rarity);
        v("Type", s.Type);
        v("Quantity", s.Quantity);
        v("Data", s.Data);
    }
};
TEZRA_JSON_RECORD(ClanChestRewardItem);

// One reward a member took from a chest.
struct ClanChestClaimedRewards {
    // Claim order within the chest.
    int32_t Position = 0;
    std::optional<Players::PublicPlayer> Player;
    std::optional<ClanChestRewardItem> RewardItem;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Position", s.Position);
        v("Player", s.Player);
        v("RewardItem", s.RewardItem);
    }
};
TEZRA_JSON_RECORD(ClanChestClaimedRewards);

// A chest a member bought, as the clan sees it.
struct PurchasedChestResponse {
    // The buyer.
    std::optional<Players::PublicPlayer> Owner;
    bool OwnerAlreadyClaimed = false;
    int32_t TransactionId = 0;
    int32_t TotalRewards = 0;
    std::unordered_map<Rewards::RewardRarity, int32_t> RewardsLeft;
    std::vector<ClanChestClaimedRewards> ClaimedRewards;
    std::optional<Runtime::DateTime> ExpiryDate;
    std::string IapProduct;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Owner", s.Owner);
        v("OwnerAlreadyClaimed", s.OwnerAlreadyClaimed);
        v("TransactionId", s.TransactionId);
        v("TotalRewards", s.TotalRewards);
        v("RewardsLeft", s.RewardsLeft);
        v("ClaimedRewards", s.ClaimedRewards);
        v("ExpiryDate", s.ExpiryDate);
        v("IapProduct", s.IapProduct);
    }
};
TEZRA_JSON_RECORD(PurchasedChestResponse);

struct ClanChestReward {
    int32_t Quantity = 0;
    Rewards::RewardRarity Rarity = Rewards::RewardRarity::Common;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Quantity", s.Quantity);
        v("Rarity", s.Rarity);
    }
};
TEZRA_JSON_RECORD(ClanChestReward);

struct ClanChestRewardData {
    int32_t Quantity = 1;
    std::vector<std::string> Data;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Quantity", s.Quantity);
        v("Data", s.Data);
    }
};
TEZRA_JSON_RECORD(ClanChestRewardData);

}  // namespace Brask::Tezra::GameServer::Common::Models::Clans
