/*
 * Changes the event wallet's balance and counts purchases per item; only spending signals the bus,
 * adding does not.
 */
#include "events/currency/CurrencyEventData.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Events::Currency {

void CurrencyEventData::AddCurrencyAmount(int32_t amount) { m_currencyAmount += amount; }

bool CurrencyEventData::Consume(int32_t itemId, int32_t amount) {
    if (amount > m_currencyAmount) return false;
    std::shared_ptr<GameStates::IEventManager> events =
        m_events ? m_events : ::ServiceLocator<GameStates::IEventManager>::Service();
    // Sent before the subtraction: spending 30 of 100 signals 100 to 70 while CurrencyAmount still
    // returns 100.
    if (events) events->Send(EventCurrencyChanged(m_currencyAmount, m_currencyAmount - amount));
    m_currencyAmount -= amount;
    ++ItemPurchasedCounts[itemId];
    return true;
}

int32_t CurrencyEventData::GetItemPurchasedCount(int32_t itemId) {
    // Uses find so that asking about an unbought item adds no entry to the saved counts.
    auto found = ItemPurchasedCounts.find(itemId);
    return found == ItemPurchasedCounts.end() ? 0 : found->second;
}

}  // namespace Brask::Tezra::Events::Currency
