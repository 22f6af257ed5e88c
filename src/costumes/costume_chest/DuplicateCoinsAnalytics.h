#pragma once
// Reports the hat coins that a roll of the costume chest gave for duplicates: one
// "currency_change" (context "CostumeChestShop", category "SeasonalGacha") per roll that gave
// any. Lives with the purchase controller.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "rewards/core/IReward.h"

namespace Brask::Tezra::Analytics {
class CurrencyChangeEvent;
}
namespace Brask::Tezra::Events {
class IEventFetcher;
class CostumeChestFreePullController;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Costumes::CostumeChest {

class DuplicateCoinsAnalytics {
public:
    // Every service is required (ArgumentNullException naming it). `currencyChange` is made
    // with context "CostumeChestShop" and category "SeasonalGacha".
    DuplicateCoinsAnalytics(std::shared_ptr<Analytics::CurrencyChangeEvent> currencyChange,
                            std::shared_ptr<Events::IEventFetcher> eventFetcher,
                            std::shared_ptr<Events::CostumeChestFreePullController> freePullController);
    virtual ~DuplicateCoinsAnalytics() = default;

    // Sums the hat coins among `rewards`; sends nothing for none. The event is the first running
    // costume chest event: with none, or with several, the details are those of the first or
    // empty and an error line says so; reporting never throws.
    virtual void Track(const Rewards::RewardList& rewards, int32_t rollAmount, bool isFree);

private:
    std::shared_ptr<Analytics::CurrencyChangeEvent> m_currencyChange;
    std::shared_ptr<Events::IEventFetcher> m_eventFetcher;
    std::shared_ptr<Events::CostumeChestFreePullController> m_freePullController;
};

}  // namespace Brask::Tezra::Costumes::CostumeChest
