#pragma once
// The bodies of the season-shop calls: the shop's items, a purchase with the
// resources it changed, and the purchases still to be claimed.

#include <cstdint>
#include <vector>

#include "server/model/resources/PlayerResource.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/tournaments/ScoreTournamentShopItem.h"

namespace Brask::Tezra::GameServer::Common::Http::SeasonShop {

struct SeasonShopItemsResponse {
    std::vector<Models::Tournaments::SeasonShop::PlayerScoreTournamentShopItem> RewardItems;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RewardItems", s.RewardItems);
    }
};
TEZRA_JSON_RECORD(SeasonShopItemsResponse);

struct SeasonShopPurchaseResponse {
    int32_t TransactionId = 0;
    int32_t RemainingEagleCoins = 0;
    // Carried as the server sent them, not interpreted here.
    std::vector<Brask::Game::Commons::Resources::PlayerResources::PlayerResource> ChangedPlayerResources;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TransactionId", s.TransactionId);
        v("RemainingEagleCoins", s.RemainingEagleCoins);
        v("ChangedPlayerResources", s.ChangedPlayerResources);
    }
};
TEZRA_JSON_RECORD(SeasonShopPurchaseResponse);

struct SeasonShopUnclaimedItemsResponse {
    std::vector<Models::SeasonShop::UnclaimedRewardItem> RewardItems;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RewardItems", s.RewardItems);
    }
};
TEZRA_JSON_RECORD(SeasonShopUnclaimedItemsResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::SeasonShop
