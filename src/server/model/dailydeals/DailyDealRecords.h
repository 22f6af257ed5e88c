#pragma once
// The game server's daily deals: a rotating set of offers, each bought with real money, gems,
// black pearls, a spell or an ad view, and limited in how often it may be bought. Only the
// records and their text forms live here; no client code requests or reads them yet.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::DailyDeals::Common {

using RewardRecord = GameServer::Common::Models::Rewards::Reward;

enum class DailyDealCurrency : int32_t {
    RealCurrency = 0,
    Gems = 1,
    BlackPearls = 2,
    BlizzardSpell = 3,
    AquilorSpell = 4,
    PigInflaterSpell = 5,
    ChiliSpell = 6,
    MagicDuckSpell = 7,
    AdView = 8
};
TEZRA_ENUM(DailyDealCurrency, RealCurrency, Gems, BlackPearls, BlizzardSpell, AquilorSpell, PigInflaterSpell,
           ChiliSpell, MagicDuckSpell, AdView)

// The spell card a spell currency pays with ("AquilorCaller" for AquilorSpell);
// InvalidOperationException "Cannot convert <name> to a card name" for any other currency.
std::string GetCardIdentifier(DailyDealCurrency currency);

// One deal of the current rotation. Text form "<Id> <Slot>".
struct DealId {
    std::string Id;
    int32_t Slot = 0;
    Runtime::Guid Guid;

    bool operator==(const DealId&) const = default;
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Slot", s.Slot);
        v("Guid", s.Guid);
    }
};
TEZRA_JSON_RECORD(DealId);

// Text form "<currency name>:<price>".
struct DailyDealPrice {
    DailyDealCurrency Currency = DailyDealCurrency::RealCurrency;
    int32_t Price = 0;

    bool operator==(const DailyDealPrice&) const = default;
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Currency", s.Currency);
        v("Price", s.Price);
    }
};
TEZRA_JSON_RECORD(DailyDealPrice);

struct DailyDeal {
    DealId Id;
    RewardRecord Reward;
    DailyDealPrice Price;
    int32_t OfferDiscount = 0;
    int32_t PurchaseLimit = 0;

    // For logs: the deal id's text, the reward's type and the price's text on three lines.
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Reward", s.Reward);
        v("Price", s.Price);
        v("OfferDiscount", s.OfferDiscount);
        v("PurchaseLimit", s.PurchaseLimit);
    }
};
TEZRA_JSON_RECORD(DailyDeal);

struct DailyDealsResponse {
    // The last rotation and the next one.
    Runtime::DateTime LastRefreshTime;
    Runtime::DateTime RefreshTime;
    std::vector<DailyDeal> Deals;
    // Deals that take the place of bought-out ones.
    std::vector<DailyDeal> ReplacementDeals;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LastRefreshTime", s.LastRefreshTime);
        v("RefreshTime", s.RefreshTime);
        v("Deals", s.Deals);
        v("ReplacementDeals", s.ReplacementDeals);
    }
};
TEZRA_JSON_RECORD(DailyDealsResponse);

struct DailyDealClaimResponse {
    // Per deal, how many times it has been claimed.
    std::map<std::string, int32_t> Claims;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Claims", s.Claims);
    }
};
TEZRA_JSON_RECORD(DailyDealClaimResponse);

// The server's definition of a deal in the pool the rotation draws from.
struct DailyDealConfiguration {
    int32_t Id = 0;
    RewardRecord Reward;
    int32_t Size = 0;
    int32_t Limit = 0;
    int32_t Discount = 0;
    std::vector<int32_t> Slots;
    // Weight in the rotation's random draw.
    float Weight = 0.0f;
    DailyDealPrice Price;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Reward", s.Reward);
        v("Size", s.Size);
        v("Limit", s.Limit);
        v("Discount", s.Discount);
        v("Slots", s.Slots);
        v("Weight", s.Weight);
        v("Price", s.Price);
    }
};
TEZRA_JSON_RECORD(DailyDealConfiguration);

}  // namespace Brask::Tezra::DailyDeals::Common
