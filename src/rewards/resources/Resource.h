#pragma once
// The catalogue record of a resource: what it is called, how a player's
// balance of it recharges, where that balance is capped, when it resets and
// what one unit costs in other resources. How the recharge, cap and reset
// fields act on a balance is the balance updater's (player_resources/).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Game::Commons::Resources {

enum class ResourceResetPeriodicity : int32_t { Monthly = 0, Daily = 1, Hourly = 2 };
TEZRA_ENUM(ResourceResetPeriodicity, Monthly, Daily, Hourly)

enum class ResourceRarity : int32_t { Normal = 0, Rare = 1, Epic = 2, Legendary = 3 };
TEZRA_ENUM(ResourceRarity, Normal, Rare, Epic, Legendary)

// The price of one unit in another resource.
struct ExchangeRate {
    // The resource paid with.
    std::string ResourceId;
    // Units of that resource per unit bought.
    int32_t Cost = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ResourceId", s.ResourceId);
        v("Cost", s.Cost);
    }
};
TEZRA_JSON_RECORD(ExchangeRate);

// A periodic reset of a player's balance to 0, in the player's local time;
// without a periodicity it resets nothing.
struct ResourceResetRate {
    std::optional<ResourceResetPeriodicity> Periodicity;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Periodicity", s.Periodicity);
    }
};
TEZRA_JSON_RECORD(ResourceResetRate);

class Resource : public ::Brask::Commons::System::DataAccess::RepositoryItemBase<std::string> {
public:
    // The price asked when no exchange rate names the currency.
    static constexpr int32_t DefaultCost = 1000;

    Resource() = default;
    virtual ~Resource() = default;

    std::string Name;
    std::string Description;
    std::string IconAssetPath;
    // Minutes per recharge step; 0 or less: the resource never recharges.
    int64_t RechargeRate = 0;
    // Added per recharge step.
    int64_t RechargeAmount = 1;
    // Base cap of a balance; 0 or less: no cap.
    int64_t DefaultCap = 0;
    ResourceRarity Rarity = ResourceRarity::Normal;
    std::optional<std::vector<ExchangeRate>> ExchangeRates;
    std::optional<ResourceResetRate> ResetRate;

    // The Cost of the first exchange rate naming the currency (exact
    // comparison), DefaultCost when none does or there are no rates.
    virtual int32_t GetCostInCurrency(const std::string& currencyResourceId) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("Name", s.Name);
        v("Description", s.Description);
        v("IconAssetPath", s.IconAssetPath);
        v("RechargeRate", s.RechargeRate);
        v("RechargeAmount", s.RechargeAmount);
        v("DefaultCap", s.DefaultCap);
        v("Rarity", s.Rarity);
        v("ExchangeRates", s.ExchangeRates);
        v("ResetRate", s.ResetRate);
    }
};
TEZRA_JSON_RECORD(Resource);

}  // namespace Brask::Game::Commons::Resources
