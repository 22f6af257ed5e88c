#pragma once
// The shop records the gateway's shop clients exchange with the game server.
// The shop screens subsystem owns them and takes them over from here.
//
// An item pays out a server-side reward when ExchangeRewardQuantity names a
// RewardId other than the all-zero one; otherwise it pays out its exchange
// resource.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/resources/PlayerResource.h"
#include "server/model/resources/ResourceQuantity.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Shop {

using ::Brask::Game::Commons::Resources::ResourceQuantity;
using GameServer::Common::Models::Rewards::RewardQuantity;

struct ShopItem {
    Runtime::Guid Id;
    Runtime::Guid ShopId;
    // How many the player may buy; none for no limit.
    std::optional<int32_t> Cap;
    std::string Name;
    std::optional<ResourceQuantity> ExchangeResourceQuantity;
    RewardQuantity ExchangeRewardQuantity;
    std::optional<ResourceQuantity> PriceResourceQuantity;
    int32_t SortRank = 0;
    std::optional<std::string> DiscountLabel;
    std::optional<Runtime::DateTime> ExpiryDate;
    int32_t PurchaseCount = 0;

    bool HasReward() const { return !(ExchangeRewardQuantity.Id == GameServer::Common::Models::Rewards::RewardId()); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("ShopId", s.ShopId);
        v("Cap", s.Cap);
        v("Name", s.Name);
        v("ExchangeResourceQuantity", s.ExchangeResourceQuantity);
        v("ExchangeRewardQuantity", s.ExchangeRewardQuantity);
        v("PriceResourceQuantity", s.PriceResourceQuantity);
        v("SortRank", s.SortRank);
        v("DiscountLabel", s.DiscountLabel);
        v("ExpiryDate", s.ExpiryDate);
        v("PurchaseCount", s.PurchaseCount);
    }
};
TEZRA_JSON_RECORD(ShopItem);

enum class ShopPurchaseError : int32_t {
    None = 0,
    Unknown = 1,
    InsufficientResources = 2,
    NonExistentItem = 3,
    ExchangeResourceDistributionError = 4
};
TEZRA_ENUM(ShopPurchaseError, None, Unknown, InsufficientResources, NonExistentItem, ExchangeResourceDistributionError)

struct ShopPurchaseResponse {
    using PlayerResource = ::Brask::Game::Commons::Resources::PlayerResources::PlayerResource;

    std::optional<std::string> ResourceId;
    int64_t Amount = 0;
    ShopPurchaseError Error = ShopPurchaseError::None;
    std::optional<std::string> Exception;
    std::optional<std::vector<PlayerResource>> ModifiedResources;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ResourceId", s.ResourceId);
        v("Amount", s.Amount);
        v("Error", s.Error);
        v("Exception", s.Exception);
        v("ModifiedResources", s.ModifiedResources);
    }
};
TEZRA_JSON_RECORD(ShopPurchaseResponse);

}  // namespace Brask::Tezra::Shop
