#pragma once
// The records of resource exchange: the per-day price table of an offer,
// the offers of the purchase configuration ("PurchaseTables"), a reserved
// price, the criteria of one exchange and its result.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/blueprints/IConfig.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/resources/PlayerResource.h"
#include "server/model/resources/ResourceQuantity.h"

namespace Brask::Game::Commons::Resources::Exchange {

struct CostTable {
    // The currency paid.
    std::string ResourceId;
    bool AllowInfinitePurchases = true;
    // The price of the first, second, third ... purchase of a day; beyond
    // the last, the last repeats while purchases are infinite.
    std::vector<int32_t> Amounts;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ResourceId", s.ResourceId);
        v("AllowInfinitePurchases", s.AllowInfinitePurchases);
        v("Amounts", s.Amounts);
    }
};
TEZRA_JSON_RECORD(CostTable);

struct PurchasableResource {
    // What one purchase gives.
    ResourceQuantity ResourceForSale;
    Exchange::CostTable CostTable;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ResourceForSale", s.ResourceForSale);
        v("CostTable", s.CostTable);
    }
};
TEZRA_JSON_RECORD(PurchasableResource);

class PurchaseConfig : public ::Brask::Commons::Blueprints::Configuration::IConfig {
public:
    std::string ConfigKey() const override { return "PurchaseTables"; }

    std::optional<std::vector<PurchasableResource>> PurchaseTables;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PurchaseTables", s.PurchaseTables);
    }
};
TEZRA_JSON_RECORD(PurchaseConfig);

struct CostReservation {
    // The number of the purchase this price is for, counting from 1.
    int32_t NextCount = 0;
    ResourceQuantity Cost;
    // The token holding the reservation lock.
    std::string ReservationToken;
};

class ExchangeCriteria {
public:
    // ArgumentNullException "source" or "target" for an absent quantity.
    ExchangeCriteria(Runtime::Guid playerId, std::optional<ResourceQuantity> source,
                     std::optional<ResourceQuantity> target);

    Runtime::Guid PlayerId() const { return m_playerId; }
    // Paid.
    const ResourceQuantity& Source() const { return m_source; }
    // Received.
    const ResourceQuantity& Target() const { return m_target; }

private:
    Runtime::Guid m_playerId;
    ResourceQuantity m_source;
    ResourceQuantity m_target;
};

struct ExchangeResult {
    int64_t PurchaseCount = 0;
    std::optional<std::vector<std::shared_ptr<PlayerResources::PlayerResource>>> AffectedResources;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PurchaseCount", s.PurchaseCount);
        v("AffectedResources", s.AffectedResources);
    }
};
TEZRA_JSON_RECORD(ExchangeResult);

}  // namespace Brask::Game::Commons::Resources::Exchange
