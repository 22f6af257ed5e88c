#pragma once
// What the event currency reward uses of the currency event: the event's
// saved currency amount, its icon and the analytics of currency gains. Owned
// by the currency event subsystem, which implements these and takes the
// declarations over.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "player/controller/InventoryChange.h"
#include "runtime/Guid.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Events::Currency {

class ICurrencyEventData {
public:
    virtual ~ICurrencyEventData() = default;
    virtual int32_t CurrencyAmount() = 0;
    virtual void AddCurrencyAmount(int32_t amount) = 0;
};

class ICurrencyEventAssetProvider {
public:
    virtual ~ICurrencyEventAssetProvider() = default;
    // The name of the event's "CurrencyIcon" sprite; empty when there is none.
    virtual std::string CurrencyIconSpriteName() = 0;
};

class ICurrencyEventAnalytics {
public:
    virtual ~ICurrencyEventAnalytics() = default;
    virtual void SendGainedAnalytics(int32_t amount, const Runtime::Guid& eventId,
                                     Player::InventoryChangeType type) = 0;
};

// Sends the gain on the global event bus as an inventory change of the event
// currency, detailed "currency_event_" + the event id (nothing without a bus).
class CurrencyEventAnalytics final : public ICurrencyEventAnalytics {
public:
    void SendGainedAnalytics(int32_t amount, const Runtime::Guid& eventId, Player::InventoryChangeType type) override;
};

// The parts of a running currency event its reward is built with.
class ICurrencyEventComponents {
public:
    virtual ~ICurrencyEventComponents() = default;
    // The event's saved data component.
    virtual std::shared_ptr<ICurrencyEventData> GetCurrencyEventData(
        const GameServer::Common::Models::Events::Event& event) = 0;
    // The event controller's asset provider.
    virtual std::shared_ptr<ICurrencyEventAssetProvider> AssetProvider() = 0;
    // A new analytics reporter.
    virtual std::shared_ptr<ICurrencyEventAnalytics> CreateAnalytics() = 0;
};

// Sent when the event's currency changed.
struct EventCurrencyChanged {
    int32_t OldValue = 0;
    int32_t NewValue = 0;
    std::string Sprite;
};

}  // namespace Brask::Tezra::Events::Currency
