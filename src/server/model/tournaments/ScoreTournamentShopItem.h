#pragma once
// The season shop: what it sells for eagle coins, how much of it the player
// has bought, the purchases as transactions, and the purchases still to be
// claimed.

#include <cstdint>
#include <string>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::GameServer::Common::Models::Tournaments::SeasonShop {

class ScoreTournamentShopItem : public Brask::Commons::System::DataAccess::RepositoryItemBase<int32_t> {
public:
    Runtime::DateTime EffectiveFrom;
    bool IsEnabled = false;
    std::string Name;
    // What the item grants.
    Rewards::RewardType Type = Rewards::RewardType::HardCurrency;
    // In eagle coins.
    int32_t Price = 0;
    int32_t Quantity = 0;
    // The reward's extra data, such as ids.
    std::vector<std::string> RewardData;
    // Per season.
    int32_t MaxPurchaseCount = 0;
    int32_t MaxLifetimePurchaseCount = 0;
    int32_t SortRank = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<int32_t>::JsonFields(v, s);
        v("EffectiveFrom", s.EffectiveFrom);
        v("IsEnabled", s.IsEnabled);
        v("Name", s.Name);
        v("Type", s.Type);
        v("Price", s.Price);
        v("Quantity", s.Quantity);
        v("RewardData", s.RewardData);
        v("MaxPurchaseCount", s.MaxPurchaseCount);
        v("MaxLifetimePurchaseCount", s.MaxLifetimePurchaseCount);
        v("SortRank", s.SortRank);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentShopItem);

// A shop item with the player's purchases of it so far.
class PlayerScoreTournamentShopItem : public ScoreTournamentShopItem {
public:
    int32_t CurrentLifetimePurchaseCount = 0;
    int32_t CurrentSeasonPurchaseCount = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        ScoreTournamentShopItem::JsonFields(v, s);
        v("CurrentLifetimePurchaseCount", s.CurrentLifetimePurchaseCount);
        v("CurrentSeasonPurchaseCount", s.CurrentSeasonPurchaseCount);
    }
};
TEZRA_JSON_RECORD(PlayerScoreTournamentShopItem);

class ScoreTournamentShopTransaction : public Brask::Commons::System::DataAccess::RepositoryItemBase<int32_t> {
public:
    std::string PlayerId;
    int32_t TransactionId = 0;
    int32_t SeasonId = 0;
    Runtime::DateTime TransactionDate;
    // In eagle coins.
    int32_t TransactionPrice = 0;
    bool IsClaimed = false;
    int32_t ItemId = 0;
    Rewards::RewardType ItemType = Rewards::RewardType::HardCurrency;
    std::string ItemName;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<int32_t>::JsonFields(v, s);
        v("PlayerId", s.PlayerId);
        v("TransactionId", s.TransactionId);
        v("SeasonId", s.SeasonId);
        v("TransactionDate", s.TransactionDate);
        v("TransactionPrice", s.TransactionPrice);
        v("IsClaimed", s.IsClaimed);
        v("ItemId", s.ItemId);
        v("ItemType", s.ItemType);
        v("ItemName", s.ItemName);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentShopTransaction);

}  // namespace Brask::Tezra::GameServer::Common::Models::Tournaments::SeasonShop

namespace Brask::Tezra::GameServer::Common::Models::SeasonShop {

// A purchase of the season shop that the player has not claimed yet.
struct UnclaimedRewardItem {
    int32_t TransactionId = 0;
    int32_t ItemId = 0;
    Rewards::RewardType Type = Rewards::RewardType::HardCurrency;
    int32_t Quantity = 0;
    std::vector<std::string> RewardData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TransactionId", s.TransactionId);
        v("ItemId", s.ItemId);
        v("Type", s.Type);
        v("Quantity", s.Quantity);
        v("RewardData", s.RewardData);
    }
};
TEZRA_JSON_RECORD(UnclaimedRewardItem);

}  // namespace Brask::Tezra::GameServer::Common::Models::SeasonShop
