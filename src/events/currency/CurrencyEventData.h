#pragma once
// The wallet of one currency event, a per-event data component of the
// live-events core (made on first request through the event controller's
// GetEventDataComponent, saved under the event's id). Saved as
// {"ItemPurchasedCounts": {"<item id>": count, ...}, "CurrencyAmount": n,
// "DeletionDate": ...}.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "player/sections/events/core/IEventData.h"
#include "rewards/ports/events/CurrencyEventServices.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Events::Currency {

class CurrencyEventData final : public EventDataBase, public ICurrencyEventData {
public:
    // Shop item id to purchases.
    Runtime::OrderedDictionary<int32_t, int32_t> ItemPurchasedCounts;

    int32_t CurrencyAmount() override { return m_currencyAmount; }
    void SetCurrencyAmount(int32_t amount) { m_currencyAmount = amount; }
    void AddCurrencyAmount(int32_t amount) override;
    // Signals on the global event bus (the service locator's; none without
    // one) before the amount changes.
    bool Consume(int32_t itemId, int32_t amount) override;
    void RemoveAllCurrency() override { m_currencyAmount = 0; }
    int32_t GetItemPurchasedCount(int32_t itemId) override;

    // The bus Consume signals on instead of the service locator's.
    void SetEventManager(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ItemPurchasedCounts", s.ItemPurchasedCounts);
        v("CurrencyAmount", s.m_currencyAmount);
        v("DeletionDate", s.m_deletionDate);
    }

private:
    int32_t m_currencyAmount = 0;
    std::shared_ptr<GameStates::IEventManager> m_events;
};

}  // namespace Brask::Tezra::Events::Currency
