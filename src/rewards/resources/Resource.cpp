/*
 * Prices a resource by scanning its exchange rates in order; a matching rate counts even when its
 * Cost is 0.
 */
#include "rewards/resources/Resource.h"

namespace Brask::Game::Commons::Resources {

int32_t Resource::GetCostInCurrency(const std::string& currencyResourceId) const {
    if (!ExchangeRates) return DefaultCost;
    for (const ExchangeRate& rate : *ExchangeRates) {
        if (rate.ResourceId == currencyResourceId) return rate.Cost;
    }
    return DefaultCost;
}

}  // namespace Brask::Game::Commons::Resources
