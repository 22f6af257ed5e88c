/*
 * Reports gained event currency as one inventory change on the global event bus.
 */
#include "rewards/ports/events/CurrencyEventServices.h"

#include "rewards/classes/RewardClassSupport.h"

namespace Brask::Tezra::Events::Currency {

void CurrencyEventAnalytics::SendGainedAnalytics(int32_t amount, const Runtime::Guid& eventId,
                                                 Player::InventoryChangeType type) {
    std::shared_ptr<GameStates::IEventManager> events = Rewards::Classes::GlobalEvents();
    // Without a bus the gain goes unreported and the caller is not told.
    if (!events) return;
    Player::InventoryChangeEventArgs change;
    // The amount travels in the hard currency field; CurrencyType marks it as event currency.
    change.HardCurrencyDelta = amount;
    change.Type = type;
    change.CurrencyType = Player::InventoryChangeCurrencyType::EventCurrency;
    change.CurrencyDetails = "currency_event_" + eventId.ToString();
    events->Send(change);
}

}  // namespace Brask::Tezra::Events::Currency
